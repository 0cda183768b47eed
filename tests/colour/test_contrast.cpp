/*
 * Checks the WCAG contrast ratio with its pass levels, and the APCA contrast, from the numbers to
 * the text shown for them. Tables pair colours with expected values, and each row is followed
 * through calculation, text and, for the ratio, levels. Further tables feed the text functions
 * numbers directly, to reach roundings that colours hardly hit. The two measures differ in kind:
 * the ratio is the same in both directions, while APCA has a sign and depends on which colour is
 * the text.
 */
#include "colour/contrast.h"

#include <string>

#include <gtest/gtest.h>

namespace colour {
namespace {

constexpr Colour rgb(int red, int green, int blue) {
    return Colour::fromRgb(red, green, blue);
}

// Drops the upper half of each unit, which is harmless only because the figures shown are ASCII.
// It lets GoogleTest print them readably.
std::string narrow(const std::u16string& text) {
    return std::string(text.begin(), text.end());
}

// Ratios of each colour with white, worked by hand from the luminance
// formula; the rows sit on both sides of every threshold, where rounding to
// two places would have shown the level passed.
TEST(Contrast, RatiosAndLevelsAroundEachThreshold) {
    struct Case {
        const char* name;
        Colour colour;
        double ratio;  // exact to the digits written
        const char* shown;
        ContrastLevels levels;  // aaNormal, aaaNormal, aaLarge, aaaLarge, graphics
    };
    // The levels turn at three ratios: 3 for large AA and graphics, 4.5 for normal AA and large
    // AAA, 7 for normal AAA. Rounded, 2.999789 would read 3.00 beside a failed level, so 2.99 is
    // expected.
    const Case cases[] = {
        {"black", kBlack, 21.0, "21.00", {true, true, true, true, true}},
        {"white", kWhite, 1.0, "1.00", {false, false, false, false, false}},
        {"grey 767676", rgb(0x76, 0x76, 0x76), 4.542225, "4.54", {true, false, true, true, true}},
        {"just under 4.5", rgb(21, 138, 0), 4.499411, "4.49", {false, false, true, false, true}},
        {"just over 4.5", rgb(174, 48, 255), 4.500146, "4.50", {true, false, true, true, true}},
        {"just under 7", rgb(12, 96, 128), 6.998872, "6.99", {true, false, true, true, true}},
        {"just over 7", rgb(38, 51, 255), 7.000130, "7.00", {true, true, true, true, true}},
        {"just under 3", rgb(0, 153, 255), 2.999789, "2.99", {false, false, false, false, false}},
        {"just over 3", rgb(57, 171, 0), 3.000371, "3.00", {false, false, true, false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const double ratio = contrastRatio(c.colour, kWhite);
        EXPECT_NEAR(ratio, c.ratio, 1e-6);
        // The order of the colours must not matter, and the two results are compared exactly,
        // without a tolerance.
        EXPECT_EQ(contrastRatio(kWhite, c.colour), ratio);
        EXPECT_EQ(narrow(ratioText(ratio)), c.shown);
        EXPECT_EQ(contrastLevels(ratio), c.levels);
    }
}

TEST(Contrast, ShownFigureIsTruncated) {
    struct Case {
        double ratio;
        const char* shown;
    };
    // Truncation must still forgive floating-point error: 20.9999999999999 is 1e-13 short and
    // shows 21.00, while 4.4999999, 1e-7 short, stays 4.49. The tolerance has to lie between those
    // two.
    const Case cases[] = {
        {4.499, "4.49"},
        {4.4999999, "4.49"},
        {4.5, "4.50"},
        {6.999, "6.99"},
        {12.345, "12.34"},
        {1.0, "1.00"},
        {20.9999999999999, "21.00"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(narrow(ratioText(c.ratio)), c.shown) << c.ratio;
    }
    // Both ratios would reach their threshold if rounded to two places, 4.50 and 3.00, yet they
    // must fail.
    EXPECT_FALSE(contrastLevels(4.499).aaNormal);
    EXPECT_FALSE(contrastLevels(2.9999).graphics);
}

// The names people read, in the levels' order, split by outcome.
TEST(Contrast, LevelNamesByOutcome) {
    // An outcome that no level has gives an empty text. In the third row the failed level stands
    // between passed ones, because the levels' order is not that of their thresholds.
    const struct {
        ContrastLevels levels;
        const char16_t* passed;
        const char16_t* failed;
    } cases[] = {
        {{true, true, true, true, true}, u"正文 AA、正文 AAA、大字 AA、大字 AAA、图形与控件", u""},
        {{false, false, true, false, true}, u"大字 AA、图形与控件", u"正文 AA、正文 AAA、大字 AAA"},
        {{true, false, true, true, true}, u"正文 AA、大字 AA、大字 AAA、图形与控件", u"正文 AAA"},
        {{false, false, false, false, false},
         u"",
         u"正文 AA、正文 AAA、大字 AA、大字 AAA、图形与控件"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(levelNames(c.levels, LevelOutcome::Passed), c.passed);
        EXPECT_EQ(levelNames(c.levels, LevelOutcome::Failed), c.failed);
    }
}

TEST(Contrast, LuminanceEnds) {
    EXPECT_EQ(relativeLuminance(kBlack), 0.0);
    EXPECT_NEAR(relativeLuminance(kWhite), 1.0, 1e-12);
    // 10 lies on the straight part of the curve, 11 on the power part.
    EXPECT_NEAR(relativeLuminance(rgb(10, 10, 10)), 10 / 255.0 / 12.92, 1e-12);
    // Full green alone leaves just the green weight of the luminance formula, so a mix-up of the
    // channels shows here.
    EXPECT_NEAR(relativeLuminance(rgb(0, 255, 0)), 0.7152, 1e-12);
}

// Lc values the reference implementation documents for its examples.
TEST(Contrast, ApcaAgreesWithTheReferenceExamples) {
    struct Case {
        const char* name;
        Colour text, background;
        double lc;
        const char* shown;
    };
    // Dark text on a light background gives a positive value and light on dark a negative one.
    // Swapping the colours changes the size too: 63.06 becomes -68.54. The last two rows differ
    // too little and must give zero.
    const Case cases[] = {
        {"888 on fff", rgb(136, 136, 136), kWhite, 63.056469930209424, "63.1"},
        {"fff on 888", kWhite, rgb(136, 136, 136), -68.54146436644962, "-68.5"},
        {"000 on aaa", kBlack, rgb(170, 170, 170), 58.146262578561334, "58.1"},
        {"aaa on 000", rgb(170, 170, 170), kBlack, -56.24113336839742, "-56.2"},
        {"000 on fff", kBlack, kWhite, 106.04067321268862, "106.0"},
        {"fff on 000", kWhite, kBlack, -107.88473318309848, "-107.9"},
        {"nearly equal", rgb(0x12, 0x34, 0x56), rgb(0x12, 0x34, 0x57), 0.0, "0.0"},
        {"below the low clip", rgb(200, 200, 200), rgb(210, 210, 210), 0.0, "0.0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const double lc = apcaContrast(c.text, c.background);
        EXPECT_NEAR(lc, c.lc, 1e-9);
        EXPECT_EQ(narrow(apcaText(lc)), c.shown);
    }
}

TEST(Contrast, ApcaTextRoundsToOneDecimal) {
    struct Case {
        double lc;
        const char* shown;
    };
    // The value 7.25 is exact in binary, so it is a true tie and must go away from zero on both
    // sides. A small negative such as -0.04 must lose its minus sign, and 99.96 must carry into a
    // new digit.
    const Case cases[] = {
        {0.0, "0.0"}, {-0.04, "0.0"}, {7.25, "7.3"}, {-7.25, "-7.3"}, {99.96, "100.0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(narrow(apcaText(c.lc)), c.shown) << c.lc;
    }
}

}  // namespace
}  // namespace colour
