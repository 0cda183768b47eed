/*
 * Checks how ReadInputColors turns the texts of two boxes into Color1 and Color2 under the
 * selected notation. Tests select a notation, fill the boxes, call read and compare the stored
 * numbers. Red is the lowest byte of such a number, then green, then blue, so 255,128,0 is 255 +
 * 128 * 256 = 33023. A result above white, 16777215, or beyond 32 bits leaves the earlier colour
 * in place, while small negative results are stored as they are.
 */
#include "handlers/input_colours.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "colour/forms.h"
#include "tests/support/handled_window.h"

namespace window {
namespace {

using colour::Colour;

using colour::kHtmlNotation;
using colour::kLongNotation;
using colour::kRgbNotation;
using colour::kVbNotation;

// The colour a box's reading leaves behind; nothing when it keeps the value
// it had before.
using Stored = std::optional<std::int32_t>;
constexpr Stored kUnchanged = std::nullopt;

// 1193046 in decimal, a value that no row of the tables expects, so a colour that was kept cannot
// be mistaken for one that was read.
constexpr Colour kBefore{0x123456};

// Names the notation in failure messages, or gives "none" for the rows in which no option is set.
std::string caption(std::optional<std::size_t> notation) {
    return notation ? testing::PrintToString(colour::notation(*notation).name) : "none";
}

struct ReadInputColorsTest : ::testing::Test {
    WindowModel model;

    // Selects one notation, or none at all.
    void select(std::optional<std::size_t> notation) {
        testing_support::selectNotation(model, notation);
    }
    // The first box feeds Color1 and the second Color2.
    void read() { ReadInputColors(model, model.Text1[0], model.Text1[1]); }
};

// Each text is typed into both boxes, so that both statements are checked.
TEST_F(ReadInputColorsTest, TypedTextsPerNotation) {
    struct Case {
        std::optional<std::size_t> notation;
        std::u16string text;
        Stored expected;
    };
    // Some rows worked out: #ABC reads as the pairs AB and C, so 171 + 12 * 256 = 3243. A fourth
    // HTML pair counts 16777216 times its value, so 80 gives 2147483648, one more than 32 signed
    // bits hold, and 7F with white below it gives 2147483647, which fits but is above white.
    // Halves round to the even neighbour: 3.5 to 4, but 2.5 to 2. RGB parts are not limited to
    // 255, so 300,0,0 stays 300.
    const Case cases[] = {
        {kLongNotation, u"16744448", 16744448},
        {kLongNotation, u"  42abc", 42},
        {kLongNotation, u"3.5", 4},
        {kLongNotation, u"abc", 0},
        {kLongNotation, u"-5", -5},
        {kLongNotation, u"&HFF", 255},
        {kLongNotation, u"16777215", 16777215},
        {kLongNotation, u"99999999999", kUnchanged},  // beyond 32 bits
        {kLongNotation, u"1e400", 0},                 // beyond a double: nothing read
        {kLongNotation, u"99999999", kUnchanged},     // above white
        {kLongNotation, u"16777216", kUnchanged},
        {kHtmlNotation, u"#FF8000", 33023},
        {kHtmlNotation, u"ff8000", 33023},
        {kHtmlNotation, u"#ABC", 3243},
        {kHtmlNotation, u"#", 0},
        {kHtmlNotation, u"#GG0000", 0},
        {kHtmlNotation, u"#00000080", kUnchanged},  // beyond 32 bits
        {kHtmlNotation, u"#FFFFFF7F", kUnchanged},  // above white
        {kRgbNotation, u"255,128,0", 33023},
        {kRgbNotation, u" 255 , 128 , 0 ", 33023},
        {kRgbNotation, u"RGB(255,128,0)", 33023},
        {kRgbNotation, u"", 0},
        {kRgbNotation, u"300,0,0", 300},
        {kRgbNotation, u"1.5,0,0", 2},
        {kRgbNotation, u"2.5,0,0", 2},
        {kRgbNotation, u"-1,0,0", -1},
        {kRgbNotation, u"0,0,0,0,1", -1},
        {kRgbNotation, u"0,0,0,1", kUnchanged},  // above white
        {kVbNotation, u"&H00FF8000&", 16744448},
        {kVbNotation, u"&hff8000", 16744448},
        {kVbNotation, u"&H00GG8000&", 32768},
        {kVbNotation, u"&H0FF8000&", 0},
        {kVbNotation, u"FF8000", -1},
        {kVbNotation, u"", -1},
        {std::nullopt, u"16744448", 16744448},  // no option: read as LONG
        {std::nullopt, u"255,128,0", 255},
    };
    for (const Case& c : cases) {
        select(c.notation);
        // Set again for each row, since a row that expects no change would otherwise find the
        // colour of the row before.
        model.Color1 = kBefore;
        model.Color2 = kBefore;
        model.Text1[0].Text = c.text;
        model.Text1[1].Text = c.text;
        read();
        // A row without an expected colour must leave the starting one, so both kinds of row share
        // the same comparison.
        const std::int32_t expected = c.expected.value_or(kBefore.value());
        EXPECT_EQ(model.Color1.value(), expected)
            << caption(c.notation) << " " << testing::PrintToString(c.text);
        EXPECT_EQ(model.Color2.value(), expected)
            << caption(c.notation) << " " << testing::PrintToString(c.text);
        EXPECT_EQ(model.Text1[0].Text, c.text);  // the box keeps its text
    }
}

// The texts are the ones a new model starts with; nothing is typed here. Under HTML their last
// digits give 1 * 256 = 256 and 2 * 256 = 512.
TEST_F(ReadInputColorsTest, InitialTextsUnderEachNotation) {
    struct Case {
        std::size_t notation;
        std::int32_t colour1, colour2;
    };
    const Case cases[] = {
        {kLongNotation, 0, 0},
        {kHtmlNotation, 256, 512},  // the final digit is taken as the green pair
        {kRgbNotation, 0, 0},
        {kVbNotation, -1, -1},
    };
    for (const Case& c : cases) {
        select(c.notation);
        read();
        EXPECT_EQ(model.Color1.value(), c.colour1) << c.notation;
        EXPECT_EQ(model.Color2.value(), c.colour2) << c.notation;
        EXPECT_EQ(model.Text1[0].Text, u"颜色1");
        EXPECT_EQ(model.Text1[1].Text, u"颜色2");
    }
}

// Fails the first box, then the second, to show that neither stops the other from being read.
TEST_F(ReadInputColorsTest, AFailingBoxLeavesTheOtherToBeRead) {
    select(kLongNotation);
    model.Color1 = kBefore;
    model.Color2 = kBefore;
    model.Text1[0].Text = u"99999999999";
    model.Text1[1].Text = u"255";
    read();
    EXPECT_EQ(model.Color1, kBefore);
    EXPECT_EQ(model.Color2.value(), 255);

    // The colours are not reset here: 1e10 is beyond 32 bits, so Color2 must still hold the 255
    // from the first reading.
    model.Text1[0].Text = u"65280";
    model.Text1[1].Text = u"1e10";
    read();
    EXPECT_EQ(model.Color1.value(), 65280);
    EXPECT_EQ(model.Color2.value(), 255);
}

TEST_F(ReadInputColorsTest, TheFirstSetOptionChoosesTheNotation) {
    select(kVbNotation);
    // Set after select, so that two options are on at once. Read as HTML, FF is the red pair, 255.
    // In &HFF the first pair has no valid digits and gives 0, and FF becomes green: 255 * 256 =
    // 65280.
    model.Option1[kHtmlNotation].Value = true;
    model.Text1[0].Text = u"FF";
    model.Text1[1].Text = u"&HFF";
    read();
    EXPECT_EQ(model.Color1.value(), 255);    // VB would give -1
    EXPECT_EQ(model.Color2.value(), 65280);  // VB would give 0
}

}  // namespace
}  // namespace window
