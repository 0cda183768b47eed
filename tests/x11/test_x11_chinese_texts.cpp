// Every text that Qt draws for the window is Chinese, whatever the locale:
// the boxes' context menus, the save dialog with its menus and its overwrite
// question, and every message box, reached with real X input (xdotool) on a
// real X server with a window manager. CTest runs it under LANG=C and under
// LANG=zh_CN.UTF-8, a locale the machine need not have generated; the
// program's own start-up (platform/chinese_texts.h) does the rest.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QCursor>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <functional>
#include <memory>
#include <vector>

#include "colour/forms.h"
#include "export/palette_export.h"
#include "platform/chinese_texts.h"
#include "platform/portal_screen_picker.h"
#include "platform/qt_platform.h"
#include "tests/support/other_programs.h"
#include "tests/support/qt_support.h"
#include "tests/support/shown_window.h"

namespace window {
namespace {

constexpr int kWaitMs = 20000;

// What may stand in Latin letters in a Chinese interface: the names of the
// formats and of the colour forms (the window's notations among them), and
// the program's name. Besides these, shortcuts
// ("Ctrl+Shift+C", a mnemonic's "(&S)", a menu entry's keys after its tab),
// colours in their #RRGGBB form (a palette's name carries its colours),
// the export formats' extensions in file names and patterns ("*.gpl",
// "调色板.tokens.json"), the program's options ("--pick") and the paths of
// the test's own files and of the program are kept as they stand.
const QStringList kKeptWords = [] {
    QStringList words = {QStringLiteral("GIMP"),  QStringLiteral("CSS"),  QStringLiteral("DTCG"),
                         QStringLiteral("Adobe"), QStringLiteral("JSON"), QStringLiteral("shades")};
    for (const colour::ColourForm& form : colour::colourForms()) {
        words << QString::fromStdU16String(std::u16string(form.name));
    }
    return words;
}();

// The test's own folder, whose path shows in the dialog: a file's or folder's
// path is the user's, not the program's text. Set once in main.
QString gFolder;  // NOLINT(cppcoreguidelines-avoid-non-const-global-variables)

// The words of a visible text that are neither Chinese nor kept.
QStringList foreignWords(QString text) {
    for (const QString& path : {gFolder, QStringLiteral(SHADES_PROGRAM)}) {
        if (!path.isEmpty()) {
            text.replace(path, QString());
        }
    }
    // The extensions of file names and patterns.
    for (const exporting::FormatInfo& info : exporting::formats()) {
        text.replace(QString::fromLatin1(info.extension.data(),
                                         static_cast<qsizetype>(info.extension.size())),
                     QString());
    }
    const qsizetype tab = text.indexOf(u'\t');
    if (tab >= 0 &&
        !QKeySequence::fromString(text.mid(tab + 1), QKeySequence::NativeText).isEmpty()) {
        text.truncate(tab);
    }
    static const QRegularExpression kKept(QStringLiteral(
        R"(\(&\w\)|(?<![\w-])--?[a-z][a-z-]*|\b(?:(?:Ctrl|Shift|Alt)\+)+\w+\b|#[0-9A-Fa-f]{6}\b)"));
    text.remove(kKept);
    QStringList foreign;
    static const QRegularExpression kWord(QStringLiteral(R"([A-Za-z][A-Za-z-]*)"));
    for (const QRegularExpressionMatch& word : kWord.globalMatch(text)) {
        if (!kKeptWords.contains(word.captured())) {
            foreign << word.captured();
        }
    }
    return foreign;
}

struct Shown {
    QString where;
    QString text;
};

void addText(std::vector<Shown>& texts, const QString& where, const QString& text) {
    if (!text.isEmpty()) {
        texts.push_back({where, text});
    }
}

void addMenu(std::vector<Shown>& texts, const QString& where, const QMenu* menu) {
    for (const QAction* action : menu->actions()) {
        addText(texts, where, action->text());
        if (action->menu() != nullptr) {
            addMenu(texts, where, action->menu());
        }
    }
}

QString nameOf(const QObject* object) {
    return QStringLiteral("%1 %2").arg(QLatin1String(object->metaObject()->className()),
                                       object->objectName());
}

// Every text a window shows or can show without the user typing: its title,
// captions, tool tips, list entries and headers, and the entries of the
// menus its actions make.
std::vector<Shown> textsOf(const QWidget* window) {
    std::vector<Shown> texts;
    addText(texts, QStringLiteral("title"), window->windowTitle());
    QList<const QWidget*> widgets = {window};
    for (const QWidget* child : window->findChildren<QWidget*>()) {
        widgets << child;
    }
    for (const QWidget* widget : widgets) {
        if (!widget->isVisible()) {
            continue;
        }
        const QString where = nameOf(widget);
        addText(texts, where + QStringLiteral(" tool tip"), widget->toolTip());
        if (const auto* label = qobject_cast<const QLabel*>(widget)) {
            addText(texts, where, label->text());
        } else if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
            addText(texts, where, button->text());
        } else if (const auto* combo = qobject_cast<const QComboBox*>(widget)) {
            for (int i = 0; i < combo->count(); ++i) {
                addText(texts, where, combo->itemText(i));
            }
        } else if (const auto* box = qobject_cast<const QMessageBox*>(widget)) {
            addText(texts, where, box->text());
        } else if (const auto* view = qobject_cast<const QAbstractItemView*>(widget)) {
            const QAbstractItemModel* model = view->model();
            const QModelIndex root = view->rootIndex();
            for (int column = 0; column < model->columnCount(root); ++column) {
                const auto* tree = qobject_cast<const QTreeView*>(view);
                if (tree != nullptr && !tree->isHeaderHidden() && !tree->isColumnHidden(column)) {
                    addText(texts, where + QStringLiteral(" header"),
                            model->headerData(column, Qt::Horizontal).toString());
                }
                for (int row = 0; row < model->rowCount(root); ++row) {
                    addText(texts, where, model->index(row, column, root).data().toString());
                }
            }
        }
        for (const QAction* action : widget->actions()) {
            addText(texts, where + QStringLiteral(" action"), action->text());
        }
    }
    for (const QAction* action : window->findChildren<QAction*>()) {
        addText(texts, nameOf(action), action->text());
    }
    return texts;
}

void expectChinese(const std::vector<Shown>& texts) {
    for (const Shown& shown : texts) {
        EXPECT_EQ(foreignWords(shown.text), QStringList())
            << shown.where.toStdString() << ": " << shown.text.toStdString();
    }
}

// Whether `texts` holds a text from a widget whose description starts so.
bool walked(const std::vector<Shown>& texts, const QString& where) {
    return std::any_of(texts.begin(), texts.end(),
                       [&](const Shown& shown) { return shown.where.startsWith(where); });
}

using testing_support::EventCount;
using testing_support::xdotool;

// Moves the real pointer to a point of a widget. The point is given in the
// widget's window, which the X server knows where the window manager has put
// it even before Qt does; xdotool's next action comes after the move.
void pointAt(const QWidget* widget, QPoint at) {
    const QWidget* window = widget->window();
    const QPoint inWindow = widget->mapTo(window, at);
    xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"),
             QString::number(window->winId()), QString::number(inWindow.x()),
             QString::number(inWindow.y())});
}

void clickAt(const QWidget* widget, QPoint at, int button = 1) {
    pointAt(widget, at);
    xdotool({QStringLiteral("click"), QString::number(button)});
}

void press(const QString& keys) {
    xdotool({QStringLiteral("key"), keys});
}

// The window on top of the window: the open popup menu, else the active
// modal window.
QWidget* topWindow() {
    QWidget* top = QApplication::activePopupWidget();
    return top != nullptr ? top : QApplication::activeModalWidget();
}

// Does `trigger`, then runs each of `steps` in turn on the next popup or modal
// window that opens, each from the event loop of the code that opened it (a
// modal dialog and some of Qt's menus run loops of their own), and returns
// once every step has run and the last window is gone again. Each step
// closes its window.
void throughWindows(const std::function<void()>& trigger,
                    const std::vector<std::function<void(QWidget*)>>& steps) {
    const QWidget* const before = topWindow();
    QPointer<QWidget> current;
    std::size_t next = 0;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* top = topWindow();
        if (next == steps.size() || top == nullptr || top == before || top == current ||
            !top->isVisible()) {
            return;
        }
        current = top;
        // A step's own windows are its own business.
        poll.stop();
        steps[next++](top);
        // A step that failed may have left its window open, whose loop
        // would otherwise hold every test after this one.
        if (!current.isNull()) {
            QTimer::singleShot(kWaitMs, current, [window = current] {
                if (window->isVisible()) {
                    ADD_FAILURE() << nameOf(window).toStdString() << " stayed open";
                    window->close();
                }
            });
        }
        poll.start();
    });
    poll.start();
    trigger();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return next == steps.size() && (current.isNull() || !current->isVisible()); },
        kWaitMs))
        << next << " of " << steps.size() << " windows came and went";
}

// The real pointer's click on a button. Keys would go wherever the window
// manager has put the focus, which a new window need not have yet.
void clickButton(QAbstractButton* button) {
    ASSERT_NE(button, nullptr);
    // Where the window manager has placed the window, once it is there.
    ASSERT_TRUE(QTest::qWaitForWindowActive(button->window()));
    // The window manager may still move a new window after Qt has it active,
    // so the pointer is aimed again until the server has it over the button;
    // a click before that would land beside it.
    const auto overButton = [&] {
        return button->rect().contains(button->mapFromGlobal(QCursor::pos()));
    };
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            if (!overButton()) {
                pointAt(button, button->rect().center());
            }
            return overButton();
        },
        kWaitMs))
        << button->text().toStdString() << ": the pointer never came over it";
    const EventCount releases(button, QEvent::MouseButtonRelease);
    xdotool({QStringLiteral("click"), QStringLiteral("1")});
    ASSERT_TRUE(QTest::qWaitFor([&] { return releases.count > 0; }, kWaitMs))
        << button->text().toStdString();
}

// A message box on top: its texts are walked (but for the system's reason
// after the last colon when `untilReason`), then its default button is
// clicked.
void walkMessageBox(QWidget* modal, bool untilReason = false) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    ASSERT_NE(box, nullptr) << nameOf(modal).toStdString();
    std::vector<Shown> texts = textsOf(box);
    if (untilReason) {
        for (Shown& shown : texts) {
            if (shown.text == box->text()) {
                shown.text.truncate(shown.text.lastIndexOf(u'：'));
            }
        }
    }
    EXPECT_TRUE(walked(texts, QStringLiteral("QPushButton"))) << box->text().toStdString();
    expectChinese(texts);
    clickButton(box->button(QMessageBox::Ok));
}

struct BoxCase {
    const char* name;
    int leadingEntries;  // the window's own entries above Qt's
};

void PrintTo(const BoxCase& box, std::ostream* out) {
    *out << box.name;
}

const BoxCase kBoxes[] = {
    {"Text1(0)", 0}, {"Text1(1)", 0}, {"Text2", 0}, {"Text3", 0},
    {"T_CODE", 2},   {"Text4", 3},    {"Text5", 3}, {"Text6", 3},
};

// Undo, Redo, Cut, Copy, Paste, Delete and Select All.
constexpr int kQtEditEntries = 7;

struct ChineseTextsTest : testing_support::ShownWindow {
    // The entries of the menu that a right click at a point of a widget
    // opens, closed again with Escape.
    std::vector<Shown> menuAt(const QWidget* widget, QPoint at) {
        SCOPED_TRACE(nameOf(widget).toStdString());
        std::vector<Shown> texts;
        throughWindows([&] { clickAt(widget, at, 3); }, {[&](QWidget* popup) {
                           const auto* menu = qobject_cast<QMenu*>(popup);
                           ASSERT_NE(menu, nullptr) << nameOf(popup).toStdString();
                           addMenu(texts, nameOf(menu), menu);
                           press(QStringLiteral("Escape"));
                       }});
        return texts;
    }

    // Opens the save dialog with Ctrl+S, as a user does, and runs `inside`
    // on it in the folder `folder`, then `after` on each window that opens
    // once the dialog has closed; each closes its window.
    void inSaveDialog(const QString& folder, const std::function<void(QFileDialog*)>& inside,
                      const std::vector<std::function<void(QWidget*)>>& after = {}) {
        std::vector<std::function<void(QWidget*)>> steps = {[&](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            ASSERT_NE(dialog, nullptr) << nameOf(modal).toStdString();
            dialog->setDirectory(folder);
            inside(dialog);
        }};
        steps.insert(steps.end(), after.begin(), after.end());
        // The keys go where the window manager has put the focus, which a
        // click into a box makes sure of.
        QWidget* box = control(QStringLiteral("Text2"));
        throughWindows(
            [&] {
                clickAt(box, box->rect().center());
                press(QStringLiteral("ctrl+s"));
            },
            steps);
    }
};

struct BoxMenuTest : ChineseTextsTest, ::testing::WithParamInterface<BoxCase> {};

TEST_P(BoxMenuTest, EveryEntryOfTheBoxsMenuIsChinese) {
    QWidget* box = control(QLatin1String(GetParam().name));
    const std::vector<Shown> texts = menuAt(box, {box->width() / 2, box->height() / 2});
    EXPECT_EQ(static_cast<int>(texts.size()), GetParam().leadingEntries + kQtEditEntries);
    expectChinese(texts);
}

INSTANTIATE_TEST_SUITE_P(EveryBox, BoxMenuTest, ::testing::ValuesIn(kBoxes), [](const auto& info) {
    QString name = QLatin1String(info.param.name);
    return name.remove(QRegularExpression(QStringLiteral(R"(\W)"))).toStdString();
});

QString sampleName(const exporting::FormatInfo& info) {
    return QStringLiteral("色板") +
           QString::fromLatin1(info.extension.data(),
                               static_cast<qsizetype>(info.extension.size()));
}

// One file of every export format, a folder and the file that the dialog
// offers to write, so that every column and the overwrite question show.
void fillFolder(const QString& folder, const QString& offered) {
    ASSERT_TRUE(QDir(folder).mkpath(QStringLiteral("子文件夹")));
    QStringList names = {offered};
    for (const exporting::FormatInfo& info : exporting::formats()) {
        names << sampleName(info);
    }
    for (const QString& name : names) {
        QFile file(folder + u'/' + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#FF8000\n");
    }
}

TEST_F(ChineseTextsTest, TheSaveDialogItsMenusAndItsOverwriteQuestionAreChinese) {
    const QString folder = gFolder + QStringLiteral("/导出");
    ASSERT_TRUE(QDir().mkpath(folder));
    inSaveDialog(folder, [&](QFileDialog* dialog) {
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        const QString offered = name->text();
        fillFolder(folder, offered);
        // The detailed list, as a user chooses it, with its four columns.
        auto* detail = dialog->findChild<QAbstractButton*>(QStringLiteral("detailModeButton"));
        ASSERT_NE(detail, nullptr);
        clickAt(detail, detail->rect().center());
        auto* list = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
        ASSERT_NE(list, nullptr);
        // Each file type in turn, whose files then show with their types.
        const QStringList filters = dialog->nameFilters();
        ASSERT_EQ(filters.size(), static_cast<qsizetype>(exporting::formats().size()));
        for (std::size_t i = 0; i < exporting::formats().size(); ++i) {
            const QString file = sampleName(exporting::formats()[i]);
            SCOPED_TRACE(file.toStdString());
            dialog->selectNameFilter(filters[static_cast<qsizetype>(i)]);
            ASSERT_TRUE(QTest::qWaitFor(
                [&] {
                    const QModelIndexList found = list->model()->match(
                        list->model()->index(0, 0, list->rootIndex()), Qt::DisplayRole, file);
                    return list->isVisible() && !found.isEmpty();
                },
                kWaitMs));
            const std::vector<Shown> texts = textsOf(dialog);
            for (const char* part :
                 {"QLabel lookInLabel", "QLabel fileNameLabel", "QLabel fileTypeLabel",
                  "QLabel cssNotationLabel", "QComboBox cssNotationChoice",
                  "QToolButton backButton tool tip", "QTreeView treeView header", "QPushButton"}) {
                EXPECT_TRUE(walked(texts, QLatin1String(part))) << part;
            }
            expectChinese(texts);
        }
        dialog->selectNameFilter(filters.front());

        // The list's own menu, on the offered file (a folder chosen there
        // would take the name), and the header's.
        QModelIndexList file;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                file = list->model()->match(list->model()->index(0, 0, list->rootIndex()),
                                            Qt::DisplayRole, offered);
                return file.size() == 1;
            },
            kWaitMs));
        const std::vector<Shown> listMenu =
            menuAt(list->viewport(), list->visualRect(file.front()).center());
        EXPECT_GE(listMenu.size(), 4U);
        expectChinese(listMenu);
        QHeaderView* header = list->header();
        const std::vector<Shown> headerMenu = menuAt(header, {8, header->height() / 2});
        EXPECT_GE(headerMenu.size(), 3U);
        expectChinese(headerMenu);

        // Saving over the offered file asks first, and the answer is no. The
        // types chosen above have changed the name's extension.
        name->setText(offered);
        auto* buttons = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
        ASSERT_NE(buttons, nullptr);
        throughWindows([&] { clickButton(buttons->button(QDialogButtonBox::Save)); },
                       {[](QWidget* question) {
                           auto* box = qobject_cast<QMessageBox*>(question);
                           ASSERT_NE(box, nullptr) << nameOf(question).toStdString();
                           const std::vector<Shown> asked = textsOf(box);
                           EXPECT_EQ(box->buttons().size(), 2);
                           expectChinese(asked);
                           clickButton(box->button(QMessageBox::No));
                       }});
        clickButton(buttons->button(QDialogButtonBox::Cancel));
    });
}

TEST_F(ChineseTextsTest, TheExportFailureBoxIsChinese) {
    const QString folder = gFolder + QStringLiteral("/失败");
    ASSERT_TRUE(QDir().mkpath(folder));
    inSaveDialog(folder,
                 [&](QFileDialog* dialog) {
                     auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                     ASSERT_NE(name, nullptr);
                     // A folder that is not there, so that the write fails.
                     name->setText(QStringLiteral("不存在的文件夹/调色板.gpl"));
                     clickButton(dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))
                                     ->button(QDialogButtonBox::Save));
                 },
                 {[](QWidget* box) { walkMessageBox(box, true); }});
}

// The two diagnostic actions: a press on the window's free area, and
// Command4. Each shows its boxes one after another.
TEST_F(ChineseTextsTest, TheDiagnosticBoxesAreChinese) {
    QPoint free;
    for (int y = 4; y < form.height() && free.isNull(); y += 4) {
        for (int x = 4; x < form.width() && free.isNull(); x += 4) {
            if (form.childAt(x, y) == nullptr) {
                free = {x, y};
            }
        }
    }
    ASSERT_FALSE(free.isNull());
    QWidget* command4 = control(QStringLiteral("Command4"));
    const auto walk = [](QWidget* box) { walkMessageBox(box); };
    throughWindows([&] { clickAt(&form, free); }, {walk});
    // Command4 shows two boxes, one after the other.
    throughWindows([&] { clickAt(command4, command4->rect().center()); }, {walk, walk});
}

// Where the desktop has no colour picker, the portal's pick says so.
TEST_F(ChineseTextsTest, TheNoPickerBoxIsChinese) {
    QtMessageBox messageBox(&form, {});
    PortalScreenPicker picker(&form, messageBox);
    throughWindows([&] { picker.start([](std::optional<colour::Colour>) {}); },
                   {[](QWidget* box) { walkMessageBox(box); }});
}

// The program's help and its version, and its errors, on a terminal.
TEST(ChineseCommandLineTest, TheHelpAndTheVersionAreChinese) {
    for (const char* option : {"--help", "--version"}) {
        const testing_support::Finished finished =
            testing_support::run(QStringLiteral(SHADES_PROGRAM), {QLatin1String(option)});
        EXPECT_EQ(finished.exitCode, 0) << option;
        const QString output = QString::fromUtf8(finished.output);
        EXPECT_FALSE(output.isEmpty()) << option;
        for (const QString& line : output.split(u'\n')) {
            EXPECT_EQ(foreignWords(line), QStringList()) << option << ": " << line.toStdString();
        }
    }
}

// Qt's texts are Chinese while this lives, as in the program.
class ChineseEnvironment : public ::testing::Environment {
  public:
    void SetUp() override {
        // The message boxes' title, as the program's.
        QCoreApplication::setApplicationName(QStringLiteral("shades"));
        texts_ = std::make_unique<ChineseTexts>();
        ASSERT_TRUE(texts_->hasQtTranslations()) << "qt6-translations-l10n is not installed";
    }
    void TearDown() override { texts_.reset(); }

  private:
    std::unique_ptr<ChineseTexts> texts_;
};

}  // namespace
}  // namespace window

int main(int argc, char** argv) {
    // Before Qt starts, as in the program. A home of its own, whose name the
    // dialog's side bar shows.
    window::useChineseSystemLocale();
    const QTemporaryDir root;
    window::gFolder = root.path() + QStringLiteral("/用户");
    QDir().mkpath(window::gFolder);
    qputenv("HOME", QFile::encodeName(window::gFolder));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(window::gFolder + QStringLiteral("/设置")));
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new window::ChineseEnvironment);
    return RUN_ALL_TESTS();
}
