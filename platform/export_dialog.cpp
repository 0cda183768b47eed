#include "platform/export_dialog.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>

namespace window {
namespace {

const QString kDefaultName = QStringLiteral("调色板");

QString toQString(std::u16string_view text) {
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

QString extensionOf(const exporting::FormatInfo& info) {
    return QString::fromLatin1(info.extension.data(),
                               static_cast<qsizetype>(info.extension.size()));
}

// "GIMP 调色板 (*.gpl)"
QString filterOf(const exporting::FormatInfo& info) {
    return QStringLiteral("%1 (*%2)").arg(toQString(info.caption), extensionOf(info));
}

// The name with the extension of `info` in place of any format's extension,
// longest first, so that ".tokens.json" goes as a whole.
QString withExtension(QString name, const exporting::FormatInfo& info) {
    qsizetype longest = 0;
    for (const exporting::FormatInfo& other : exporting::formats()) {
        const QString extension = extensionOf(other);
        if (name.endsWith(extension, Qt::CaseInsensitive) && extension.size() > longest) {
            longest = extension.size();
        }
    }
    name.chop(longest);
    return name + extensionOf(info);
}

}  // namespace

QtExportDialog::QtExportDialog(QWidget* parent) : parent_(parent) {}

std::optional<ExportTarget> QtExportDialog::askTarget() {
    const auto formats = exporting::formats();
    QStringList filters;
    for (const exporting::FormatInfo& info : formats) {
        filters << filterOf(info);
    }

    QFileDialog dialog(parent_, QStringLiteral("导出调色板"));
    // Qt's own dialog on every desktop: the filter that follows the name
    // needs its signals, which a desktop's dialog does not always give.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(filters);
    dialog.selectNameFilter(filters.front());
    dialog.selectFile(withExtension(kDefaultName, formats.front()));

    const auto formatOfFilter = [&](const QString& filter) -> const exporting::FormatInfo& {
        const qsizetype index = filters.indexOf(filter);
        return formats[static_cast<std::size_t>(index < 0 ? 0 : index)];
    };
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&](const QString& filter) {
        // With no name typed the dialog gives its folder; the default name
        // then stands in.
        const QStringList chosen = dialog.selectedFiles();
        const QFileInfo typed(chosen.isEmpty() ? QString() : chosen.front());
        const QString name = typed.isDir() ? kDefaultName : typed.fileName();
        dialog.selectFile(withExtension(name, formatOfFilter(filter)));
    });

    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    const exporting::FormatInfo& info = formatOfFilter(dialog.selectedNameFilter());
    QString path = dialog.selectedFiles().front();
    if (QFileInfo(path).suffix().isEmpty()) {
        path += extensionOf(info);
    }
    return ExportTarget{QFile::encodeName(path).toStdString(), info.format};
}

}  // namespace window
