#pragma once

#include <string>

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

// The levels a ratio passes, judged on its shown figure (ratioHundredths):
// normal text AA 4.5 and AAA 7, large text AA 3 and AAA 4.5, user-interface
// components and graphics 3.
struct ContrastLevels {
    bool aaNormal;
    bool aaaNormal;
    bool aaLarge;
    bool aaaLarge;
    bool graphics;

    friend constexpr bool operator==(const ContrastLevels&, const ContrastLevels&) = default;
};
ContrastLevels contrastLevels(double ratio);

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
