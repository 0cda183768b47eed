#include "cli/arguments.h"

#include <array>
#include <cstdio>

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

// Whether the colour may be refused for its alpha: a style sheet's "/ alpha"
// or a hex form with an alpha digit or two.
bool mayHaveAlpha(std::string_view text) {
    const std::string_view inner = trimmed(text);
    return inner.find('/') != std::string_view::npos ||
           (inner.starts_with('#') && (inner.size() == 5 || inner.size() == 9));
}

// Whether the colour's trouble is a blank inside it.
bool hasInnerBlank(std::string_view text) {
    const std::string_view inner = trimmed(text);
    std::u16string typed(inner.begin(), inner.end());
    return spelling(typed).find(u' ') != std::u16string::npos;
}

// The characters that would move or hide text on a terminal: the C1
// controls, the zero-width and direction marks, the line and paragraph
// separators and the byte order mark.
bool isInvisible(char32_t code) {
    return (code >= 0x80 && code <= 0x9F) || code == 0x061C || (code >= 0x200B && code <= 0x200F) ||
           (code >= 0x2028 && code <= 0x202E) || (code >= 0x2060 && code <= 0x206F) ||
           code == 0xFEFF;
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
        std::snprintf(escape.data(), escape.size(), "\\u%04X", static_cast<unsigned>(code));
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
    if (mayHaveAlpha(text)) {
        trouble += "只接受不透明的颜色；";
    }
    return trouble;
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
