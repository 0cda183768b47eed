/*
 * Writes numbers and colours as text by appending pieces to the end of a caller's text. The
 * templates build on one another: hex pairs make the HTML and literal forms, and decimal numbers
 * make the channel call. The functions that return a string start an empty one, split the colour
 * with LongToRgb where channels are needed, and run the matching template on it.
 */
#include "colour/text_forms.h"

#include <iterator>

namespace colour {

template <typename Text>
void appendHexPair(Text& out, Channel channel) {
    static constexpr char16_t kDigits[] = u"0123456789ABCDEF";
    // The mask keeps both table indexes within 0 to 15. For 200 the high half is 12 and the low
    // half 8, which gives "C8".
    const unsigned byte = static_cast<unsigned>(channel) & 0xFFu;
    out += kDigits[byte >> 4];
    out += kDigits[byte & 0xFu];
}

template <typename Text>
void appendDecimal(Text& out, std::int64_t value) {
    // Work on the magnitude as unsigned so that the most negative value is safe.
    auto magnitude =
        value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    const std::size_t sign = value < 0 ? 1 : 0;
    // The count must be exact, because the digits are written backwards from the end of the room.
    // For -105 the room is 4 characters: three digits fill places 3 down to 1, and place 0 is left
    // for the sign.
    const std::size_t digits = decimalDigitCount(magnitude);
    char16_t* const room = extend(out, sign + digits);
    if (sign != 0) {
        room[0] = u'-';
    }
    writeDigitsBackwards(room + sign + digits, magnitude);
}

template <typename Text>
void appendHtmlForm(Text& out, Rgb channels) {
    out += u'#';
    appendHexPair(out, channels.red);
    appendHexPair(out, channels.green);
    appendHexPair(out, channels.blue);
}

template <typename Text>
void appendChannelCall(Text& out, std::u16string_view name, Rgb channels,
                       std::u16string_view separator) {
    out += name;
    out += u'(';
    appendDecimal(out, channels.red);
    out += separator;
    appendDecimal(out, channels.green);
    out += separator;
    appendDecimal(out, channels.blue);
    out += u')';
}

template <typename Text>
void appendCallForm(Text& out, Rgb channels) {
    // The name must stay in upper case: withoutCallForm raises the typed letters and compares them
    // with it.
    appendChannelCall(out, kCallFormName, channels, u",");
}

template <typename Text>
void appendLiteralForm(Text& out, Rgb channels) {
    // With its closing "&" this makes 11 characters, the length by which readLiteral knows the
    // long form before taking the six digits from index 4.
    out += u"&H00";
    appendHexPair(out, channels.blue);
    appendHexPair(out, channels.green);
    appendHexPair(out, channels.red);
    out += u'&';
}

// The two kinds of text the forms are written into.
template void appendHexPair(std::u16string&, Channel);
template void appendDecimal(std::u16string&, std::int64_t);
template void appendHtmlForm(std::u16string&, Rgb);
template void appendCallForm(std::u16string&, Rgb);
template void appendLiteralForm(std::u16string&, Rgb);
template void appendChannelCall(std::u16string&, std::u16string_view, Rgb, std::u16string_view);
// The template bodies are not in the header, so a further kind of text needs its own set of these
// lines to link.
template void appendHexPair(FormText&, Channel);
template void appendDecimal(FormText&, std::int64_t);
template void appendHtmlForm(FormText&, Rgb);
template void appendCallForm(FormText&, Rgb);
template void appendLiteralForm(FormText&, Rgb);
template void appendChannelCall(FormText&, std::u16string_view, Rgb, std::u16string_view);

// Nothing checks that the channels belong to the colour. The separator stands between the forms
// only, while the call form keeps its commas: 33023 with a blank gives "33023 #FF8000
// RGB(255,128,0)".
void appendEveryForm(std::u16string& out, Colour colour, Rgb channels,
                     std::u16string_view separator) {
    appendDecimal(out, colour.value());
    out += separator;
    appendHtmlForm(out, channels);
    out += separator;
    appendCallForm(out, channels);
}

std::u16string hexPair(Channel channel) {
    std::u16string out;
    appendHexPair(out, channel);
    return out;
}

std::u16string decimalForm(std::int64_t value) {
    std::u16string out;
    appendDecimal(out, value);
    return out;
}

std::u16string literalForm(Colour colour) {
    std::u16string out;
    appendLiteralForm(out, LongToRgb(colour));
    return out;
}

std::u16string htmlForm(Colour colour) {
    std::u16string out;
    appendHtmlForm(out, LongToRgb(colour));
    return out;
}

std::u16string callForm(Colour colour) {
    std::u16string out;
    appendCallForm(out, LongToRgb(colour));
    return out;
}

}  // namespace colour
