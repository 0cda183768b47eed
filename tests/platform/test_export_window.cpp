#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <functional>
#include <map>
#include <sstream>

#include "colour/forms.h"
#include "export/palette_export.h"
#include "platform/chinese_texts.h"
#include "platform/export_dialog.h"
#include "platform/qt_text.h"
#include "tests/support/qt_support.h"
#include "view/form4_window.h"

namespace window {
namespace {

// The file dialog writes sizes and dates in the system's locale, which Qt
// reads once, before the application starts: Chinese, as in the program.
const bool kChineseSystemLocale = (useChineseSystemLocale(), true);

// Runs `act` on the first visible top-level widget of type W once it shows,
// from the event loop that the code under test is running.
template <typename W>
void whenShown(std::function<void(W*)> act, bool* ran) {
    *ran = false;
    auto* poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [poll, act, ran] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* wanted = qobject_cast<W*>(widget);
            if (wanted != nullptr && wanted->isVisible()) {
                poll->stop();
                poll->deleteLater();
                *ran = true;
                act(wanted);
                return;
            }
        }
    });
    poll->start();
}

// The save dialog remembers the folder it last saved in among the user's
// settings; the tests keep settings of their own, so that neither leaks into
// the other.
class PrivateSettings : public ::testing::Environment {
  public:
    PrivateSettings() { qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder_.path())); }

  private:
    QTemporaryDir folder_;
};
::testing::Environment* const kPrivateSettings =
    ::testing::AddGlobalTestEnvironment(new PrivateSettings);

struct ExportWindowTest : ::testing::Test {
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        // A theme over the first cells of the ramp, as the user shows one.
        auto* themes = form.findChild<QPushButton*>(QStringLiteral("Command2"));
        ASSERT_NE(themes, nullptr);
        QTest::mouseClick(themes, Qt::LeftButton);
        before = exporting::paletteOf(form.model(), form.systemColours());
        ASSERT_EQ(before.groups.back().role, "theme");
    }

    // In the open dialog: chooses the filter of `format` from the file type
    // list, types `name` into the name box and presses Enter.
    static void chooseAndAccept(QFileDialog* dialog, const QString& folder,
                                exporting::Format format, const QString& name) {
        dialog->setDirectory(folder);
        auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        auto* nameBox = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(types, nullptr);
        ASSERT_NE(nameBox, nullptr);
        // As a user picks from the list with the keyboard.
        while (types->currentIndex() < static_cast<int>(format)) {
            QTest::keyClick(types, Qt::Key_Down);
        }
        const QString extension = QString::fromLatin1(exporting::formatInfo(format).extension);
        EXPECT_TRUE(nameBox->text().endsWith(extension)) << nameBox->text().toStdString();
        nameBox->selectAll();
        QTest::keyClicks(nameBox, name);
        QTest::keyClick(nameBox, Qt::Key_Return);
    }

    // Opens the save dialog with Ctrl+S, as a user does, and runs `inside` in it.
    void throughDialog(const std::function<void(QFileDialog*)>& inside) {
        // The shortcut is the window's, so the window is made active again
        // after an earlier dialog, as a user's click on it does.
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        bool ran = false;
        whenShown<QFileDialog>(inside, &ran);
        QTest::keyClick(&form, Qt::Key_S, Qt::ControlModifier);
        ASSERT_TRUE(ran) << "no save dialog opened";
    }

    std::string written(exporting::Format format, const exporting::WriteOptions& options = {}) {
        return exporting::write(format, exporting::paletteOf(form.model(), form.systemColours()),
                                options);
    }

    // What the window showed before the export, which leaves it as it was.
    void expectUnchanged() {
        const exporting::Palette after = exporting::paletteOf(form.model(), form.systemColours());
        EXPECT_EQ(exporting::write(exporting::Format::Json, after),
                  exporting::write(exporting::Format::Json, before));
        EXPECT_EQ(after.code, before.code);
    }

    QTemporaryDir folder;
    Form4Window form;
    exporting::Palette before;
};

TEST_F(ExportWindowTest, CtrlSOpensTheSaveDialogWithOneFilterPerFormatAndWritesTheFile) {
    QStringList filters;
    QString title;
    bool ran = false;
    whenShown<QFileDialog>(
        [&](QFileDialog* dialog) {
            title = dialog->windowTitle();
            filters = dialog->nameFilters();
            chooseAndAccept(dialog, folder.path(), exporting::Format::Json,
                            QStringLiteral("steel"));
        },
        &ran);
    // From a box that has the focus: the shortcut belongs to the whole window.
    auto* typed = form.findChild<QLineEdit*>(QStringLiteral("Text1(0)"));
    ASSERT_NE(typed, nullptr);
    typed->setFocus();
    QTest::keyClick(typed, Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(ran) << "no save dialog opened";

    EXPECT_EQ(title, QStringLiteral("导出调色板"));
    ASSERT_EQ(filters.size(), static_cast<qsizetype>(exporting::formats().size()));
    for (const exporting::FormatInfo& info : exporting::formats()) {
        const QString filter = filters[static_cast<qsizetype>(info.format)];
        EXPECT_TRUE(filter.startsWith(toQString(info.caption))) << filter.toStdString();
        EXPECT_TRUE(filter.contains(QStringLiteral("*") + QString::fromLatin1(info.extension)))
            << filter.toStdString();
    }

    // The name typed without an extension gets the chosen format's.
    QFile file(folder.filePath(QStringLiteral("steel.tokens.json")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    const std::string expected = exporting::write(
        exporting::Format::Json, exporting::paletteOf(form.model(), form.systemColours()));
    EXPECT_EQ(file.readAll().toStdString(), expected);
    expectUnchanged();
}

QString readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The colours of a GIMP palette by name: "red green blue<TAB>name" lines.
std::map<std::string, std::int32_t> gplColours(const std::string& gpl) {
    std::map<std::string, std::int32_t> colours;
    std::istringstream lines(gpl);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        int red = 0;
        int green = 0;
        int blue = 0;
        std::string name;
        if (fields >> red >> green >> blue >> name) {
            colours[name] = colour::Colour::fromRgb(red, green, blue).value();
        }
    }
    return colours;
}

// The colours of a style sheet's custom properties by name, each read in
// `form`; a value the form cannot read counts as -1.
std::map<std::string, std::int32_t> cssColours(const QString& css, const colour::ColourForm& form) {
    std::map<std::string, std::int32_t> colours;
    static const QRegularExpression kProperty(QStringLiteral(R"(^  --([a-z0-9-]+): (.+);$)"),
                                              QRegularExpression::MultilineOption);
    for (const QRegularExpressionMatch& property : kProperty.globalMatch(css)) {
        const std::optional<colour::Colour> read =
            colour::readIn(form, property.captured(2).toStdU16String());
        colours[property.captured(1).toStdString()] = read ? read->value() : -1;
    }
    return colours;
}

// Every notation in turn, chosen from the keyboard: Tab from the type list
// reaches the choice, Down steps to the notation. The style sheet holds the
// window's colours in it, as the GIMP palette gives them; the choice opens
// at hex, which writes the style sheet as it always was, and then at the
// last notation exported with.
TEST_F(ExportWindowTest, TheStyleSheetIsWrittenInTheNotationChosenInTheDialog) {
    const std::map<std::string, std::int32_t> gpl = gplColours(written(exporting::Format::Gpl));
    ASSERT_GT(gpl.size(), 100U);
    QString shownAtFirst = QStringLiteral("(never shown)");
    const colour::ColourForm* previous = colour::cssFormNamed("hex");
    const std::vector<const colour::ColourForm*> forms = colour::cssForms();
    for (std::size_t index = 0; index < forms.size(); ++index) {
        const colour::ColourForm& chosen = *forms[index];
        const QString name = QStringLiteral("notation-") + toQString(chosen.name);
        SCOPED_TRACE(name.toStdString());
        QString accessibleName;
        bool reachedByTab = false;
        throughDialog([&](QFileDialog* dialog) {
            auto* notation = dialog->findChild<QComboBox*>(QLatin1String(kCssNotationChoiceName));
            auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
            ASSERT_NE(notation, nullptr);
            ASSERT_NE(types, nullptr);
            shownAtFirst = notation->currentText();
            accessibleName = notation->accessibleName();
            EXPECT_FALSE(notation->isEnabled()) << "the GIMP palette is selected at first";
            types->setFocus();
            EXPECT_TRUE(QTest::qWaitFor([&] { return types->hasFocus(); }, 5000));
            QTest::keyClick(types, Qt::Key_Down);  // the style sheet, second in the list
            EXPECT_TRUE(notation->isEnabled());
            QTest::keyClick(types, Qt::Key_Tab);
            reachedByTab = QApplication::focusWidget() == notation;
            while (notation->currentIndex() != static_cast<int>(index)) {
                QTest::keyClick(notation, notation->currentIndex() < static_cast<int>(index)
                                              ? Qt::Key_Down
                                              : Qt::Key_Up);
            }
            chooseAndAccept(dialog, folder.path(), exporting::Format::Css, name);
        });
        EXPECT_TRUE(reachedByTab);
        EXPECT_EQ(accessibleName, QStringLiteral("CSS 写法"));
        EXPECT_EQ(shownAtFirst.toStdU16String().substr(0, previous->name.size()), previous->name);

        const QString css = readAll(folder.filePath(name + QStringLiteral(".css")));
        EXPECT_EQ(css.toStdString(), written(exporting::Format::Css, {&chosen}));
        if (index == 0) {  // hex, as the style sheet has always been written
            EXPECT_EQ(css.toStdString(), written(exporting::Format::Css));
        } else {
            const colour::Colour firstColour = before.groups.front().colours.front().colour;
            EXPECT_TRUE(css.contains(QStringLiteral(": ") +
                                     toQString(chosen.write(firstColour).view()) + u';'));
        }
        EXPECT_EQ(cssColours(css, chosen), gpl);
        previous = &chosen;
    }
    expectUnchanged();
}

// The choice counts only where the file is written as a style sheet: the
// selected type's format, unless the typed name's known extension decides.
TEST_F(ExportWindowTest, TheNotationChoiceFollowsTheFormatTheFileIsWrittenIn) {
    const colour::ColourForm* oklch = colour::cssFormNamed("oklch");
    ASSERT_NE(oklch, nullptr);
    const struct {
        exporting::Format selected;
        const char* typed;
        const char* file;
        exporting::Format format;
    } cases[] = {
        {exporting::Format::Gpl, "a.css", "a.css", exporting::Format::Css},
        {exporting::Format::Css, "b.gpl", "b.gpl", exporting::Format::Gpl},
        {exporting::Format::Css, "c.tokens.json", "c.tokens.json", exporting::Format::Json},
        {exporting::Format::Css, "d", "d.css", exporting::Format::Css},
        {exporting::Format::Code, "e", "e.txt", exporting::Format::Code},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.typed);
        bool enabled = false;
        throughDialog([&](QFileDialog* dialog) {
            auto* notation = dialog->findChild<QComboBox*>(QLatin1String(kCssNotationChoiceName));
            ASSERT_NE(notation, nullptr);
            // oklch, kept from one export to the next.
            notation->setCurrentIndex(notation->findText(QStringLiteral("oklch()")));
            chooseAndAccept(dialog, folder.path(), row.selected, QString::fromUtf8(row.typed));
            // As the name and the type left it when Enter was pressed.
            enabled = notation->isEnabled();
        });
        EXPECT_EQ(enabled, row.format == exporting::Format::Css);
        const QString path = folder.filePath(QString::fromUtf8(row.file));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        EXPECT_EQ(file.readAll().toStdString(), row.format == exporting::Format::Css
                                                    ? written(row.format, {oklch})
                                                    : written(row.format));
    }
}

TEST_F(ExportWindowTest, TheCodeBoxMenuLeadsWithTheExportEntryAndItsShortcut) {
    auto* code = form.findChild<QPlainTextEdit*>(QStringLiteral("T_CODE"));
    ASSERT_NE(code, nullptr);
    QStringList entries;
    QString shortcut;
    bool ran = false;
    whenShown<QMenu>(
        [&](QMenu* menu) {
            for (QAction* action : menu->actions()) {
                entries << (action->isSeparator() ? QStringLiteral("|") : action->text());
                if (action->text() == QStringLiteral("导出调色板…")) {
                    shortcut = action->shortcut().toString(QKeySequence::PortableText);
                }
            }
            menu->close();
        },
        &ran);
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5),
                            code->viewport()->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(code->viewport(), &event);
    // The menu opens as Qt's own does, without a nested event loop.
    ASSERT_TRUE(QTest::qWaitFor([&] { return ran; }, 5000)) << "no context menu opened";

    const qsizetype entry = entries.indexOf(QStringLiteral("导出调色板…"));
    ASSERT_GE(entry, 0) << entries.join(QStringLiteral(", ")).toStdString();
    EXPECT_LT(entry, entries.indexOf(QStringLiteral("|"))) << "below the standard entries";
    EXPECT_GT(entries.size(), entries.indexOf(QStringLiteral("|")) + 1) << "the standard entries";
    EXPECT_EQ(shortcut, QStringLiteral("Ctrl+S"));
}

TEST_F(ExportWindowTest, AFileThatCannotBeWrittenShowsTheReasonInAMessageBox) {
    // Nothing may be created in /sys, not even by root; it holds only folders.
    testing_support::MessageBoxCloser closer;
    bool ran = false;
    whenShown<QFileDialog>(
        [&](QFileDialog* dialog) {
            chooseAndAccept(dialog, QStringLiteral("/sys"), exporting::Format::Gpl,
                            QStringLiteral("palette.gpl"));
        },
        &ran);
    QTest::keyClick(&form, Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(ran) << "no save dialog opened";

    ASSERT_EQ(closer.seen.size(), 1u);
    const QString prefix = QStringLiteral("无法导出调色板到“/sys/palette.gpl”：");
    EXPECT_TRUE(closer.seen[0].text.startsWith(prefix)) << closer.seen[0].text.toStdString();
    EXPECT_GT(closer.seen[0].text.size(), prefix.size()) << "no reason";
    EXPECT_FALSE(QFile::exists(QStringLiteral("/sys/palette.gpl")));
    expectUnchanged();
}

TEST_F(ExportWindowTest, ANameTheExtensionCompletesIsNotReplacedWithoutAsking) {
    QFile earlier(folder.filePath(QStringLiteral("steel.gpl")));
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    earlier.write("the user's own palette");
    earlier.close();
    // The first question is answered No, which goes back to the dialog; the
    // second Yes.
    QStringList questions;
    int dialogs = 0;
    QTimer answerer;
    QObject::connect(&answerer, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(modal); box != nullptr && box->isVisible()) {
            questions << box->text();
            box->button(questions.size() == 1 ? QMessageBox::No : QMessageBox::Yes)->click();
        } else if (auto* dialog = qobject_cast<QFileDialog*>(modal);
                   dialog != nullptr && dialog->isVisible() && dialogs == questions.size()) {
            ++dialogs;
            if (dialogs == 1) {
                chooseAndAccept(dialog, folder.path(), exporting::Format::Gpl,
                                QStringLiteral("steel"));
            } else {
                // Back in the dialog the typed name stands as it was.
                auto* nameBox = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                ASSERT_NE(nameBox, nullptr);
                EXPECT_EQ(nameBox->text(), QStringLiteral("steel"));
                QTest::keyClick(nameBox, Qt::Key_Return);
            }
        }
    });
    answerer.start(10);
    QTest::keyClick(&form, Qt::Key_S, Qt::ControlModifier);
    answerer.stop();

    ASSERT_EQ(questions.size(), 2);
    EXPECT_EQ(dialogs, 2) << "a No goes back to the dialog";
    EXPECT_TRUE(questions[0].startsWith(QStringLiteral("steel.gpl"))) << questions[0].toStdString();
    ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
    EXPECT_EQ(earlier.readAll().toStdString(),
              exporting::write(exporting::Format::Gpl,
                               exporting::paletteOf(form.model(), form.systemColours())));
}

TEST_F(ExportWindowTest, CancellingTheDialogWritesNothingAndShowsNothing) {
    testing_support::MessageBoxCloser closer;
    bool ran = false;
    whenShown<QFileDialog>(
        [&](QFileDialog* dialog) {
            dialog->setDirectory(folder.path());
            dialog->reject();
        },
        &ran);
    QTest::keyClick(&form, Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(ran);
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
    EXPECT_TRUE(closer.seen.empty());
}

// The file list in detail shows every size, type and date whole, with the
// headers, in Chinese as the program shows them: files of sizes from bytes
// to mebibytes and of the types the export writes, and a folder.
TEST_F(ExportWindowTest, TheFileListShowsEverySizeTypeAndDateWhole) {
    ASSERT_TRUE(kChineseSystemLocale);
    const ChineseTexts texts;
    const std::pair<const char*, qint64> files[] = {
        {"按钮配色.gpl", 999},    {"网页主题.css", 150'000}, {"设计令牌.tokens.json", 1'250'000},
        {"色板.ase", 20'000'000}, {"代码.txt", 4'096},
    };
    for (const auto& [name, size] : files) {
        QFile file(folder.filePath(QString::fromUtf8(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.resize(size));
    }
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("旧版本")));
    throughDialog([&](QFileDialog* dialog) {
        const auto closed = qScopeGuard([&] { dialog->reject(); });
        auto* list = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
        ASSERT_NE(list, nullptr);
        dialog->setDirectory(folder.path());
        dialog->setViewMode(QFileDialog::Detail);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
        QHeaderView* header = list->header();
        QStyleOptionViewItem option;
        option.initFrom(list);
        for (int column = 1; column < header->count(); ++column) {
            EXPECT_LE(header->sectionSizeHint(column), header->sectionSize(column))
                << list->model()->headerData(column, Qt::Horizontal).toString().toStdString();
        }
        // Each type shows its own file, beside the folder.
        for (const QString& filter : dialog->nameFilters()) {
            SCOPED_TRACE(filter.toStdString());
            dialog->selectNameFilter(filter);
            const QModelIndex root = list->rootIndex();
            // Shown once the type's file is listed and its type reads as the
            // system's name for it.
            const QString extension = filter.section(u'*', 1).chopped(1);
            const auto shown = [&](int row) {
                const QString name = list->model()->index(row, 0, root).data().toString();
                const QFileInfo file(folder.filePath(name));
                return file.isDir() || (name.endsWith(extension) &&
                                        list->model()->index(row, 2, root).data().toString() ==
                                            QMimeDatabase().mimeTypeForFile(file).comment());
            };
            ASSERT_TRUE(QTest::qWaitFor(
                [&] { return list->model()->rowCount(root) == 2 && shown(0) && shown(1); }));
            for (int row = 0; row < 2; ++row) {
                for (int column = 1; column < header->count(); ++column) {
                    const QModelIndex index = list->model()->index(row, column, root);
                    EXPECT_LE(list->itemDelegate()->sizeHint(option, index).width(),
                              header->sectionSize(column))
                        << index.data().toString().toStdString();
                }
            }
        }
    });
}

// Escape with a list or a menu of the dialog open, handed to the dialog's
// window as weston and sway hand it while the list is open: the list or the
// menu closes, the dialog stays; a second Escape closes the dialog.
TEST_F(ExportWindowTest, EscapeWithAListOrAMenuOpenClosesOnlyThat) {
    testing_support::MessageBoxCloser closer;
    const std::pair<const char*, std::function<void(QFileDialog*)>> popups[] = {
        {"the type list",
         [](QFileDialog* dialog) {
             dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"))->showPopup();
         }},
        {"the folder list",
         [](QFileDialog* dialog) {
             dialog->findChild<QComboBox*>(QStringLiteral("lookInCombo"))->showPopup();
         }},
        // The dialog runs this menu in a loop of its own, until it closes.
        {"the file list's menu",
         [](QFileDialog* dialog) {
             QWidget* files = dialog->findChild<QListView*>(QStringLiteral("listView"))->viewport();
             QContextMenuEvent open(QContextMenuEvent::Mouse, QPoint(4, 4),
                                    files->mapToGlobal(QPoint(4, 4)));
             QCoreApplication::sendEvent(files, &open);
         }},
    };
    for (const auto& [name, openPopup] : popups) {
        SCOPED_TRACE(name);
        throughDialog([&](QFileDialog* dialog) {
            const auto closed = qScopeGuard([&] { dialog->reject(); });
            bool typed = false;
            bool popupClosed = false;
            bool dialogStayed = false;
            QTimer poll;
            QObject::connect(&poll, &QTimer::timeout, [&] {
                QWidget* popup = QApplication::activePopupWidget();
                if (popup == nullptr || !popup->isVisible()) {
                    return;
                }
                poll.stop();
                typed = true;
                QTest::keyClick(dialog->windowHandle(), Qt::Key_Escape);
                popupClosed = !popup->isVisible();
                dialogStayed = dialog->isVisible();
                // A menu left open would hold its loop, and the test, for ever.
                popup->close();
            });
            poll.start(10);
            openPopup(dialog);
            ASSERT_TRUE(QTest::qWaitFor([&] { return typed; }));
            EXPECT_TRUE(popupClosed);
            EXPECT_TRUE(dialogStayed);
            QTest::keyClick(dialog->windowHandle(), Qt::Key_Escape);
            EXPECT_FALSE(dialog->isVisible());
        });
    }
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
    EXPECT_TRUE(closer.seen.empty());
}

}  // namespace
}  // namespace window
