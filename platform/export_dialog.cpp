#include "platform/export_dialog.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QStandardPaths>

#include "colour/forms.h"
#include "platform/qt_text.h"
#include "platform/steady_header_model.h"

namespace window {
namespace {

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

// The style sheet's notations, named as the style sheet writes them: "hex"
// for "#rrggbb", a function's name with its brackets ("oklch()") for the
// others, each with its example as its tool tip.
QComboBox* addNotationChoice(QFileDialog& dialog, const colour::ColourForm* chosen) {
    auto* choice = new QComboBox(&dialog);
    choice->setObjectName(QString::fromLatin1(kCssNotationChoiceName));
    for (const colour::ColourForm* form : colour::cssForms()) {
        QString caption = toQString(form->name);
        if (form->example.find(u'(') != std::u16string_view::npos) {
            caption += QStringLiteral("()");
        }
        choice->addItem(caption);
        choice->setItemData(choice->count() - 1,
                            QStringLiteral("例：%1").arg(toQString(form->example)),
                            Qt::ToolTipRole);
        if (form == chosen) {
            choice->setCurrentIndex(choice->count() - 1);
        }
    }
    choice->setToolTip(QStringLiteral("CSS 文件中颜色值的写法，只用于 CSS 格式"));
    choice->setAccessibleName(QStringLiteral("CSS 写法"));
    choice->setAccessibleDescription(choice->toolTip());

    auto* label = new QLabel(QStringLiteral("CSS 写法(&W)："), &dialog);
    label->setObjectName(QStringLiteral("cssNotationLabel"));
    label->setBuddy(choice);
    // Below the file type, in the grid of Qt's own dialog: its label under
    // the type's label, the choice under the type list.
    if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout())) {
        const int row = grid->rowCount();
        grid->addWidget(label, row, 0);
        grid->addWidget(choice, row, 1);
    }
    // Reached by Tab right after the type list.
    if (auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"))) {
        QWidget::setTabOrder(types, choice);
    }
    return choice;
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

    // The notation matters only for a file that is written as a style
    // sheet: the selected type's, unless the typed name's extension decides.
    auto* nameBox = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    const auto formatOfName = [&](const QString& name) {
        const std::optional<exporting::Format> typed =
            exporting::formatOfFileName(QFileInfo(name).fileName().toStdString());
        return typed.value_or(formatOfFilter(dialog.selectedNameFilter()).format);
    };
    QComboBox* notationChoice = addNotationChoice(
        dialog, lastNotation_ != nullptr ? lastNotation_ : colour::cssFormNamed("hex"));
    const auto followFormat = [&] {
        notationChoice->setEnabled(nameBox == nullptr ||
                                   formatOfName(nameBox->text()) == exporting::Format::Css);
    };
    if (nameBox != nullptr) {
        QObject::connect(nameBox, &QLineEdit::textChanged, notationChoice, followFormat);
    }
    QObject::connect(&dialog, &QFileDialog::filterSelected, notationChoice, followFormat);
    followFormat();

    for (;;) {
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
            return std::nullopt;
        }
        QString path = dialog.selectedFiles().front();
        const bool extensionTyped =
            exporting::formatOfFileName(QFileInfo(path).fileName().toStdString()).has_value();
        const exporting::Format format = formatOfName(path);
        if (!extensionTyped) {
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
        const colour::ColourForm* notation =
            colour::cssForms()[static_cast<std::size_t>(notationChoice->currentIndex())];
        lastNotation_ = notation;
        exporting::WriteOptions options;
        if (format == exporting::Format::Css) {
            options.cssNotation = notation;
        }
        return ExportTarget{QFile::encodeName(path).toStdString(), format, options};
    }
}

}  // namespace window
