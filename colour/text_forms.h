#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "colour/colour.h"
#include "colour/form_text.h"

// The text forms in which the window writes numbers and colours. Texts are
// UTF-16, as the window's controls hold them. Every form that names channels
// takes them from LongToRgb of the colour.
namespace colour {

// Two upper-case hexadecimal digits, zero-filled: 10 gives "0A".
std::u16string hexPair(Channel channel);
// Decimal digits, "-" before a negative value, nothing else: -5 gives "-5".
std::u16string decimalForm(std::int64_t value);

// The name of the call form, which the "RGB" notation also reads back.
inline constexpr std::u16string_view kCallFormName = u"RGB";

// "&H00" + blue, green, red hex pairs + "&": 33023 gives "&H000080FF&".
std::u16string literalForm(Colour colour);
// "#" + red, green, blue hex pairs: 33023 gives "#FF8000".
std::u16string htmlForm(Colour colour);
// "RGB(r,g,b)" in decimal without blanks: 33023 gives "RGB(255,128,0)".
std::u16string callForm(Colour colour);

// The number of decimal digits of `value`, 1 for 0.
constexpr std::size_t decimalDigitCount(std::uint64_t value) {
    std::size_t count = 1;
    for (std::uint64_t bound = 10; count < 20 && value >= bound; bound *= 10) {
        ++count;
    }
    return count;
}
// Writes `value` in decimal with its last digit just before `end`,
// zero-filled to at least `width` digits, and gives where its first digit
// is. Numbers are written this way straight into the text that holds them.
constexpr char16_t* writeDigitsBackwards(char16_t* end, std::uint64_t value,
                                         std::size_t width = 1) {
    char16_t* start = end;
    do {
        *--start = static_cast<char16_t>(u'0' + value % 10);
        value /= 10;
    } while (value != 0 || static_cast<std::size_t>(end - start) < width);
    return start;
}

// The same forms appended to an existing text: a std::u16string, for the
// generators that build long texts piece by piece, or a FormText, for the
// registry of forms (forms.h). Both are instantiated in text_forms.cpp.
template <typename Text>
void appendHexPair(Text& out, Channel channel);
template <typename Text>
void appendDecimal(Text& out, std::int64_t value);
template <typename Text>
void appendHtmlForm(Text& out, Rgb channels);
template <typename Text>
void appendCallForm(Text& out, Rgb channels);
template <typename Text>
void appendLiteralForm(Text& out, Rgb channels);
// `name`(r, g, b) in decimal with `separator` between the channels.
template <typename Text>
void appendChannelCall(Text& out, std::u16string_view name, Rgb channels,
                       std::u16string_view separator);
// The decimal form of `colour`, then the HTML and call forms of its
// `channels` (LongToRgb of it), with `separator` between them: the texts that
// show one colour every way at once.
void appendEveryForm(std::u16string& out, Colour colour, Rgb channels,
                     std::u16string_view separator);

}  // namespace colour
