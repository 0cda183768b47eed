/*
 * Checks what a theme pass leaves in the window model, where NextTheme steps through the built-in
 * themes and CustomTheme builds one from Color1 and Color2. Both paint cells 0 to 16 of Label1,
 * write one line per cell into T_CODE and record the pass in painted.theme. The tests start from a
 * fresh WindowModel, call the passes directly and read the result back from the model.
 * ThemeCounter moves with NextTheme alone, so a custom theme can come between two presses without
 * disturbing the cycle.
 */
#include "palette/emitter.h"

#include <gtest/gtest.h>

#include <vector>

#include "colour/failure.h"
#include "colour/text_forms.h"
#include "palette/themes.h"

namespace palette {
namespace {

using colour::Colour;
using window::WindowModel;

// The number under which the custom theme is emitted: the one after the
// last built-in theme.
constexpr colour::Integer kCustomThemeNumber = kBuiltInThemeCount + 1;

// Splits at the carriage return that ends each line: "a\rb\r" gives a and b, and start finishes at
// 4, the size. Text after the last return is left out of the result and fails the check at the
// end. An empty string gives an empty list and passes.
std::vector<std::u16string> linesOf(const std::u16string& code) {
    std::vector<std::u16string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = code.find(u'\r', start)) != std::u16string::npos;
         start = end + 1) {
        lines.push_back(code.substr(start, end - start));
    }
    EXPECT_EQ(start, code.size()) << "text after the last line";
    return lines;
}

TEST(EmitTheme, ThemeOneCellsAndCode) {
    WindowModel m;
    NextTheme(m);
    EXPECT_EQ(m.ThemeCounter, 1);

    const window::Label& first = m.Label1[0];
    EXPECT_EQ(first.BackColor.get(), Colour::fromRgb(248, 246, 242));
    // The text colour is the complement of the background, channel by channel: 255 - 248 = 7, 255
    // - 246 = 9, 255 - 242 = 13.
    EXPECT_EQ(first.ForeColor.get(), Colour::fromRgb(7, 9, 13));
    EXPECT_EQ(first.Caption, u"颜色(0)\n\r&H00F2F6F8&\n\rRGB(248,246,242)");

    EXPECT_EQ(m.T_CODE.Text.find(u'\n'), std::u16string::npos);
    const auto lines = linesOf(m.T_CODE.Text);
    // Fatal, because lines[16] is read below.
    ASSERT_EQ(lines.size(), 17u);
    // Red sits in the low byte, so the hex form reads blue, green, red, and the decimal is 242 *
    // 65536 + 246 * 256 + 248 = 15922936.
    EXPECT_EQ(lines[0], u"qz颜色(0)=&H00F2F6F8&'qz颜色(0)=15922936'qz颜色(0)=RGB(248,246,242)");
    EXPECT_EQ(lines[16], u"qz颜色(16)=&H003EA8CC&'qz颜色(16)=4106444'qz颜色(16)=RGB(204,168,62)");
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Colour entry = m.ThemeColors[i];
        const std::u16string index = colour::decimalForm(static_cast<std::int64_t>(i));
        EXPECT_EQ(lines[i], u"qz颜色(" + index + u")=" + colour::literalForm(entry) + u"'qz颜色(" +
                                index + u")=" + colour::decimalForm(entry.value()) + u"'qz颜色(" +
                                index + u")=" + colour::callForm(entry));
        EXPECT_EQ(m.Label1[i].BackColor.get(), entry);
    }
}

TEST(EmitTheme, TouchesOnlyTheFirstSeventeenCellsAndTheCode) {
    WindowModel m;
    // Marks in the cell just past the theme, in the lower row and in a painted cell's tool tip
    // reveal a write outside the pass's share.
    m.Label1[17].Caption = u"kept";
    m.Label3[0].Caption = u"kept";
    m.Label1[3].ToolTipText = u"kept";
    CustomTheme(m);
    EXPECT_EQ(m.Label1[17].Caption, u"kept");
    EXPECT_EQ(m.Label1[17].BackColor.get(), colour::kWhite);
    EXPECT_EQ(m.Label3[0].Caption, u"kept");
    EXPECT_EQ(m.Label1[3].ToolTipText, u"kept");
    EXPECT_EQ(m.ThemeCounter, 0);
}

TEST(EmitTheme, CustomThemeFromBlackAndBlack) {
    WindowModel m;
    CustomTheme(m);
    for (const std::size_t i : {4u, 5u, 12u, 13u, 16u}) {
        EXPECT_EQ(m.Label1[i].BackColor.get(), colour::kBlack) << i;
        EXPECT_EQ(m.Label1[i].ForeColor.get(), colour::kWhite) << i;
        EXPECT_NE(m.Label1[i].Caption.find(u"&H00000000&\n\rRGB(0,0,0)"), std::u16string::npos);
    }
    for (const std::size_t i : {0u, 1u, 8u, 9u}) {
        EXPECT_EQ(m.Label1[i].BackColor.get(), Colour::fromRgb(180, 180, 180)) << i;
        EXPECT_EQ(m.Label1[i].ForeColor.get(), Colour::fromRgb(75, 75, 75)) << i;
    }
    EXPECT_EQ(linesOf(m.T_CODE.Text)[4], u"qz颜色(4)=&H00000000&'qz颜色(4)=0'qz颜色(4)=RGB(0,0,0)");
}

TEST(NextTheme, CyclesOneToNineAndACustomThemeDoesNotDisturbIt) {
    WindowModel m;
    std::vector<int> shown;
    for (int press = 0; press < 10; ++press) {
        NextTheme(m);
        shown.push_back(m.ThemeCounter);
        // Comes after the fifth press, so the sixth must still show theme 6.
        if (press == 4) {
            CustomTheme(m);
        }
    }
    EXPECT_EQ(shown, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 1}));
    // One press on a fresh window gives the text that the tenth press must repeat, with nothing
    // left over from the themes between.
    WindowModel themeOne;
    NextTheme(themeOne);
    EXPECT_EQ(m.T_CODE.Text, themeOne.T_CODE.Text);
}

TEST(EmitTheme, ARefusedEntryStopsThePassAtThatCell) {
    WindowModel m;
    NextTheme(m);  // cells 0..16 hold theme 1
    // A copy, not a reference, since the pass below writes to this cell.
    const window::Label cellFourBefore = m.Label1[4];
    m.Color2 = Colour(99999999);  // typed, not a colour: it reaches entries 4 and 5 unchanged
    try {
        CustomTheme(m);
        FAIL() << "the refused entry did not fail";
    } catch (const colour::Failure& failure) {
        EXPECT_EQ(failure.kind(), colour::FailureKind::InvalidPropertyValue);
    }
    // Theme 1 had put a caption here, so an empty one shows that the pass clears the caption
    // before the colour is refused.
    EXPECT_TRUE(m.Label1[4].Caption.empty());
    EXPECT_EQ(m.Label1[4].BackColor.get(), cellFourBefore.BackColor.get());
    EXPECT_EQ(m.Label1[4].ForeColor.get(), cellFourBefore.ForeColor.get());
    EXPECT_EQ(m.Label1[3].BackColor.get(), colour::LightenColor(Colour(99999999), 50));
    EXPECT_EQ(linesOf(m.T_CODE.Text).size(), 4u);
    EXPECT_EQ(m.Label1[5].Caption.substr(0, 5), u"颜色(5)");  // theme 1's caption, untouched
    EXPECT_EQ(m.painted.theme, (window::ThemePainted{kCustomThemeNumber, m.Color1, m.Color2, 4}))
        << "the cells before the refused one";
}

TEST(EmitTheme, RecordsTheThemeItsColoursAndTheCellsItPainted) {
    WindowModel m;
    const window::ShadesPainted shades = m.painted.shades;
    NextTheme(m);
    EXPECT_EQ(m.painted.theme, (window::ThemePainted{1, colour::kBlack, colour::kBlack, 17}));
    // Two different colours, so that a record with the pair swapped would not compare equal.
    m.Color1 = Colour(0x332211);
    m.Color2 = Colour(0x665544);
    CustomTheme(m);
    EXPECT_EQ(m.painted.theme, (window::ThemePainted{kCustomThemeNumber, m.Color1, m.Color2, 17}));
    EXPECT_EQ(m.painted.shades, shades) << "the swatches and the rest of the ramp stay";
}

}  // namespace
}  // namespace palette
