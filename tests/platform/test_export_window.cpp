#include <gtest/gtest.h>

#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

#include "export/palette_export.h"
#include "tests/support/qt_support.h"
#include "view/form4_window.h"

namespace window {
namespace {

QString toQString(std::u16string_view text) {
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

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

}  // namespace
}  // namespace window
