/*
 * Checks the pieces that CSS colour forms are written and read with, mostly by tables of cases. On
 * the writing side, numbers and exact fractions go through the fixed-decimal helpers into a
 * FormText, which is narrowed and compared with plain text. On the reading side, argument text is
 * split into tokens, and the list is flattened to a short string of kinds for comparison. Single
 * tokens are then turned into hue degrees or scaled numbers.
 */
#include "colour/form_parts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace colour {
namespace {

// Cuts each UTF-16 unit to one char, so it is faithful for ASCII only, which is what these tests
// pass.
std::string narrow(std::u16string_view text) {
    return std::string(text.begin(), text.end());
}

// A value exactly halfway between two written values goes to the even one;
// one the double holds a little above or below a half goes its way.
TEST(FormParts, FixedDecimalsRoundHalvesToEvenAndDropTrailingZeros) {
    // Besides halves, the rows cover a carry (359.9996 at 3 decimals gives 360) and a small
    // negative that rounds to zero and must lose its sign.
    const struct {
        double value;
        int decimals;
        const char* text;
    } cases[] = {
        {62.5, 2, "62.5"},
        {65.49019, 2, "65.49"},
        {0.125, 2, "0.12"},
        {0.375, 2, "0.38"},
        {-0.125, 2, "-0.12"},
        {-0.004, 2, "0"},
        {0.0, 5, "0"},
        {207.0, 2, "207"},
        {359.9996, 3, "360"},
        {0.588, 5, "0.588"},
        {1.23456789, 5, "1.23457"},
        {255.0, 0, "255"},
        {254.5, 0, "254"},
        {255.5, 0, "256"},
        {-32.8349, 2, "-32.83"},
        // Doubles a little off a half whose product with 100 is a half:
        // 0.015 is held below it, 0.025 above it, 0.045 below it.
        {0.015, 2, "0.01"},
        {0.025, 2, "0.03"},
        {0.045, 2, "0.04"},
    };
    for (const auto& c : cases) {
        FormText out;
        appendFixed(out, c.value, c.decimals);
        EXPECT_EQ(narrow(out), c.text) << c.value << " to " << c.decimals;
    }
    EXPECT_EQ(
        narrow(functionText(u"hsl", {fixed(207.27, 2), fixed(44, 2, true), fixed(49.02, 2, true)})),
        "hsl(207.27 44% 49.02%)");
    // Exact fractions: 250.625 and 103.125 are halves, 1/3 is not.
    const struct {
        // 825/8 is 103.125 and goes down to 103.12, as 2 is even; 207/8 is 25.875 and goes up to
        // 25.88.
        std::int64_t numerator, denominator;
        const char* text;
    } fractions[] = {{2005, 8, "250.62"}, {825, 8, "103.12"}, {207, 8, "25.88"}, {1, 3, "0.33"}};
    for (const auto& f : fractions) {
        FormText out;
        appendFixed(out, fixedFraction(f.numerator, f.denominator, 2));
        EXPECT_EQ(narrow(out), f.text) << f.numerator << "/" << f.denominator;
    }
}

// Gives one character per token, so "207.27deg, 44%, 49.02%" becomes "d,%,%"; the keyword none is
// '0', whereas a number is 'n'.
std::string kinds(const CssTokenList& list) {
    std::string out;
    for (const CssToken& token : list) {
        switch (token.kind) {
            case CssToken::Kind::Number:
                out += 'n';
                break;
            case CssToken::Kind::Percentage:
                out += '%';
                break;
            case CssToken::Kind::Dimension:
                out += 'd';
                break;
            case CssToken::Kind::None:
                out += '0';
                break;
            case CssToken::Kind::Comma:
                out += ',';
                break;
            case CssToken::Kind::Slash:
                out += '/';
                break;
        }
    }
    return out;
}

TEST(FormParts, CssTokensSplitAsAStyleSheetDoes) {
    const struct {
        const char16_t* arguments;
        const char* kinds;  // nullptr: refused
    } cases[] = {
        {u"70 130 180", "nnn"},
        {u"  0.5\t+.25e1\n-3 ", "nnn"},
        {u"207.27deg, 44%, 49.02%", "d,%,%"},
        {u"50 none 0 / 1", "n0n/n"},
        {u"0.5turn 10% 20% / 100%", "d%%/%"},
        {u"NONE 1e3 2E-2", "0nn"},
        {u"1 2 3 4 5 6 7", "nnnnnnn"},
        {u"1 2 3 4 5 6 7 8", nullptr},  // more than a colour function takes
        {u"1 red 3", nullptr},
        {u"1 . 3", nullptr},
        {u"calc(1) 2 3", nullptr},
    };
    for (const auto& c : cases) {
        const std::optional<CssTokenList> list = cssTokens(c.arguments);
        // Must stop the test on a mismatch: the comparison below would otherwise read a null
        // kinds.
        ASSERT_EQ(list.has_value(), c.kinds != nullptr) << narrow(c.arguments);
        if (list) {
            EXPECT_EQ(kinds(*list), c.kinds) << narrow(c.arguments);
        }
    }
    const CssTokenList list = *cssTokens(u"0.25turn 50% 200grad");
    EXPECT_DOUBLE_EQ(*hueDegrees(list[0]), 90.0);
    // The second argument is what 100% stands for, so 50% of 0.4 is 0.2.
    EXPECT_DOUBLE_EQ(*cssScalar(list[1], 0.4), 0.2);
    // A full circle is 400grad, so 200grad is 180 degrees.
    EXPECT_DOUBLE_EQ(*hueDegrees(list[2]), 180.0);
    EXPECT_FALSE(cssScalar(list[0], 100.0)) << "an angle is no scalar";
    EXPECT_FALSE(hueDegrees(list[1])) << "a percentage is no hue";
}

}  // namespace
}  // namespace colour
