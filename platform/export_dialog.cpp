#include "platform/export_dialog.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QStandardPaths>

#include "platform/steady_header_model.h"

namespace window {
namespace {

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

QString nameForFormat(const QString& name, exporting::Format format) {
    return QString::fromStdString(exporting::nameForFormat(name.toStdString(), format));
}

// The user's documents folder where the desktop has one, else home.
QString firstFolder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !documents.isEmpty() && QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

// The dialog's own question before it replaces a file, in its own words.
bool replaceConfirmed(QFileDialog& dialog, const QString& path) {
    const QString question = QFileDialog::tr("%1 already exists.\nDo you want to replace it?")
                                 .arg(QFileInfo(path).fileName());
    return QMessageBox::warning(&dialog, dialog.windowTitle(), question,
                                QMessageBox::Yes | QMessageBox::No,
                                QMessageBox::No) == QMessageBox::Yes;
}

}  // namespace

QtExportDialog::QtExportDialog(QWidget* parent) : parent_(parent) {}

std::optional<ExportTarget> QtExportDialog::askTarget(const std::string& suggestedName) {
    const auto formats = exporting::formats();
    QStringList filters;
    for (const exporting::FormatInfo& info : formats) {
        filters << filterOf(info);
    }
    const QString defaultName = QString::fromStdString(suggestedName);

    QFileDialog dialog(parent_, QStringLiteral("导出调色板"));
    // Qt's own dialog on every desktop: the filter that follows the name
    // needs its signals, which a desktop's dialog does not always give.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setProxyModel(new SteadyHeaderModel(&dialog));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDirectory(lastFolder_.isEmpty() || !QFileInfo(lastFolder_).isDir() ? firstFolder()
                                                                                 : lastFolder_);
    dialog.setNameFilters(filters);
    dialog.selectNameFilter(filters.front());
    dialog.selectFile(nameForFormat(defaultName, formats.front().format));

    const auto formatOfFilter = [&](const QString& filter) -> const exporting::FormatInfo& {
        const qsizetype index = filters.indexOf(filter);
        return formats[static_cast<std::size_t>(index < 0 ? 0 : index)];
    };
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&](const QString& filter) {
        // With no name typed the dialog gives its folder; the default name
        // then stands in.
        const QStringList chosen = dialog.selectedFiles();
        const QFileInfo typed(chosen.isEmpty() ? QString() : chosen.front());
        const QString name = typed.isDir() ? defaultName : typed.fileName();
        dialog.selectFile(nameForFormat(name, formatOfFilter(filter).format));
    });

    for (;;) {
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
            return std::nullopt;
        }
        QString path = dialog.selectedFiles().front();
        const std::optional<exporting::Format> typed =
            exporting::formatOfFileName(QFileInfo(path).fileName().toStdString());
        const exporting::Format format =
            typed.value_or(formatOfFilter(dialog.selectedNameFilter()).format);
        if (!typed) {
            path += extensionOf(exporting::formatInfo(format));
            // The dialog asks before replacing the name as typed; the name
            // that the extension completes is a file of the user's all the
            // same, so it gets the same question, and a No goes back to the
            // dialog as the dialog's own No does.
            if (QFileInfo::exists(path) && !replaceConfirmed(dialog, path)) {
                continue;
            }
        }
        lastFolder_ = QFileInfo(path).absolutePath();
        return ExportTarget{QFile::encodeName(path).toStdString(), format};
    }
}

}  // namespace window
