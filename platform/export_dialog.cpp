#include "platform/export_dialog.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QStandardPaths>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTreeView>
#include <algorithm>
#include <span>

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

// Keeps an Escape that closes one of the dialog's lists from closing the
// dialog too. Qt closes an open list while it asks whether the key is a
// shortcut, and then hands the key to the window that has the keyboard.
// Where that is the list, the key ends there; but compositors that leave the
// keyboard with the dialog while its list is open (weston, sway) have Qt
// hand it to the dialog, which takes it for its own Escape.
class ListEscape : public QObject {
  public:
    ListEscape() { QCoreApplication::instance()->installEventFilter(this); }
    ~ListEscape() override { QCoreApplication::instance()->removeEventFilter(this); }
    ListEscape(const ListEscape&) = delete;
    ListEscape& operator=(const ListEscape&) = delete;

  protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        // The question goes to each of the widgets in turn that might take
        // the key; the first to find the list open tells.
        switch (event->type()) {
            case QEvent::ShortcutOverride:
                closesList_ = closesList_ ||
                              (isEscape(event) && QApplication::activePopupWidget() != nullptr);
                return false;
            case QEvent::KeyPress: {
                // A list that closed while asked; a menu closes on the key
                // itself, which it must then still get.
                const bool swallow =
                    closesList_ && isEscape(event) && QApplication::activePopupWidget() == nullptr;
                closesList_ = false;
                return swallow;
            }
            case QEvent::KeyRelease:
                closesList_ = false;
                return false;
            default:
                return false;
        }
    }

  private:
    static bool isEscape(QEvent* event) {
        return static_cast<QKeyEvent*>(event)->matches(QKeySequence::Cancel);
    }

    bool closesList_ = false;  // a popup was open when the key was asked about
};

// The width a cell of the file list takes for `text`.
int cellWidth(const QTreeView& list, const QString& text) {
    QStyleOptionViewItem option;
    option.initFrom(&list);
    option.features = QStyleOptionViewItem::HasDisplay;
    option.text = text;
    return list.style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), &list).width();
}

// Widens the columns of the file list to what they show in Chinese. Qt
// sizes them for English texts ("128.88 GB", "10/29/81 02:02PM"), which cut
// the Chinese headers, sizes, types and dates short ("146…KiB", "纯…档"):
// each column takes the width of its header and of the longest of its texts
// that the list can show, the sizes and dates as the locale writes them and
// the names of the types of the files that the dialog's filters let through
// and of a folder.
void fitColumns(QFileDialog& dialog, const std::span<const exporting::FormatInfo> formats) {
    auto* list = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (list == nullptr) {
        return;
    }
    const QLocale locale = QLocale::system();
    QStringList sizes;
    for (const qint64 size : {qint64{999}, qint64{1023} << 10, qint64{1023} << 20,
                              qint64{1023} << 30, qint64{1023} << 40}) {
        sizes << locale.formattedDataSize(size + (size >> 11));
    }
    const QStringList dates = {
        locale.toString(QDateTime(QDate(2026, 12, 28), QTime(12, 59)), QLocale::ShortFormat),
        locale.toString(QDateTime(QDate(2026, 12, 28), QTime(23, 59)), QLocale::ShortFormat)};
    QStringList types = {QFileIconProvider().type(QFileInfo(QDir::rootPath()))};
    const QMimeDatabase mimeTypes;
    for (const exporting::FormatInfo& info : formats) {
        types << mimeTypes
                     .mimeTypeForFile(QStringLiteral("palette") + extensionOf(info),
                                      QMimeDatabase::MatchExtension)
                     .comment();
    }
    QHeaderView* header = list->header();
    const std::pair<int, const QStringList&> columns[] = {{1, sizes}, {2, types}, {3, dates}};
    for (const auto& [column, texts] : columns) {
        int width = header->sectionSizeHint(column);
        for (const QString& text : texts) {
            width = std::max(width, cellWidth(*list, text));
        }
        if (header->sectionSize(column) < width) {
            header->resizeSection(column, width);
        }
    }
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
    fitColumns(dialog, formats);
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

    const ListEscape listEscape;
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
