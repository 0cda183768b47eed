#pragma once

#include <optional>

#include "colour/colour.h"

// The colour spaces of style sheets and the conversions between them, as the
// browsers compute them: sRGB and its cylindrical forms HSL and HWB, CIE Lab
// and LCH on a D50 white, and OKLab and OKLCH. Components are the forms' own
// units: sRGB channels 0..1, HSL and HWB hue in degrees with the others 0..1,
// Lab lightness 0..100, OKLab lightness 0..1, hues in degrees 0..360.
namespace colour {

struct Triple {
    double first = 0.0;
    double second = 0.0;
    double third = 0.0;
};

// The sRGB transfer curve of a byte (0..255, of which the low 8 bits are
// taken) as linear light 0..1: c / 12.92 up to c = 0.04045, above it
// ((c + 0.055) / 1.055)^2.4, c being byte / 255. Looked up: the forms and
// the contrasts of a whole palette pass through it on every drag step.
double linearByte(Channel byte);

// Linear-light channels encoded by the sRGB transfer curve, the inverse of
// linearByte's: 12.92 c up to c = 0.0031308, above it 1.055 c^(1/2.4) - 0.055
// (odd-symmetric below 0).
Triple srgbFromLinear(const Triple& linearSrgb);

// sRGB 0..1 of a plain colour's bytes, and the plain colour nearest to sRGB
// channels that lie in 0..1 (halves rounded up).
Triple srgbOf(Colour colour);
Colour nearestColour(const Triple& srgb);

Triple hslFromSrgb(const Triple& srgb);  // hue 0 where there is no hue
Triple srgbFromHsl(const Triple& hsl);   // any hue, wrapped
Triple hwbFromSrgb(const Triple& srgb);
Triple srgbFromHwb(const Triple& hwb);  // whiteness + blackness >= 1 is a grey

Triple labFromSrgb(const Triple& srgb);
Triple labOf(Colour colour);  // the same for a plain colour's bytes, faster
Triple srgbFromLab(const Triple& lab);
Triple oklabFromSrgb(const Triple& srgb);
Triple oklabOf(Colour colour);
Triple srgbFromOklab(const Triple& oklab);

// Lab to LCH and back, for either lab: chroma and a hue in 0..360 (0 where
// the chroma is 0).
Triple polarFromRectangular(const Triple& rectangular);
Triple rectangularFromPolar(const Triple& polar);

// The distance between two OKLab colours.
double deltaEOK(const Triple& a, const Triple& b);

// sRGB channels that may lie outside 0..1 brought into sRGB the way style
// sheets do: in gamut as they are, otherwise by lowering the OKLCH chroma
// (binary search to 0.0001) until clipping the channels moves the colour by
// less than a just-noticeable difference of 0.02 in OKLab; a lightness of 1
// or more is white and of 0 or less black. Not-a-number channels give nothing.
std::optional<Colour> gamutMapped(const Triple& srgb);
// The same mapping for a colour given in OKLCH (lightness 0..1, chroma 0 or
// more, hue in degrees), starting from those very coordinates: a lightness
// of exactly 1 is white, which the round trip through sRGB's channels could
// take for 0.9999999999999999.
Colour gamutMappedOklch(const Triple& oklch);

}  // namespace colour
