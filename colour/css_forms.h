#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "colour/colour.h"
#include "colour/colour_spaces.h"
#include "colour/form_text.h"

// Colours as style sheets write them. The writers give texts that a style
// sheet reads back to the same colour, every one of the 16,777,216: numbers
// rounded to a fixed number of decimals, a value exactly halfway to the even
// neighbour (hsl() and hwb() worked out exactly from the channels, the
// others from the double that holds them), trailing zeros dropped, hues in
// degrees without a unit, never "-0". Texts are
// UTF-16, as the window's controls hold them, held in place (form_text.h).
namespace colour {

// A colour to be written in one form or several. lab() and lch() write from
// the same Lab coordinates, oklab() and oklch() from the same OKLab ones:
// each is worked out once, when the first form asks for it, and kept for the
// others. A Colour converts to it where one form is written.
class WrittenColour {
  public:
    WrittenColour(Colour colour) : colour_(colour) {}

    Colour colour() const { return colour_; }
    const Triple& lab() const;    // labOf(colour())
    const Triple& oklab() const;  // oklabOf(colour())

  private:
    Colour colour_;
    mutable std::optional<Triple> lab_;
    mutable std::optional<Triple> oklab_;
};

// "#rrggbb", lower case.
FormText cssHexForm(const WrittenColour& colour);
// "rgb(r, g, b)" in whole numbers 0..255, the way style sheets show a colour.
FormText cssRgbForm(const WrittenColour& colour);
// "hsl(h s% l%)": hue to 2 decimals, saturation and lightness to 2 decimals
// of a percent; a grey has hue 0.
FormText hslForm(const WrittenColour& colour);
// "hwb(h w% b%)", to the same decimals as hsl().
FormText hwbForm(const WrittenColour& colour);
// "lab(L a b)", CIE Lab on the D50 white, every number to 2 decimals.
FormText labForm(const WrittenColour& colour);
// "lch(L C h)", to 2 decimals; hue 0 where the chroma shows 0.
FormText lchForm(const WrittenColour& colour);
// "oklab(L a b)": lightness 0..1, every number to 5 decimals (with 4, a
// channel near 0 beside a bright one, as in #04EA00, reads back one off).
FormText oklabForm(const WrittenColour& colour);
// "oklch(L C h)": lightness and chroma to 5 decimals, hue to 3; hue 0 where
// the chroma shows 0.
FormText oklchForm(const WrittenColour& colour);

// A colour in any of the registry's style-sheet forms (forms.h), each read by
// its own reader: "#rgb", "#rrggbb" (and with a fourth or eighth digit for
// alpha), rgb()/rgba(), hsl()/hsla() (both also with the comma syntax),
// hwb(), lab(), lch(), oklab() and oklch(), read as below. Function
// names, units and "none" in any letter case; blanks around the text and
// between its parts; hues in deg, grad, rad or turn (a bare number is
// degrees) and wrapped; "none" counts as 0. Percentages and channels are
// clamped where style sheets clamp them (rgb channels to 0..255, Lab and
// OKLab lightness to 0..100% and chroma to 0 or more, hsl saturation to 0 or
// more); a colour that still lies outside sRGB is gamut-mapped. Alpha is
// accepted only when it is opaque (1 or more, 100% or more, "ff"): the program
// keeps no transparency, and a translucent colour is refused rather than shown
// solid. Anything else (named colours, calc(), other colour spaces) is
// refused with nothing.
std::optional<Colour> readCssColour(std::u16string_view text);

// The reading of one of the functions above: "#" for Hex, rgb() and rgba()
// for Rgb, hsl() and hsla() for Hsl, the function of that name for the
// others.
enum class CssFunction { Hex, Rgb, Hsl, Hwb, Lab, Lch, Oklab, Oklch };
std::optional<Colour> readCssColourIn(std::u16string_view text, CssFunction function);

// Whether readCssColour refuses the text for its alpha alone: a style sheet
// reads it as a colour that is not opaque ("#4682b480", "rgb(70 130 180 /
// 50%)", "rgba(70, 130, 180, 0.5)", an alpha of none).
bool isTranslucentCss(std::u16string_view text);

}  // namespace colour
