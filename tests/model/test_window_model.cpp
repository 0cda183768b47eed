/*
 * Pins down the model on its own, without handlers: the values a new window starts with, and the
 * two property types that guard what is written to them. A colour property and a scroll value both
 * check before they store, so a refused write throws and leaves the old value. A scroll value also
 * calls its handler from inside set, which is what lets a palette pass re-enter the generator.
 */
#include "model/window_model.h"

#include <gtest/gtest.h>

#include <vector>

#include "colour/failure.h"

namespace window {
namespace {

using colour::Colour;
using colour::Failure;
using colour::FailureKind;

TEST(WindowModel, StartsWithTheDesignedValues) {
    const WindowModel m;
    EXPECT_EQ(m.Form4.Caption, u"Form1");
    EXPECT_EQ(m.Form4.BackColor.get().value(), 0xE0E0E0);
    for (const auto* cells : {&m.Label1, &m.Label3}) {
        for (const Label& cell : *cells) {
            ASSERT_EQ(cell.BackColor.get(), colour::kWhite);
            ASSERT_EQ(cell.ForeColor.get(), colour::kWindowText);
            ASSERT_TRUE(cell.Caption.empty());
            ASSERT_TRUE(cell.ToolTipText.empty());
        }
    }
    EXPECT_TRUE(m.Label2[0].Caption.empty());
    EXPECT_TRUE(m.Label2[1].Caption.empty());
    EXPECT_EQ(m.Label2[2].Caption, u"2");
    EXPECT_EQ(m.Label2[20].Caption, u"20");
    EXPECT_EQ(m.Label4.BackColor.get().value(), -2147483643);  // &H80000005 reads back negative
    // The designed readout says 1 while the slider and the depth are 0; it follows the slider from
    // the first H1 event on.
    EXPECT_EQ(m.Label5.Caption, u"1");
    EXPECT_EQ(m.H1.Value.get(), 0);
    EXPECT_EQ(m.ShadeDepth, 0);
    EXPECT_EQ(m.lbRGB[0].BackColor.get().value(), 0x0000FF);
    EXPECT_EQ(m.lbRGB[2].BackColor.get().value(), 0xFF0000);
    EXPECT_EQ(m.lbRGB[1].Caption, u"G");
    EXPECT_EQ(m.lbRGB[4].Caption, u"255");
    EXPECT_EQ(m.Text1[0].Text, u"颜色1");
    EXPECT_EQ(m.Text1[1].Text, u"颜色2");
    EXPECT_EQ(m.Text2.Text, u"HCol");
    EXPECT_EQ(m.Text3.Text, u"FCol");
    EXPECT_TRUE(m.Text4.Text.empty() && m.Text5.Text.empty() && m.Text6.Text.empty());
    EXPECT_EQ(m.T_CODE.Text, u"颜色处理结果");
    EXPECT_EQ((std::vector<bool>{m.Option1[0].Value, m.Option1[1].Value, m.Option1[2].Value,
                                 m.Option1[3].Value}),
              (std::vector<bool>{false, false, true, false}));
    for (const Colour entry : m.ThemeColors) {
        EXPECT_EQ(entry, colour::kBlack);
    }
    EXPECT_EQ(m.Color1, colour::kBlack);
    EXPECT_EQ(m.ThemeCounter, 0);
    EXPECT_EQ(m.PickCount, 0);
}

TEST(ColourProperty, RefusesWhatNoControlCanShowAndKeepsItsValue) {
    Label label;
    label.BackColor.set(Colour(0x123456));
    // One past the largest RGB value, the largest positive number, all bits set, and a
    // system-colour flag with an index that does not fit in a byte.
    for (const std::int32_t refused :
         {0x1000000, 0x7FFFFFFF, -1, static_cast<std::int32_t>(0x80000100u)}) {
        try {
            label.BackColor.set(Colour(refused));
            ADD_FAILURE() << refused << " was accepted";
        } catch (const Failure& failure) {
            EXPECT_EQ(failure.kind(), FailureKind::InvalidPropertyValue);
        }
        EXPECT_EQ(label.BackColor.get().value(), 0x123456);
    }
    label.ForeColor.set(colour::kButtonFace);  // a system colour is a colour
    EXPECT_EQ(label.ForeColor.get(), colour::kButtonFace);
}

TEST(ScrollValue, AWriteThatMovesTheBarRaisesChangeInsideTheWrite) {
    WindowModel m;
    std::vector<int> seen;
    m.scColor[1].Value.onChange([&] { seen.push_back(m.scColor[1].Value.get()); });

    m.scColor[1].Value.setByUser(200);
    m.scColor[1].Value.set(200);
    EXPECT_TRUE(seen.empty()) << "the same value raises nothing";

    // Moved off 200 first, since only a real change raises the handler. The handler reads the
    // property and gets 200, not 199, so the value is stored before the call.
    m.scColor[1].Value.setByUser(199);
    m.scColor[1].Value.set(200);
    EXPECT_EQ(seen, std::vector<int>{200}) << "the handler sees the new value, once";

    // 256 and -1 lie just outside the range; neither moves the bar or calls the handler.
    EXPECT_THROW(m.scColor[1].Value.set(256), Failure);
    EXPECT_THROW(m.scColor[1].Value.set(-1), Failure);
    EXPECT_EQ(m.scColor[1].Value.get(), 200);
    EXPECT_EQ(seen.size(), 1u);
}

}  // namespace
}  // namespace window
