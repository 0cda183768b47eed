#include "cli/arguments.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>

#include "cli/help_text.h"
#include "colour/css_forms.h"
#include "colour/forms.h"
#include "colour/typed_text.h"
#include "export/utf8.h"

namespace cli {
namespace {

using colour::Colour;

// A typed colour's spelling, as the rule compares it with the form the
// window writes: letters in upper case, blanks beside the call form's
// brackets and commas left out, and a decimal number's leading zeros left
// out. Any other blank stays, and so never matches.
std::u16string spelling(std::u16string_view text) {
    const auto separates = [](char16_t c) { return c == u'(' || c == u',' || c == u')'; };
    std::u16string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = colour::upperAscii(text[i]);
        if (colour::isBlank(c)) {
            std::size_t end = i;
            while (end < text.size() && colour::isBlank(text[end])) {
                ++end;
            }
            const bool besideSeparator = (!out.empty() && separates(out.back())) ||
                                         (end < text.size() && separates(text[end]));
            if (!besideSeparator) {
                out.append(end - i, u' ');
            }
            i = end - 1;
            continue;
        }
        const bool startsNumber = out.empty() || out.back() == u'(' || out.back() == u',';
        if (c == u'0' && startsNumber && i + 1 < text.size() && text[i + 1] >= u'0' &&
            text[i + 1] <= u'9') {
            continue;  // a leading zero, with a digit still to come
        }
        out += c;
    }
    return out;
}

// Whether the colour is refused for its alpha alone: a style sheet would
// read it, were it opaque.
bool isTranslucent(std::string_view text) {
    const std::string_view inner = trimmed(text);
    std::u16string typed;
    for (const char c : inner) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            return false;  // no style sheet's colour has a character beyond ASCII
        }
        typed += static_cast<char16_t>(c);
    }
    return colour::isTranslucentCss(typed);
}

// Whether the colour's trouble is a blank inside it.
bool hasInnerBlank(std::string_view text) {
    const std::string_view inner = trimmed(text);
    std::u16string typed(inner.begin(), inner.end());
    return spelling(typed).find(u' ') != std::u16string::npos;
}

// The characters that would move, hide or pass for another on a terminal:
// the C1 controls, every blank but the space (the no-break and the
// typographic spaces), and the characters that show nothing (Unicode's
// default ignorables: the soft hyphen, the zero-width and direction marks,
// the fillers, the variation selectors, the tags).
bool isInvisible(char32_t code) {
    struct Range {
        char32_t first, last;
    };
    static constexpr std::array<Range, 20> kInvisible = {{
        {0x0080, 0x00A0},    // the C1 controls, the no-break space
        {0x00AD, 0x00AD},    // the soft hyphen
        {0x034F, 0x034F},    // the combining grapheme joiner
        {0x061C, 0x061C},    // the Arabic letter mark
        {0x115F, 0x1160},    // the Hangul fillers
        {0x1680, 0x1680},    // the Ogham space mark
        {0x17B4, 0x17B5},    // the Khmer inherent vowels
        {0x180B, 0x180F},    // the Mongolian selectors and vowel separator
        {0x2000, 0x200F},    // the typographic spaces, zero-width and direction marks
        {0x2028, 0x202F},    // the line and paragraph separators, the embeddings, a space
        {0x205F, 0x206F},    // a space, the word joiner, the invisible operators
        {0x3000, 0x3000},    // the ideographic space
        {0x3164, 0x3164},    // the Hangul filler
        {0xFE00, 0xFE0F},    // the variation selectors
        {0xFEFF, 0xFEFF},    // the byte order mark
        {0xFFA0, 0xFFA0},    // the halfwidth Hangul filler
        {0xFFF0, 0xFFFB},    // the interlinear annotation marks
        {0x1BCA0, 0x1BCA3},  // the shorthand format controls
        {0x1D173, 0x1D17A},  // the musical format controls
        {0xE0000, 0xE0FFF},  // the tags and the further variation selectors
    }};
    for (const Range& range : kInvisible) {
        if (code >= range.first && code <= range.last) {
            return true;
        }
    }
    return false;
}

// How the echo writes the character of `length` bytes at the start of
// `text` (0: no UTF-8 starts there), in `escape` where it needs one.
std::string_view shownPiece(std::string_view text, std::size_t length, char32_t code,
                            std::array<char, 16>& escape) {
    if (length == 0) {
        std::snprintf(escape.data(), escape.size(), "\\x%02X",
                      static_cast<unsigned>(static_cast<unsigned char>(text[0])));
        return escape.data();
    }
    if (code == '\\') {
        return "\\\\";
    }
    if (code == '\t') {
        return "\\t";
    }
    if (code == '\n') {
        return "\\n";
    }
    if (code < 0x20 || code == 0x7F || isInvisible(code)) {
        // Four digits where they suffice, as \u does; eight beyond, as \U.
        std::snprintf(escape.data(), escape.size(), code > 0xFFFF ? "\\U%08X" : "\\u%04X",
                      static_cast<unsigned>(code));
        return escape.data();
    }
    return text.substr(0, length);
}

}  // namespace

std::string_view trimmed(std::string_view argument) {
    return colour::withoutOuterBlanks(argument);
}

std::optional<Colour> readColour(std::string_view text) {
    std::u16string typed;
    for (const char c : trimmed(text)) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            return std::nullopt;
        }
        typed += static_cast<char16_t>(c);
    }
    const std::u16string wanted = spelling(typed);
    for (const colour::ColourForm& form : colour::colourForms()) {
        const std::optional<Colour> read = colour::readIn(form, typed);
        if (read && read->isPlain() && (form.css || spelling(form.write(*read)) == wanted)) {
            return read;
        }
    }
    return std::nullopt;
}

std::string colourTrouble(std::string_view text) {
    std::string trouble;
    if (hasInnerBlank(text) && text.find('(') == std::string_view::npos) {
        trouble += "颜色中间不能有空白；";
    }
    if (isTranslucent(text)) {
        trouble += "只接受不透明的颜色；";
    }
    return trouble;
}

std::string unreadableColour(std::string_view text) {
    return "无法读取颜色 " + echoed(text) + "：" + colourTrouble(text) + "颜色可写作 " +
           colourFormList();
}

std::optional<int> readBounded(std::string_view text, int first, int last) {
    text = trimmed(text);
    if (text.empty()) {
        return std::nullopt;
    }
    while (text.size() > 1 && text.front() == '0') {
        text.remove_prefix(1);
    }
    if (text.size() > 4) {
        return std::nullopt;
    }
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
    }
    if (value < first || value > last) {
        return std::nullopt;
    }
    return value;
}

std::optional<double> readFraction(std::string_view text) {
    text = trimmed(text);
    const std::size_t point = text.find('.');
    const auto digitsOnly = [](std::string_view part) {
        return std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    const std::string_view whole = text.substr(0, point);
    const std::string_view fraction =
        point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    if (!digitsOnly(whole) || !digitsOnly(fraction) || whole.size() + fraction.size() == 0) {
        return std::nullopt;
    }
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value > 1.0) {
        return std::nullopt;
    }
    return value;
}

std::string echoed(std::string_view text, std::size_t limit) {
    std::string shown;
    std::size_t characters = 0;
    while (!text.empty()) {
        char32_t code = 0;
        const std::size_t length = exporting::utf8SequenceAt(text, code);
        std::array<char, 16> escape{};
        const std::string_view piece = shownPiece(text, length, code, escape);
        const std::size_t width = length == 0 || piece.size() != length ? piece.size() : 1;
        text.remove_prefix(length == 0 ? 1 : length);
        const std::size_t room = text.empty() ? limit : limit - 1;
        if (characters + width > room) {
            shown += "…";
            break;
        }
        shown += piece;
        characters += width;
    }
    return "“" + shown + "”";
}

}  // namespace cli
