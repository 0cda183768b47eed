/*
 * Checks the palette that BuildPalette derives from one colour: the two previews, the channel
 * readout and sliders, the swatches, the two-row ramp and the code text. The tests run it on a
 * window with live handlers, because writing a slider whose value changes starts another pass
 * inside the first. The outer pass must still decide what the window shows in the end. Expected
 * colours come either from worked numbers or from the colour functions applied to the same inputs,
 * and the later tests cover the painted record and the nested passes.
 */
#include "palette/shades.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "colour/colour.h"
#include "colour/text_forms.h"
#include "tests/support/handled_window.h"

namespace palette {
namespace {

using colour::Colour;
using window::WindowModel;

// A window with its handlers installed, so that the slider writes of a pass
// re-enter the generator exactly as they do in the program.
struct Window : testing_support::HandledWindow {
    // Calls the generator directly, past the form, so a test can choose prefixes that differ from
    // those in the window's text boxes. The window's own fakes answer for system colours.
    void build(std::int32_t colour, const std::u16string& first, const std::u16string& second) {
        BuildPalette(model, fakes.systemColours, Colour(colour), first, second);
    }
};

constexpr std::int32_t kGrey = 8421504;  // RGB(128,128,128)

TEST(BuildPalette, GreyWorkedExample) {
    Window w;
    w.build(kGrey, u"HCol", u"FCol");
    const WindowModel& m = w.model;

    EXPECT_EQ(m.Label2[0].Caption, u"Tarnvik\n\rLong=8421504\n\r#808080\n\rRGB(128,128,128)");
    // The second preview is the complement: 255 - 128 = 127 in each channel, and 127 * 65793 =
    // 8355711.
    EXPECT_EQ(m.Label2[1].BackColor.get().value(), 8355711);
    EXPECT_EQ(m.Label2[1].Caption, u"Selvane\n\rLong=8355711\n\r#7F7F7F\n\rRGB(127,127,127)");

    // Cell i of the upper row shifts the colour by 242 - 10 * i. Cell 24 gets +2, so 128 becomes
    // 130, and cell 25 gets -8, which gives 120. The lower row holds the complements, 125 and 135.
    EXPECT_EQ(m.Label1[24].BackColor.get().value(), 8553090);
    EXPECT_EQ(m.Label3[24].BackColor.get().value(), 8224125);
    EXPECT_EQ(m.Label1[25].BackColor.get().value(), 7895160);
    EXPECT_EQ(m.Label3[25].BackColor.get().value(), 8882055);
    EXPECT_EQ(m.Label1[36].ToolTipText, u"36=657930\n#0A0A0A\nRGB(10,10,10)");
    EXPECT_EQ(m.Label3[36].ToolTipText, u"36=16119285\n#F5F5F5\nRGB(245,245,245)");
    EXPECT_EQ(m.Label1[37].BackColor.get(), colour::kBlack);  // the ramp turns back at -128
    // The shift here is 242 - 590 = -348. 128 - 348 = -220 lies below zero and comes back as 220.
    EXPECT_EQ(m.Label1[59].BackColor.get(), Colour::fromRgb(220, 220, 220));

    // The first prefix's lines climb in steps of 10 up to 255 and end in two carriage returns. The
    // second prefix's lines go down in steps of 10 and end in one.
    EXPECT_EQ(m.T_CODE.Text,
              u"HCol1=RGB(215,215,215)\r\rHCol2=RGB(225,225,225)\r\rHCol3=RGB(235,235,235)\r\r"
              u"HCol4=RGB(245,245,245)\r\rHCol5=RGB(255,255,255)\r\r"
              u"FCol1=RGB(75,75,75)\rFCol2=RGB(65,65,65)\rFCol3=RGB(55,55,55)\r"
              u"FCol4=RGB(45,45,45)\rFCol5=RGB(35,35,35)\r");
}

TEST(BuildPalette, WritesPreviewsReadoutAndSliders) {
    Window w;
    const Colour colour = Colour::fromRgb(100, 150, 200);
    w.build(colour.value(), u"HCol", u"FCol");
    const WindowModel& m = w.model;

    EXPECT_EQ(m.Label2[0].BackColor.get(), colour);
    // 3631515 is RGB(155,105,55), the complement of RGB(100,150,200). The two previews swap
    // background and text colour.
    EXPECT_EQ(m.Label2[0].ForeColor.get().value(), 3631515);
    EXPECT_EQ(m.Label2[1].BackColor.get().value(), 3631515);
    EXPECT_EQ(m.Label2[1].ForeColor.get(), colour);
    EXPECT_EQ(m.lbRGB[0].BackColor.get(), Colour::fromRgb(100, 0, 0));
    EXPECT_EQ(m.lbRGB[1].BackColor.get(), Colour::fromRgb(0, 150, 0));
    EXPECT_EQ(m.lbRGB[2].BackColor.get(), Colour::fromRgb(0, 0, 200));
    EXPECT_EQ(m.lbRGB[3].Caption, u"100");
    EXPECT_EQ(m.lbRGB[4].Caption, u"150");
    EXPECT_EQ(m.lbRGB[5].Caption, u"200");
    EXPECT_EQ(m.scColor[0].Value.get(), 100);
    EXPECT_EQ(m.scColor[1].Value.get(), 150);
    EXPECT_EQ(m.scColor[2].Value.get(), 200);
    for (int i = 0; i < window::kRampCells; ++i) {
        const auto& upper = m.Label1[static_cast<std::size_t>(i)];
        const auto& lower = m.Label3[static_cast<std::size_t>(i)];
        // Fatal checks, so a wrong ramp stops at its first bad cell instead of reporting the same
        // error for the cells after it.
        ASSERT_EQ(upper.BackColor.get(), colour::LightenColor(colour, 242 - 10 * i)) << i;
        ASSERT_EQ(lower.BackColor.get(), upper.ForeColor.get()) << i;
        ASSERT_EQ(lower.ForeColor.get(), upper.BackColor.get()) << i;
        ASSERT_EQ(upper.Caption, colour::decimalForm(i));
        ASSERT_EQ(lower.Caption, colour::decimalForm(i));
    }
}

TEST(BuildPalette, SwatchesFollowTheirSourcesAndTheDepth) {
    Window w;
    const Colour colour = Colour::fromRgb(100, 150, 200);
    w.build(colour.value(), u"HCol", u"FCol");
    // A reference into the model, so the checks after the second build read the new swatches.
    const auto& swatch = w.model.Label2;

    const Colour two = colour::qz改变颜色(colour, 48);
    const Colour six = colour::qz改变颜色(two, -32);
    EXPECT_EQ(swatch[2].BackColor.get(), two);
    EXPECT_EQ(swatch[4].BackColor.get(), colour::qz改变颜色(two, -84));
    EXPECT_EQ(swatch[6].BackColor.get(), six);
    EXPECT_EQ(swatch[9].BackColor.get(), colour::qz改变颜色(six, -22));
    EXPECT_EQ(swatch[12].BackColor.get(), colour::qz改变颜色(six, 5));
    EXPECT_EQ(swatch[14].BackColor.get(), six);  // same source and shift as swatch 6
    EXPECT_EQ(swatch[19].BackColor.get(), colour::qz改变颜色(two, 10));
    EXPECT_EQ(swatch[20].BackColor.get(), two);  // depth 0 shifts by nothing
    for (int k = 2; k <= 20; ++k) {
        EXPECT_EQ(swatch[static_cast<std::size_t>(k)].Caption, colour::decimalForm(k));
    }

    // Swatch 20 is the one that depends on the depth, and it takes it negated: 37 shifts swatch 2
    // by -37.
    w.model.ShadeDepth = 37;
    w.build(colour.value(), u"HCol", u"FCol");
    EXPECT_EQ(swatch[20].BackColor.get(), colour::qz改变颜色(two, -37));
}

// The whole swatch table as designed: each swatch shifts its source, as
// painted earlier in the same pass, by its own offset; swatch 2 shifts the
// colour itself and swatch 20 shifts swatch 2 by the negated depth.
TEST(BuildPalette, EverySwatchShiftsItsSourceByItsOffset) {
    constexpr std::size_t kTheColour = 0;  // swatch 2's source, the colour as passed
    struct Swatch {
        std::size_t number;
        std::size_t source;
        colour::Long offset;
    };
    // Swatches 2 to 19 have fixed offsets. Sources come before the swatches that use them, as 7 to
    // 12 need 6 and 6 needs 2. Swatch 20 is checked apart because its offset is the depth.
    constexpr Swatch kTable[] = {
        {2, kTheColour, +48}, {3, 2, -24},  {4, 2, -84},  {5, 2, -72},  {6, 2, -32},  {7, 6, -32},
        {8, 6, -24},          {9, 6, -22},  {10, 6, +16}, {11, 6, +10}, {12, 6, +5},  {13, 2, -36},
        {14, 2, -32},         {15, 2, -48}, {16, 2, -10}, {17, 2, -5},  {18, 2, +16}, {19, 2, +10},
    };
    // The second colour puts one channel near each end of the range and one in the middle. With
    // three depths this makes six passes, each on a fresh window.
    for (const Colour colour : {Colour::fromRgb(100, 150, 200), Colour::fromRgb(250, 3, 129)}) {
        for (const std::int16_t depth : {0, 37, 255}) {
            Window w;
            w.model.ShadeDepth = depth;
            w.build(colour.value(), u"HCol", u"FCol");
            const auto& swatch = w.model.Label2;
            // Reads the source as the window shows it rather than working it out again, so a wrong
            // swatch 2 is reported once and not again for each swatch built on it.
            const auto painted = [&](std::size_t k) {
                return k == kTheColour ? colour : swatch[k].BackColor.get();
            };
            const std::string where = "colour " + std::to_string(colour.value()) + ", depth " +
                                      std::to_string(depth) + ", swatch ";
            for (const Swatch& s : kTable) {
                EXPECT_EQ(swatch[s.number].BackColor.get(),
                          colour::qz改变颜色(painted(s.source), s.offset))
                    << where << s.number;
            }
            EXPECT_EQ(swatch[20].BackColor.get(), colour::qz改变颜色(painted(2), -depth))
                << where << 20;
        }
    }
}

TEST(BuildPalette, SwatchBaseResolvesASystemColour) {
    Window w;
    // Entry 15 is the button face in the system colour table, the one that kButtonFace refers to.
    w.fakes.systemColours.table[15] = Colour(0x102030);
    // Only the swatch base is resolved; a system colour never reaches the
    // generator from the window, so this exercises the resolution alone.
    palette::BuildPalette(w.model, w.fakes.systemColours, colour::kButtonFace, u"", u"");
    EXPECT_EQ(w.model.Label2[2].BackColor.get(), colour::qz改变颜色(Colour(0x102030), 48));
}

// The record names the depth that swatch 20 was built with, and a pass over
// a theme leaves no theme shown.
TEST(BuildPalette, RecordsItsColourAndDepthOverATheme) {
    Window w;
    // Puts a theme up first, so the empty theme in the record must come from the pass and not from
    // a fresh window.
    w.form.command2Click();
    w.model.ShadeDepth = 40;
    w.build(kGrey, u"HCol", u"FCol");
    EXPECT_EQ(w.model.painted, (window::Painted{{Colour(kGrey), 40}, std::nullopt}));
}

TEST(BuildPalette, EmptyPrefixesStartLinesWithTheNumber) {
    Window w;
    w.build(kGrey, u"", u"");
    const std::u16string start = u"1=RGB(215,215,215)\r\r2=RGB(225,225,225)\r\r";
    EXPECT_EQ(w.model.T_CODE.Text.substr(0, start.size()), start);
    // The return before the 1 ends the line above, which shows that nothing stands before the
    // number in the second series either.
    EXPECT_NE(w.model.T_CODE.Text.find(u"\r1=RGB(75,75,75)\r"), std::u16string::npos);
}

TEST(BuildPalette, NestedPassesRunRedGreenBlueAndLeaveTheOuterResult) {
    Window reentered;
    std::vector<int> nested;
    for (int i = 0; i < 3; ++i) {
        // Notes which slider changed, then hands on to the form's handler so that the nested pass
        // really runs.
        reentered.model.scColor[static_cast<std::size_t>(i)].Value.onChange([&, i] {
            nested.push_back(i);
            reentered.form.scColorChange(i);
        });
    }
    reentered.model.Text2.Text = u"Nested";  // the prefixes the nested passes use
    reentered.build(0x3C5A78, u"Outer", u"Call");
    // The sliders start at 0 and the colour is red 120, green 90, blue 60, so each write is a
    // change. Exactly three entries also means that a nested pass, finding the sliders where it
    // wants them, starts no further one.
    EXPECT_EQ(nested, (std::vector<int>{0, 1, 2}));

    // The same call with the sliders already at the colour runs no nested pass.
    Window settled;
    settled.model.scColor[0].Value.setByUser(0x78);
    settled.model.scColor[1].Value.setByUser(0x5A);
    settled.model.scColor[2].Value.setByUser(0x3C);
    // The same text as in the other window, or the comparison of the whole models would fail on
    // this input box alone.
    settled.model.Text2.Text = u"Nested";
    settled.build(0x3C5A78, u"Outer", u"Call");

    EXPECT_TRUE(reentered.model == settled.model);
    // What the window is said to show is the outer call's colour.
    EXPECT_EQ(reentered.model.painted, (window::Painted{{Colour(0x3C5A78), 0}, std::nullopt}));
    // The outer prefix at the start shows that the code text is written after the nested passes,
    // which would have left "Nested" here.
    EXPECT_EQ(reentered.model.T_CODE.Text.substr(0, 5), u"Outer");
    EXPECT_NE(reentered.model.T_CODE.Text.find(u"Call1=RGB("), std::u16string::npos);
}

TEST(BuildPalette, AChannelThatIsAlreadyThereRaisesNoPass) {
    Window w;
    // Set before the recording handlers are attached, so this change is not counted among the
    // nested passes.
    w.model.scColor[1].Value.setByUser(128);
    std::vector<int> nested;
    for (int i = 0; i < 3; ++i) {
        w.model.scColor[static_cast<std::size_t>(i)].Value.onChange([&, i] {
            nested.push_back(i);
            w.form.scColorChange(i);
        });
    }
    w.build(Colour::fromRgb(10, 128, 0).value(), u"HCol", u"FCol");
    EXPECT_EQ(nested, (std::vector<int>{0}));  // green stands at 128, blue at 0
}

}  // namespace
}  // namespace palette
