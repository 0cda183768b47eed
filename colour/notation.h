#pragma once

#include <string>
#include <string_view>

#include "colour/checked.h"
#include "colour/colour.h"

// Reading typed colours back from text: the readers of the window's four
// notations and the numeric reading they build on. colour/forms.h pairs each
// with its writer. Texts are UTF-16 and every reader is linear in the length
// of its text.
namespace colour {

// What vbToLong and RgbToLong give for a text they cannot read. The window
// turns every negative typed colour into black.
inline constexpr Colour kUnreadable{-1};

// The numeric reading of a text. Blanks, tabs and line feeds are ignored
// wherever they stand. "&H" or "&O" (either case) start hexadecimal or octal
// digits, read as a non-negative number however many there are. Otherwise an
// optional sign, decimal digits with at most one "." (never the locale's
// separator) and an optional exponent "E" or "e" with optional sign are read.
// Reading stops at the first character that cannot continue the number; a
// text with no number at its start reads 0. A value too large for a double
// is an Overflow failure: the reading fails.
double readNumber(std::u16string_view text);

// A run of hexadecimal digits (either case) as a 32-bit integer. A character
// that is no such digit, or a text longer than 255 characters, gives 0; the
// digits are summed from the right and a sum beyond 32 bits is an Overflow
// failure, so "80000000" fails while "8000000G" gives 0.
Long Dec(std::u16string_view sHex);

// "&H00BBGGRR&" (11 characters) or "&HBBGGRR" (8 characters) as the colour
// 0x00BBGGRR; characters 3, 4 and 11 of the long form are not looked at. A
// text that does not start with "&H" (either case) gives kUnreadable, any
// other length 0, and a channel with a character that is no hexadecimal
// digit counts 0.
Colour vbToLong(std::u16string_view sHexColor);

// "#RRGGBB" or "RRGGBB" as the colour 0x00BBGGRR. The caller's text is
// rewritten without its leading "#" and in upper case. Pairs of digits weigh
// 1, 256, 65536, ... from the left, a last single digit counting as a pair and
// pairs beyond the third counting too; a sum beyond 32 bits is an Overflow
// failure, which reaches the caller.
Colour HexToLong(std::u16string& sHexColor);

// "r,g,b" as r + 256 g + 65536 b, each piece read by readNumber and the sum
// rounded half to even after each piece. Pieces are not limited to 0..255 and
// a fourth or later piece weighs on (16777216, ...). The window's own call
// form "RGB(r,g,b)" reads back to its colour: a leading "RGB(" in any case,
// blanks around it allowed, and the closing ")" are taken off first. An empty
// text gives 0; a piece too large to read or a sum beyond 32 bits gives
// kUnreadable.
Colour RgbToLong(std::u16string_view sRgbColor);

// The digit-wise sum shown by the window's hex conversion demonstration: each
// character counts its numeric reading (a decimal digit itself, anything
// else, "A" to "F" included, 0) weighted by 16 to the power of the places
// after it. "&H30" gives 48, "19" 25, "FF" 0. A sum beyond 16 bits is an
// Overflow failure.
Integer code16To10Sum(std::u16string_view J);

}  // namespace colour
