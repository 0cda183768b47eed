/*
 * Plays the part of the sliders and the focus events: the tests put values in the model, call a
 * handler by hand and read back the model and the fake clipboard. The colour sliders feed the
 * generator with the positions of all three bars and the current prefix boxes. The depth slider
 * only stores a number for the next pass. Focus selects a box's whole text and, for the output
 * boxes, copies it.
 */
#include "handlers/form4_handlers.h"

#include <gtest/gtest.h>

#include "tests/support/handled_window.h"

namespace window {
namespace {

using colour::Colour;

struct SlidersAndFocusTest : ::testing::Test, testing_support::HandledWindow {};

TEST_F(SlidersAndFocusTest, SliderEventsRegenerateWithTheCurrentPrefixes) {
    // setByUser moves a bar without raising Change, so the handler runs only when called below. It
    // reads all three bars, whichever index it is given: 128 three times makes 0x808080, or
    // 8421504.
    model.scColor[0].Value.setByUser(128);
    model.scColor[1].Value.setByUser(128);
    model.scColor[2].Value.setByUser(128);
    model.Text2.Text = u"A";
    model.Text3.Text = u"B";
    form.scColorScroll(0);
    EXPECT_EQ(model.Label2[0].BackColor.get().value(), 8421504);
    EXPECT_EQ(model.T_CODE.Text.substr(0, 2), u"A1");
    EXPECT_NE(model.T_CODE.Text.find(u"\rB1=RGB(75,75,75)\r"), std::u16string::npos);

    model.Text3.Text = u"C";  // an edited prefix takes effect at the next move
    model.scColor[2].Value.setByUser(0);
    form.scColorChange(2);
    EXPECT_EQ(model.Label2[0].BackColor.get(), Colour::fromRgb(128, 128, 0));
    EXPECT_NE(model.T_CODE.Text.find(u"\rC1=RGB("), std::u16string::npos);
}

TEST_F(SlidersAndFocusTest, DepthSliderSetsDepthAndReadoutOnly) {
    // A copy, not a reference, so the comparison below is with the swatch as it stood before the
    // slider moved. A new depth reaches swatch 20 only when the palette is next built.
    const auto swatch20 = model.Label2[20];
    model.H1.Value.setByUser(37);
    form.H1Scroll();
    EXPECT_EQ(model.Label5.Caption, u"37");
    EXPECT_EQ(model.ShadeDepth, 37);
    EXPECT_EQ(model.Label2[20], swatch20);
    model.H1.Value.setByUser(0);
    form.H1Change();
    EXPECT_EQ(model.Label5.Caption, u"0");
    EXPECT_EQ(model.ShadeDepth, 0);
}

TEST_F(SlidersAndFocusTest, FocusSelectsEverythingAndCopiesOnlyTheOutputBoxes) {
    struct Case {
        FocusBox box;
        TextBox WindowModel::*member;
        bool copies;
    };
    // Filled first, because an empty box copies nothing.
    model.Text4.Text = u"657930";
    model.Text5.Text = u"RGB(10,10,10)";
    model.Text6.Text = u"#0A0A0A";
    for (const Case c : {Case{FocusBox::T_CODE, &WindowModel::T_CODE, true},
                         {FocusBox::Text4, &WindowModel::Text4, true},
                         {FocusBox::Text5, &WindowModel::Text5, true},
                         {FocusBox::Text6, &WindowModel::Text6, true}}) {
        // Cleared each time, so that a box cannot pass on the copy made by the one before.
        fakes.clipboard.text.reset();
        form.gotFocus(c.box);
        const TextBox& box = model.*c.member;
        EXPECT_EQ(box.SelStart, 0);
        EXPECT_EQ(box.SelLength, static_cast<Long>(box.Text.size()));
        EXPECT_EQ(fakes.clipboard.text, box.Text);
    }

    fakes.clipboard.text = u"kept";
    form.gotFocus(FocusBox::Text1_1);
    EXPECT_EQ(model.Text1[1].SelLength, 3);  // "颜色2" is three UTF-16 units
    EXPECT_EQ(fakes.clipboard.text, u"kept");
}

TEST_F(SlidersAndFocusTest, AnEmptyOutputBoxLeavesTheClipboardAlone) {
    fakes.clipboard.text = u"what the user copied";
    model.Text4.SelStart = 3;
    form.gotFocus(FocusBox::Text4);
    EXPECT_EQ(model.Text4.SelStart, 0);
    EXPECT_EQ(model.Text4.SelLength, 0);
    EXPECT_EQ(fakes.clipboard.text, u"what the user copied");
    EXPECT_EQ(fakes.clipboard.writes, 0);
}

// A clipboard that another program holds takes nothing, and the box is
// still selected; the window goes on working and copies again later.
TEST_F(SlidersAndFocusTest, AClipboardThatCannotBeTakenLeavesTheSelection) {
    fakes.clipboard.text = u"held by another program";
    fakes.clipboard.heldElsewhere = true;
    form.command2Click();
    for (const FocusBox box : {FocusBox::T_CODE, FocusBox::Text4, FocusBox::Text5}) {
        // The press fills Text4 and Text5, which would otherwise be empty and attempt no copy. It
        // leaves T_CODE and its selection alone, so that box can still be checked after the loop.
        form.cellMouseDown(CellArray::Label1, 3);
        form.gotFocus(box);
    }
    EXPECT_EQ(model.T_CODE.SelStart, 0);
    EXPECT_EQ(model.T_CODE.SelLength, static_cast<Long>(model.T_CODE.Text.size()));
    EXPECT_EQ(model.Text5.SelLength, static_cast<Long>(model.Text5.Text.size()));
    // A refused write still counts as an attempt.
    EXPECT_EQ(fakes.clipboard.writes, 3);
    EXPECT_EQ(fakes.clipboard.text, u"held by another program");

    fakes.clipboard.heldElsewhere = false;
    form.cellDblClick(CellArray::Label1, 0);
    form.gotFocus(FocusBox::T_CODE);
    EXPECT_EQ(fakes.clipboard.text, model.T_CODE.Text);
}

}  // namespace
}  // namespace window
