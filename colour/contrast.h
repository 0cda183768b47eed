#pragma once

#include <array>
#include <string>
#include <string_view>

#include "colour/colour.h"

// How readable one colour is on another: the relative-luminance ratio with
// its pass levels, and the APCA lightness contrast. Both take plain colours
// (0..0xFFFFFF), read through LongToRgb as sRGB bytes.
namespace colour {

// Relative luminance, 0 (black) .. 1 (white): each channel linearised by the
// sRGB transfer curve (c / 12.92 up to 0.04045, ((c + 0.055) / 1.055)^2.4
// above), weighted 0.2126, 0.7152, 0.0722.
double relativeLuminance(Colour colour);

// (lighter + 0.05) / (darker + 0.05): the same whichever colour comes first,
// 1 for equal luminances up to 21 for black and white.
double contrastRatio(Colour a, Colour b);
// The same of two relative luminances, for a caller that weighs one colour
// against many.
double luminanceRatio(double a, double b);

// The ratio in hundredths as it is shown: truncated, never rounded up, so
// 4.499 is 449. Takes ratios as contrastRatio gives them, 1..21. A product within 1e-9 of a whole
// hundredth counts as that hundredth, so that the rounding of the arithmetic cannot turn black on
// white's 21 into 20.99.
int ratioHundredths(double ratio);
// The shown figure, two decimals: 4.499 gives u"4.49", 21 gives u"21.00".
std::u16string ratioText(double ratio);

// The levels a ratio passes, judged on its shown figure (ratioHundredths),
// one member each, in the order of kContrastLevels.
struct ContrastLevels {
    bool aaNormal;
    bool aaaNormal;
    bool aaLarge;
    bool aaaLarge;
    bool graphics;

    friend constexpr bool operator==(const ContrastLevels&, const ContrastLevels&) = default;
};

// One level: where its outcome is kept, how files name it, the least shown
// ratio that passes it, and how the program words it to people (the details
// window, what a screen reader hears, the command line's reports and its
// manual page). "正文" is text at its normal size, "大字" large text (18
// points, or 14 bold), as the levels define them.
struct ContrastLevel {
    bool ContrastLevels::*passed;
    std::string_view key;  // in JSON and CSV: "aaNormal"
    int hundredths;        // 450 is a ratio of 4.5
    std::u16string_view name;
};

// Every level, in the order every list of them follows: normal text AA and
// AAA, large text AA and AAA, user-interface components and graphics.
inline constexpr std::array<ContrastLevel, 5> kContrastLevels = {{
    {&ContrastLevels::aaNormal, "aaNormal", 450, u"正文 AA"},
    {&ContrastLevels::aaaNormal, "aaaNormal", 700, u"正文 AAA"},
    {&ContrastLevels::aaLarge, "aaLarge", 300, u"大字 AA"},
    {&ContrastLevels::aaaLarge, "aaaLarge", 450, u"大字 AAA"},
    {&ContrastLevels::graphics, "graphics", 300, u"图形与控件"},
}};

ContrastLevels contrastLevels(double ratio);

enum class LevelOutcome { Passed, Failed };
// The names of the levels with that outcome, in the table's order, joined
// by "、": "大字 AA、图形与控件". Empty where none has it.
std::u16string levelNames(const ContrastLevels& levels, LevelOutcome outcome);

// APCA lightness contrast Lc of `text` on `background` with the constants of
// the W3 reference implementation 0.0.98G-4g: positive for dark text on a
// light background, negative for light text on a dark one, 0 below the
// reference's low clip (|Lc| < 10 before its offset).
double apcaContrast(Colour text, Colour background);
// The shown Lc of an apcaContrast figure (-108..106): one decimal, rounded
// to nearest (halves away from zero), "-" for light text on dark, never
// "-0.0": 63.0565 gives u"63.1".
std::u16string apcaText(double lc);

}  // namespace colour
