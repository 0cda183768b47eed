// The text boxes in the window: focus, selection, typing, the stored line
// ends and Enter.
#include "view/text_boxes.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextCursor>

#include "tests/support/shown_window.h"
#include "view/display_text.h"

namespace window {
namespace {

using colour::Colour;
using testing_support::text;

// Adds nothing to ShownWindow: the window, its model and the lookups by control name come from
// there, and so must the clipboard text "copied before", which a test below expects without
// setting it.
struct TextBoxesTest : testing_support::ShownWindow {};

TEST_F(TextBoxesTest, FocusOnAnOutputBoxSelectsItAndCopiesItsExactText) {
    chooseColour(10, 20, 30);
    QTest::mouseClick(label("Label1(14)"), Qt::LeftButton);
    // Without a doubled carriage return in the stored code, the clipboard check below could not
    // tell the stored text from the shown one.
    ASSERT_NE(model.T_CODE.Text.find(u"\r\r"), std::u16string::npos);

    struct Box {
        const char* name;
        // A reference, so the checks read the text and selection as they stand after the focus has
        // moved.
        const TextBox& model;
    };
    // The first entry spells out Box because the element type of the list is deduced from it; the
    // bare braces after it could not supply one.
    for (const Box box : {Box{"T_CODE", model.T_CODE},
                          {"Text4", model.Text4},
                          {"Text5", model.Text5},
                          {"Text6", model.Text6}}) {
        SCOPED_TRACE(box.name);
        control(box.name)->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(QGuiApplication::clipboard()->text(), text(box.model.Text))
            << "the stored codes, not the shown line breaks";
        EXPECT_EQ(box.model.SelStart, 0);
        // Counted in stored UTF-16 units, carriage returns and line feeds included, so it can
        // exceed the length of what the box shows.
        EXPECT_EQ(box.model.SelLength, static_cast<Long>(box.model.Text.size()));
    }
    auto* code = control<QPlainTextEdit>("T_CODE");
    // The loop left the focus on Text6, so this enters the box anew. The widget's own selection is
    // measured in shown characters, hence the comparison with toPlainText().
    code->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(code->textCursor().selectionStart(), 0);
    EXPECT_EQ(code->textCursor().selectionEnd(), code->toPlainText().size());
}

TEST_F(TextBoxesTest, FocusOnAnInputBoxOrAnEmptyBoxLeavesTheClipboard) {
    for (const char* name : {"Text1(0)", "Text1(1)", "Text4", "Text6"}) {
        SCOPED_TRACE(name);
        control(name)->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(QGuiApplication::clipboard()->text(), "copied before");
    }
    auto* input = control<QLineEdit>("Text1(1)");
    // The focus was last on Text6, so this is a fresh entry. An input box selects its text just as
    // an output box does, but copies nothing.
    input->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(input->selectedText(), "颜色2");
    EXPECT_EQ(model.Text1[1].SelLength, 3);
}

// Focus that comes back to a box with the window's activation is not the
// user entering the box: copying again would overwrite whatever the user
// copied in another program meanwhile.
TEST_F(TextBoxesTest, FocusComingBackWithTheWindowLeavesTheClipboard) {
    auto* code = control<QPlainTextEdit>("T_CODE");
    code->setFocus(Qt::TabFocusReason);
    // Proves that entering the box does copy; otherwise the last check would pass even if focus
    // never touched the clipboard.
    ASSERT_EQ(QGuiApplication::clipboard()->text(), "颜色处理结果");

    QGuiApplication::clipboard()->setText(QStringLiteral("copied in another program"));
    QWidget other;
    other.show();
    other.activateWindow();
    // The form must really have lost the activation before it is asked to take it back, or no
    // focus change would be tested.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    EXPECT_EQ(QApplication::focusWidget(), code);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "copied in another program");
}

TEST_F(TextBoxesTest, ClickingIntoABoxSelectsItsWholeText) {
    auto* code = control<QPlainTextEdit>("T_CODE");
    // A QPlainTextEdit gets its mouse events on its viewport, so the click goes there; the
    // QLineEdit below takes it directly.
    QTest::mouseClick(code->viewport(), Qt::LeftButton, {}, {5, 5});
    // The wait runs the event loop, so a selection that is made only after the click has been
    // handled still counts.
    ASSERT_TRUE(QTest::qWaitFor([&] { return code->textCursor().hasSelection(); }));
    EXPECT_EQ(code->textCursor().selectedText(), "颜色处理结果");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "颜色处理结果");
    EXPECT_EQ(model.T_CODE.SelLength, 6);

    auto* input = control<QLineEdit>("Text1(0)");
    QTest::mouseClick(input, Qt::LeftButton, {}, {3, 3});
    ASSERT_TRUE(QTest::qWaitFor([&] { return input->hasSelectedText(); }));
    EXPECT_EQ(input->selectedText(), "颜色1");
}

TEST_F(TextBoxesTest, TypedTextGoesIntoTheModel) {
    auto* prefix = control<QLineEdit>("Text2");
    prefix->setFocus(Qt::TabFocusReason);
    // Tab focus selects what a line edit holds, so the first key replaces it and the model ends
    // with "Tone" alone, the cursor after its 4 characters.
    QTest::keyClicks(prefix, "Tone");
    EXPECT_EQ(model.Text2.Text, u"Tone");
    EXPECT_EQ(model.Text2.SelStart, 4);
    EXPECT_EQ(model.Text2.SelLength, 0);
}

TEST_F(TextBoxesTest, EditingTheCodeKeepsTheStoredLineEndsOutsideTheEdit) {
    chooseColour(1, 2, 3);
    // A copy, since the edits below change the model's text.
    const std::u16string generated = model.T_CODE.Text;
    auto* code = control<QPlainTextEdit>("T_CODE");
    code->setFocus(Qt::TabFocusReason);

    // Entering the box selected all of the code; Ctrl+End drops that selection, without which the
    // "x" would replace everything.
    QTest::keyClick(code, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(code, "x");
    EXPECT_EQ(model.T_CODE.Text, generated + u"x");

    QTextCursor cursor = code->textCursor();
    cursor.movePosition(QTextCursor::Start);
    cursor.movePosition(QTextCursor::EndOfBlock);  // the end of the first line
    // textCursor() returned a copy, so moving it has no effect on the box until it is set back.
    code->setTextCursor(cursor);
    QTest::keyClick(code, Qt::Key_Return);
    // The new break is stored as "\r\n" in front of the line's old end: with the first "\r" at
    // index 2, units 0 and 1 stay, "\r\n" follows, then the rest from the old "\r" on.
    const std::size_t firstEnd = generated.find(u'\r');
    EXPECT_EQ(model.T_CODE.Text,
              generated.substr(0, firstEnd) + u"\r\n" + generated.substr(firstEnd) + u"x");
    EXPECT_EQ(code->toPlainText(), displayText(model.T_CODE.Text));

    // One Backspace removes one shown break, which must take both of its stored units; a leftover
    // "\r" or "\n" would make the texts differ.
    QTest::keyClick(code, Qt::Key_Backspace);
    EXPECT_EQ(model.T_CODE.Text, generated + u"x");
}

TEST_F(TextBoxesTest, EnterInAnInputBoxGeneratesAndEveryKeyStillReachesTheBox) {
    auto* first = control<QLineEdit>("Text1(0)");
    first->setText("255,0,0");
    control<QLineEdit>("Text1(1)")->setText("0,0,255");
    first->setFocus(Qt::TabFocusReason);
    // End drops the selection made by the focus, so the "0" is appended and gives "255,0,00"
    // instead of replacing the text.
    QTest::keyClick(first, Qt::Key_End);
    QTest::keyClicks(first, "0");
    EXPECT_EQ(model.Text1[0].Text, u"255,0,00") << "the key reached the box";
    EXPECT_EQ(model.Label2[0].BackColor.get(), colour::kWhite) << "no Enter, no generation";

    QTest::keyClick(first, Qt::Key_Return);
    // Red is the lowest byte, so 255,0,0 is 255; the typed "00" still reads as a blue of 0.
    EXPECT_EQ(model.Color1, Colour(255));
    EXPECT_EQ(shownColour(label("Label2(0)"), {3, 3}), QColor(255, 0, 0));
    // Enter in the first box reads the second one too.
    EXPECT_EQ(shownColour(label("Label2(1)"), {3, 3}), QColor(0, 0, 255));
    EXPECT_EQ(first->text(), "255,0,00");
}

TEST_F(TextBoxesTest, TypedColoursInAChosenNotationBuildTheCustomTheme) {
    // Typed the way a user types: focus, select all, type over, Enter.
    const auto typeInto = [&](const QString& box, const QString& typed) {
        auto* edit = control<QLineEdit>(box);
        edit->setFocus(Qt::TabFocusReason);
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(edit, typed);
    };
    // The notation is chosen before typing, as Enter reads both boxes by it. One text has a "#"
    // and small letters, the other neither, and both must be read.
    QTest::mouseClick(control("Option1(1)"), Qt::LeftButton);  // HTML
    typeInto("Text1(0)", "#ff8000");
    typeInto("Text1(1)", "0080FF");
    QTest::keyClick(control("Text1(1)"), Qt::Key_Return);

    // Red is the low byte here but comes first in the typed form: ff8000 becomes 0x0080FF, which
    // is 0x80 * 256 + 255 = 33023. In the same way 0080FF becomes 0xFF8000.
    EXPECT_EQ(model.Color1.value(), 33023);
    EXPECT_EQ(model.Color2.value(), 0xFF8000);
    EXPECT_EQ(shownColour(label("Label2(0)"), {3, 3}), QColor(255, 128, 0));
    EXPECT_EQ(shownColour(label("Label2(1)"), {3, 3}), QColor(0, 128, 255));
    EXPECT_EQ(label("Label1(12)")->caption(), "颜色(12)\n&H000080FF&\nRGB(255,128,0)");
    EXPECT_EQ(shownColour(label("Label1(12)"), {3, 3}), QColor(255, 128, 0));
    EXPECT_EQ(control<QLineEdit>("Text1(0)")->text(), "#ff8000") << "the boxes keep their texts";
}

}  // namespace
}  // namespace window
