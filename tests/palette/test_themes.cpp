/*
 * Checks how a theme number fills the 17 entries of a window model's ThemeColors. The tests sort
 * the numbers into two kinds: built-in rows, whose colours are fixed, and other numbers, which
 * derive the set from the two colours passed in. Each test calls the function on local models and
 * compares entries with literals, with LightenColor results or with a second model. The last test
 * reuses a model across both kinds to show that nothing carries over.
 */
#include "palette/themes.h"

#include <gtest/gtest.h>

namespace palette {
namespace {

using colour::Colour;
using window::WindowModel;

constexpr Colour kTeal = Colour::fromRgb(20, 120, 140);
constexpr Colour kPlum = Colour::fromRgb(90, 30, 80);

// Entries 0 to 15 hold equal neighbours: (0,1), (2,3) up to (14,15). Entry 16 has no partner, so
// the loop ends at k = 14.
void expectPairs(const WindowModel& m, colour::Integer theme) {
    for (std::size_t k = 0; k < 16; k += 2) {
        EXPECT_EQ(m.ThemeColors[k], m.ThemeColors[k + 1]) << "theme " << theme << " pair " << k;
    }
}

TEST(Themes, BuiltInRowsIgnoreTheColours) {
    struct Case {
        colour::Integer theme;
        std::size_t entry;
        Colour expected;
    };
    // Only the first element names Case, which is enough to deduce the list's type; the plain
    // braces after it convert to that type.
    for (const Case c : {Case{1, 0, Colour(15922936)},
                         {1, 1, Colour(15922936)},
                         {1, 16, Colour(4106444)},
                         {1, 12, Colour::fromRgb(203, 166, 57)},
                         {5, 10, Colour::fromRgb(142, 133, 239)},
                         {8, 16, Colour(13863703)},
                         {9, 16, Colour(12368060)},
                         {9, 0, Colour::fromRgb(231, 243, 232)}}) {
        // The same theme is applied with black and with teal and plum; equal arrays show that the
        // colours have no effect on a built-in row.
        WindowModel withBlack;
        WindowModel withColours;
        QZ选择风格(withBlack, c.theme, colour::kBlack, colour::kBlack);
        QZ选择风格(withColours, c.theme, kTeal, kPlum);
        EXPECT_EQ(withBlack.ThemeColors[c.entry], c.expected) << "theme " << c.theme;
        EXPECT_EQ(withColours.ThemeColors, withBlack.ThemeColors) << "theme " << c.theme;
        expectPairs(withBlack, c.theme);
    }
}

TEST(Themes, EveryOtherNumberDerivesTheSet) {
    // 0 and 10 lie just outside the rows 1 and 9 tested above; -32768 and 32767 are the 16-bit
    // limits.
    for (const colour::Integer theme : {0, -1, -32768, 10, 11, 32767}) {
        WindowModel m;
        QZ选择风格(m, theme, colour::kBlack, colour::kBlack);
        // From black, the lightening amount shows directly as the channel value, so 180 gives
        // (180, 180, 180). Both halves match because both colours are black.
        const Colour expected[17] = {
            Colour::fromRgb(180, 180, 180),
            Colour::fromRgb(180, 180, 180),
            Colour::fromRgb(50, 50, 50),
            Colour::fromRgb(50, 50, 50),
            colour::kBlack,
            colour::kBlack,
            Colour::fromRgb(80, 80, 80),
            Colour::fromRgb(80, 80, 80),
            Colour::fromRgb(180, 180, 180),
            Colour::fromRgb(180, 180, 180),
            Colour::fromRgb(50, 50, 50),
            Colour::fromRgb(50, 50, 50),
            colour::kBlack,
            colour::kBlack,
            Colour::fromRgb(80, 80, 80),
            Colour::fromRgb(80, 80, 80),
            colour::kBlack,
        };
        for (std::size_t i = 0; i < 17; ++i) {
            EXPECT_EQ(m.ThemeColors[i], expected[i]) << "theme " << theme << " entry " << i;
        }
    }
}

TEST(Themes, EachHalfOfADerivedSetFollowsOneColour) {
    WindowModel m;
    // Two different colours reveal which argument feeds which half: the second fills entries 0 to
    // 7, the first 8 to 16.
    QZ选择风格(m, 10, kTeal, kPlum);
    EXPECT_EQ(m.ThemeColors[0], colour::LightenColor(kPlum, 180));
    EXPECT_EQ(m.ThemeColors[2], colour::LightenColor(kPlum, 50));
    EXPECT_EQ(m.ThemeColors[4], kPlum);
    EXPECT_EQ(m.ThemeColors[6], colour::LightenColor(kPlum, 80));
    EXPECT_EQ(m.ThemeColors[8], colour::LightenColor(kTeal, 180));
    EXPECT_EQ(m.ThemeColors[10], colour::LightenColor(kTeal, 50));
    EXPECT_EQ(m.ThemeColors[12], kTeal);
    EXPECT_EQ(m.ThemeColors[14], colour::LightenColor(kTeal, 80));
    EXPECT_EQ(m.ThemeColors[16], kTeal);
    expectPairs(m, 10);

    // This must be a copy, since the next call rewrites the array it is compared with.
    const auto before = m.ThemeColors;
    QZ选择风格(m, 10, kTeal, colour::kWhite);  // a new colour 2 leaves entries 8..16 alone
    for (std::size_t i = 8; i < 17; ++i) {
        EXPECT_EQ(m.ThemeColors[i], before[i]) << i;
    }
}

TEST(Themes, EveryCallOverwritesAllEntries) {
    WindowModel builtInAfterDerived;
    QZ选择风格(builtInAfterDerived, 10, kTeal, kPlum);
    QZ选择风格(builtInAfterDerived, 3, colour::kBlack, colour::kBlack);
    WindowModel builtIn;
    QZ选择风格(builtIn, 3, colour::kBlack, colour::kBlack);
    EXPECT_EQ(builtInAfterDerived.ThemeColors, builtIn.ThemeColors);

    // The opposite order: a built-in entry left behind by theme 3 would differ from the freshly
    // derived set.
    WindowModel derivedAfterBuiltIn;
    QZ选择风格(derivedAfterBuiltIn, 3, colour::kBlack, colour::kBlack);
    QZ选择风格(derivedAfterBuiltIn, 10, kTeal, kPlum);
    WindowModel derived;
    QZ选择风格(derived, 10, kTeal, kPlum);
    EXPECT_EQ(derivedAfterBuiltIn.ThemeColors, derived.ThemeColors);
}

}  // namespace
}  // namespace palette
