// Text entering the window's real boxes from the clipboard, from a drop and
// from the hostile texts: what each box then shows, and that its model holds
// exactly that. The clipboard here is the offscreen platform's, set and
// cleared by the tests; the X server's clipboard and selection owned by other
// programs are tested under the label x11.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QDropEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextCursor>
#include <algorithm>
#include <functional>
#include <string>

#include "handlers/form4_handlers.h"
#include "tests/support/hostile_texts.h"
#include "tests/support/qt_support.h"
#include "view/display_text.h"
#include "view/form4_window.h"

namespace window {
namespace {

struct BoxCase {
    const char* name;
    TextBox& (*model)(WindowModel&);
    bool multiLine;
};

const BoxCase kBoxes[] = {
    {"Text1(0)", [](WindowModel& m) -> TextBox& { return m.Text1[0]; }, false},
    {"Text1(1)", [](WindowModel& m) -> TextBox& { return m.Text1[1]; }, false},
    {"Text2", [](WindowModel& m) -> TextBox& { return m.Text2; }, false},
    {"Text3", [](WindowModel& m) -> TextBox& { return m.Text3; }, false},
    {"T_CODE", [](WindowModel& m) -> TextBox& { return m.T_CODE; }, true},
    {"Text4", [](WindowModel& m) -> TextBox& { return m.Text4; }, true},
    {"Text5", [](WindowModel& m) -> TextBox& { return m.Text5; }, false},
    {"Text6", [](WindowModel& m) -> TextBox& { return m.Text6; }, false},
};

// The ways of pasting the clipboard that a user has in every box.
enum class Way { CtrlV, ShiftInsert, Menu };
constexpr Way kWays[] = {Way::CtrlV, Way::ShiftInsert, Way::Menu};
const char* name(Way way) {
    switch (way) {
        case Way::CtrlV:
            return "Ctrl+V";
        case Way::ShiftInsert:
            return "Shift+Insert";
        case Way::Menu:
            return "the context menu";
    }
    return "";
}

struct TextBoxesPasteTest : ::testing::Test {
    Form4Window form;

    // The focus moves only inside the active window: on an X server the
    // window manager activates it a while after it shows.
    void SetUp() override {
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }

    QWidget* widget(const BoxCase& box) {
        auto* found = form.findChild<QWidget*>(QLatin1String(box.name));
        EXPECT_NE(found, nullptr) << box.name;
        return found;
    }

    static QString shown(QWidget* box) {
        if (auto* line = qobject_cast<QLineEdit*>(box)) {
            return line->text();
        }
        return qobject_cast<QPlainTextEdit*>(box)->toPlainText();
    }

    static int cursorPosition(QWidget* box) {
        if (auto* line = qobject_cast<QLineEdit*>(box)) {
            return line->cursorPosition();
        }
        return qobject_cast<QPlainTextEdit*>(box)->textCursor().position();
    }

    // Gives a box a text, as the program would, and puts the cursor at a
    // shown position, as the user would.
    void prepare(const BoxCase& box, const std::u16string& text, int cursor) {
        box.model(form.model()) = TextBox{text, 0, 0};
        form.refresh();
        QWidget* edit = widget(box);
        if (auto* line = qobject_cast<QLineEdit*>(edit)) {
            line->setCursorPosition(cursor);
        } else {
            auto* area = qobject_cast<QPlainTextEdit*>(edit);
            QTextCursor at(area->document());
            at.setPosition(cursor);
            area->setTextCursor(at);
        }
    }

    // What the box shows is what its model holds, the cursor included.
    void expectModelFollows(const BoxCase& box) {
        QWidget* edit = widget(box);
        const TextBox& model = box.model(form.model());
        const DisplayedText displayed(model.Text);
        EXPECT_EQ(shown(edit),
                  box.multiLine ? displayed.text() : QString::fromStdU16String(model.Text));
        const qsizetype stored =
            box.multiLine ? displayed.storedPosition(cursorPosition(edit)) : cursorPosition(edit);
        EXPECT_EQ(model.SelStart + model.SelLength, stored);
    }

    void paste(const BoxCase& box, Way way) {
        QWidget* edit = widget(box);
        switch (way) {
            case Way::CtrlV:
                QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
                return;
            case Way::ShiftInsert:
                QTest::keyClick(edit, Qt::Key_Insert, Qt::ShiftModifier);
                return;
            case Way::Menu:
                pasteFromMenu(edit);
                return;
        }
    }

    // Opens the box's context menu from the keyboard and chooses its paste,
    // if the menu lets it be chosen.
    static void pasteFromMenu(QWidget* edit) {
        QContextMenuEvent open(QContextMenuEvent::Keyboard, QPoint(2, 2),
                               edit->mapToGlobal(QPoint(2, 2)));
        QCoreApplication::sendEvent(edit, &open);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        QAction* paste = nullptr;
        for (QAction* action : menu->actions()) {
            if (action->text().startsWith(QLatin1String("&Paste"))) {
                paste = action;
            }
        }
        ASSERT_NE(paste, nullptr);
        if (paste->isEnabled()) {
            paste->trigger();
        }
        menu->close();
    }

    // Drops a text from elsewhere on the box at its left end.
    static void drop(QWidget* edit, QMimeData* data) {
        QWidget* target = edit;
        if (auto* area = qobject_cast<QPlainTextEdit*>(edit)) {
            target = area->viewport();
        }
        const QPointF at(1, std::min(target->height() / 2, 6));
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &enter);
        QDropEvent dropped(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &dropped);
        // The multi-line box takes the text once Qt's drop is over.
        QCoreApplication::sendPostedEvents();
    }
};

TEST_F(TextBoxesPasteTest, EveryWayOfPastingPutsTheClipboardAtTheCursorOfEveryBox) {
    for (const BoxCase& box : kBoxes) {
        for (const Way way : kWays) {
            SCOPED_TRACE(::testing::Message() << box.name << " by " << name(way));
            prepare(box, u"ab", 1);
            QGuiApplication::clipboard()->setText(QStringLiteral("#FF8000"));
            paste(box, way);
            EXPECT_EQ(shown(widget(box)), QStringLiteral("a#FF8000b"));
            EXPECT_EQ(cursorPosition(widget(box)), 8);
            expectModelFollows(box);
        }
    }
}

// An empty clipboard, one holding only an image and one holding an empty
// text leave every box as it was, its selection included.
TEST_F(TextBoxesPasteTest, NothingOnTheClipboardLeavesEveryBoxAsItWas) {
    const std::vector<std::pair<const char*, std::function<void()>>> clipboards = {
        {"empty", [] { QGuiApplication::clipboard()->clear(); }},
        {"an image only",
         [] {
             auto* image = new QMimeData;
             image->setData(QStringLiteral("image/png"), QByteArray("\x89PNG\r\n", 6));
             QGuiApplication::clipboard()->setMimeData(image);
         }},
        {"an empty text", [] { QGuiApplication::clipboard()->setText(QString()); }},
    };
    for (const auto& [clipboard, fill] : clipboards) {
        for (const BoxCase& box : kBoxes) {
            for (const Way way : kWays) {
                SCOPED_TRACE(::testing::Message()
                             << clipboard << ", " << box.name << " by " << name(way));
                prepare(box, u"kept", 2);
                fill();
                const TextBox before = box.model(form.model());
                paste(box, way);
                EXPECT_EQ(shown(widget(box)), QStringLiteral("kept"));
                EXPECT_EQ(box.model(form.model()), before);
            }
        }
    }
}

// A drop of text from another program goes in where it was dropped; a drop
// without text brings nothing.
TEST_F(TextBoxesPasteTest, ADropOfTextGoesInAtTheDropPoint) {
    for (const BoxCase& box : kBoxes) {
        SCOPED_TRACE(box.name);
        prepare(box, u"ab", 2);
        QMimeData text;
        text.setText(QStringLiteral("12\n3"));
        drop(widget(box), &text);
        EXPECT_EQ(shown(widget(box)), QStringLiteral("12\n3ab"));
        expectModelFollows(box);
        EXPECT_EQ(box.model(form.model()).Text, box.multiLine ? u"12\r\n3ab" : u"12\n3ab");

        QMimeData image;
        image.setData(QStringLiteral("image/png"), QByteArray("\x89PNG", 4));
        drop(widget(box), &image);
        EXPECT_EQ(shown(widget(box)), QStringLiteral("12\n3ab"));
        expectModelFollows(box);
    }
}

// Ctrl+Z takes a paste back, and the model follows the box back.
TEST_F(TextBoxesPasteTest, UndoTakesAPasteBack) {
    for (const BoxCase& box : kBoxes) {
        SCOPED_TRACE(box.name);
        prepare(box, u"ab", 1);
        QGuiApplication::clipboard()->setText(QStringLiteral("RGB(1,2,3)"));
        paste(box, Way::CtrlV);
        ASSERT_EQ(shown(widget(box)), QStringLiteral("aRGB(1,2,3)b"));
        QTest::keyClick(widget(box), Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(shown(widget(box)), QStringLiteral("ab"));
        EXPECT_EQ(box.model(form.model()).Text, u"ab");
        expectModelFollows(box);
    }
}

// A box takes a paste that fits its limit whole and refuses one unit more, a
// 64 KiB and a mebibyte text; a single-line box also refuses typing beyond
// its limit.
TEST_F(TextBoxesPasteTest, LongPastesGoInWholeOrNotAtAll) {
    const auto pasteText = [&](const BoxCase& box, std::size_t length) {
        prepare(box, u"", 0);
        QGuiApplication::clipboard()->setText(QString(static_cast<qsizetype>(length), u'9'));
        paste(box, Way::CtrlV);
        expectModelFollows(box);
        return shown(widget(box)).size();
    };
    for (const BoxCase& box : kBoxes) {
        SCOPED_TRACE(box.name);
        const std::size_t limit = box.multiLine ? kAreaBoxLimit : kLineBoxLimit;
        EXPECT_EQ(pasteText(box, limit + 1), 0);
        EXPECT_EQ(pasteText(box, testing_support::kPasted), 0);
        EXPECT_EQ(pasteText(box, std::size_t{1} << 20), 0);
        EXPECT_EQ(pasteText(box, limit), static_cast<qsizetype>(limit));
        if (box.multiLine) {
            continue;
        }
        QTest::keyClick(widget(box), Qt::Key_7);
        EXPECT_EQ(shown(widget(box)).size(), static_cast<qsizetype>(kLineBoxLimit));
        expectModelFollows(box);
    }
}

// The hostile texts pasted through the colour boxes: as much of each as fits
// goes in and the generation reads it; the whole, where it is longer than a
// box holds, is refused. Box and model agree throughout, and the code box
// shows what the generation wrote.
TEST_F(TextBoxesPasteTest, HostileTextsPastedIntoTheColourBoxes) {
    const BoxCase& colour1 = kBoxes[0];
    const BoxCase& code = kBoxes[4];
    for (const testing_support::Hostile& hostile : testing_support::hostileTexts()) {
        SCOPED_TRACE(hostile.name);
        prepare(colour1, u"", 0);
        QGuiApplication::clipboard()->setText(QString::fromStdU16String(hostile.text));
        paste(colour1, Way::CtrlV);
        const bool fits = hostile.text.size() <= kLineBoxLimit;
        EXPECT_EQ(form.model().Text1[0].Text, fits ? hostile.text : u"");

        const std::u16string fitting = hostile.text.substr(0, kLineBoxLimit);
        prepare(colour1, u"", 0);
        QGuiApplication::clipboard()->setText(QString::fromStdU16String(fitting));
        paste(colour1, Way::Menu);
        EXPECT_EQ(form.model().Text1[0].Text, fitting);
        expectModelFollows(colour1);

        QTest::keyClick(widget(colour1), Qt::Key_Return);
        EXPECT_EQ(form.model().Text1[0].Text, fitting);
        EXPECT_EQ(shown(widget(code)), displayText(form.model().T_CODE.Text));
    }
}

// After a paste into the code box, entering it copies exactly what it shows,
// its line breaks as the box stores them.
TEST_F(TextBoxesPasteTest, AFocusAfterAPasteCopiesWhatTheBoxShows) {
    const BoxCase& code = kBoxes[4];
    prepare(code, u"", 0);
    QGuiApplication::clipboard()->setText(QStringLiteral("A1=RGB(1,2,3)\nA2=RGB(4,5,6)\r\n"));
    paste(code, Way::CtrlV);
    widget(kBoxes[3])->setFocus(Qt::TabFocusReason);
    widget(code)->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              QStringLiteral("A1=RGB(1,2,3)\r\nA2=RGB(4,5,6)\r\n"));
    EXPECT_EQ(shown(widget(code)), QStringLiteral("A1=RGB(1,2,3)\nA2=RGB(4,5,6)\n"));
}

}  // namespace
}  // namespace window
