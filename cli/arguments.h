#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "colour/colour.h"

// The one rule by which shades-palette reads an argument, and how a message
// shows one back. Blanks around an argument play no part; a number may carry
// leading zeros; a blank inside a colour is an error, except where style
// sheets take blanks between a colour's parts.
namespace cli {

// An argument that is read, without the blanks around it.
std::string_view trimmed(std::string_view argument);

// A colour in any form of the registry, read by the reader of that form. A
// window's notation takes the text when its writer gives the same spelling
// back, letter case, blanks beside a call form's brackets and commas and a
// number's leading zeros aside; a style-sheet form reads as style sheets
// read it, blanks inside included. Only plain colours are colours here.
std::optional<colour::Colour> readColour(std::string_view text);

// Why a text that readColour refused may have been refused, as the start of
// the message that says so: "颜色中间不能有空白；" where a blank stands inside
// it outside a call's brackets, "只接受不透明的颜色；" where a style sheet
// would read it as a colour that is not opaque ("/ alpha", rgba() and
// hsla() with commas, a hex form of four or eight digits). Empty where
// neither is the case.
std::string colourTrouble(std::string_view text);

// The refusal of a colour that readColour cannot read: the colour echoed,
// what may be wrong with it, and the forms that read.
std::string unreadableColour(std::string_view text);

// A whole number in first..last written in decimal digits, leading zeros
// allowed.
std::optional<int> readBounded(std::string_view text, int first, int last);

// A number in 0..1 written in decimal digits with at most one point and a
// digit on at least one side of it: "1", "0.25", ".5", "00.50". No sign,
// exponent or other spelling.
std::optional<double> readFraction(std::string_view text);

// The longest echo of an argument in a message, in characters.
inline constexpr std::size_t kEchoLimit = 60;

// A text from the user as a message shows it, in quotes: printable UTF-8 as
// it is, a backslash doubled, a tab or line feed as \t or \n, any other
// control, any blank but the space (the no-break space …) and any character
// that shows nothing (zero-width, direction marks …) as \u and its code in
// four digits (\U and eight beyond U+FFFF), and a byte that is no UTF-8 as
// \x followed by its value. Beyond `limit` characters, escapes
// counted as written, it ends in "…" at `limit` in all.
std::string echoed(std::string_view text, std::size_t limit = kEchoLimit);

}  // namespace cli
