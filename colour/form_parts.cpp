/*
 * Turns numbers into the text of a colour function, and splits such a function's arguments back
 * into values. On the way out, fixed() or fixedFraction() rounds a number to a whole count of
 * decimal units, and functionText() joins such counts through appendFixed(), so no rounding is
 * left to do while digits are written. On the way in, cssTokens() cuts the text into tokens, and
 * hueDegrees() or cssScalar() gives one token its value. The functions share only a constant
 * table, and bad input comes back as an empty optional.
 */
#include "colour/form_parts.h"

#include <charconv>
#include <cmath>
#include <cstdint>

#include "colour/text_forms.h"

namespace colour {
namespace {

// Indexed by a number of decimals without a check, so that number must stay within 0..5.
constexpr std::array<std::uint64_t, 6> kUnits = {1, 10, 100, 1000, 10000, 100000};

bool isDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}
bool isNameStart(char16_t c) {
    const char16_t lower = lowerAscii(c);
    return (lower >= u'a' && lower <= u'z') || c == u'_';
}

}  // namespace

double tenToThe(int decimals) {
    return static_cast<double>(kUnits[static_cast<std::size_t>(decimals)]);
}

namespace {

// With `half` set, 2 stays 2 and 3 becomes 4; `above` rounds up whatever the parity.
std::uint64_t halfToEven(std::uint64_t whole, bool above, bool half) {
    return whole + ((above || (half && whole % 2 == 1)) ? 1 : 0);
}

}  // namespace

// The value must be finite and small enough that its product with the unit fits a signed 64-bit
// integer.
FixedNumber fixed(double value, int decimals, bool percent) {
    // The product with the unit is rounded once more; fma gives back what
    // that rounding took, which decides a product that lands on a half.
    const double unit = tenToThe(decimals);
    const double magnitude = std::abs(value);
    const double product = magnitude * unit;
    const double lost = std::fma(magnitude, unit, -product);
    const double whole = std::floor(product);
    const double fraction = product - whole;
    // For 2.675 to two decimals the product rounds to 267.5, but the double lies slightly below
    // 2.675, so `lost` is negative. Neither flag is set and the result is 267 units, where the
    // rounded product alone would have given 268.
    const bool above = fraction > 0.5 || (fraction == 0.5 && lost > 0);
    const bool half = fraction == 0.5 && lost == 0;
    const auto units =
        static_cast<std::int64_t>(halfToEven(static_cast<std::uint64_t>(whole), above, half));
    // The sign returns only after the magnitude is rounded, so both signs round alike. A small
    // negative that rounds to 0 units loses its sign here, as an integer has no -0.
    return {value < 0 ? -units : units, decimals, percent};
}

FixedNumber fixedFraction(std::int64_t numerator, std::int64_t denominator, int decimals,
                          bool percent) {
    // Integer arithmetic keeps the remainder exact, so a half is recognised without tolerance: 1/8
    // to two decimals is 100 / 8 = 12 rest 4, a half that stays at 12, while 3/8 is 37 rest 4 and
    // becomes 38. The scaled numerator must fit 64 bits.
    const auto scaled =
        static_cast<std::uint64_t>(numerator) * kUnits[static_cast<std::size_t>(decimals)];
    const auto divisor = static_cast<std::uint64_t>(denominator);
    const std::uint64_t rest = scaled % divisor;
    const std::uint64_t units =
        halfToEven(scaled / divisor, 2 * rest > divisor, 2 * rest == divisor);
    return {static_cast<std::int64_t>(units), decimals, percent};
}

void appendFixed(FormText& out, const FixedNumber& number) {
    if (number.units < 0) {
        out += u'-';
    }
    auto scaled = static_cast<std::uint64_t>(number.units < 0 ? -number.units : number.units);
    // The fraction's trailing zeros go first; the whole part and the
    // fraction are then written in place.
    std::size_t fraction = static_cast<std::size_t>(number.decimals);
    // The bound on `fraction` ends the loop for 0 and protects zeros of the whole part: 10000
    // units of two decimals become 100, not 1.
    while (fraction > 0 && scaled % 10 == 0) {
        scaled /= 10;
        --fraction;
    }
    const std::uint64_t whole = scaled / kUnits[fraction];
    const std::size_t wholeDigits = decimalDigitCount(whole);
    // extend() leaves the new characters unfilled, so the count must match exactly what is written
    // below.
    char16_t* const room = out.extend(wholeDigits + (fraction > 0 ? 1 + fraction : 0));
    writeDigitsBackwards(room + wholeDigits, whole);
    if (fraction > 0) {
        room[wholeDigits] = u'.';
        // The digit count goes along because the remainder may be shorter than its places: 4080
        // units of five decimals reduce to 408 with four places, which must read .0408.
        writeDigitsBackwards(room + wholeDigits + 1 + fraction, scaled % kUnits[fraction],
                             fraction);
    }
}

void appendFixed(FormText& out, double value, int decimals) {
    appendFixed(out, fixed(value, decimals));
}

FormText functionText(std::u16string_view name, std::initializer_list<FixedNumber> numbers) {
    FormText out;
    out += name;
    out += u'(';
    bool first = true;
    for (const FixedNumber& number : numbers) {
        if (!first) {
            out += u' ';
        }
        first = false;
        appendFixed(out, number);
        if (number.percent) {
            out += u'%';
        }
    }
    out += u')';
    return out;
}

bool isCssBlank(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f';
}
char16_t lowerAscii(char16_t c) {
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
}
// Only `text` is folded, so `lowerName` must already be lower-case ASCII.
bool equalsIgnoringCase(std::u16string_view text, std::string_view lowerName) {
    if (text.size() != lowerName.size()) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (lowerAscii(text[i]) != static_cast<char16_t>(lowerName[i])) {
            return false;
        }
    }
    return true;
}

// Checks the form of single tokens, not their order or number; that is left to the caller. An
// empty text gives an empty list, not a refusal. Units are views into `text`, which must outlive
// the tokens.
std::optional<CssTokenList> cssTokens(std::u16string_view text) {
    CssTokenList out;
    std::size_t i = 0;
    // The 0 returned past the end is no digit, letter or sign, so the scans below stop there
    // without bounds checks of their own.
    const auto at = [&](std::size_t k) { return k < text.size() ? text[k] : u'\0'; };
    while (i < text.size()) {
        const char16_t c = text[i];
        if (isCssBlank(c)) {
            ++i;
            continue;
        }
        if (c == u',' || c == u'/') {
            if (!out.push_back(
                    {c == u',' ? CssToken::Kind::Comma : CssToken::Kind::Slash, 0.0, {}})) {
                return std::nullopt;
            }
            ++i;
            continue;
        }
        if (isNameStart(c)) {
            const std::size_t start = i;
            // The whole name is taken before comparing, so "none5" is refused rather than read as
            // "none" and 5.
            while (isNameStart(at(i)) || isDigit(at(i)) || at(i) == u'-') {
                ++i;
            }
            if (!equalsIgnoringCase(text.substr(start, i - start), "none")) {
                return std::nullopt;
            }
            if (!out.push_back({CssToken::Kind::None, 0.0, {}})) {
                return std::nullopt;
            }
            continue;
        }
        // A number: [+-] digits [. digits] [e [+-] digits], at least one digit.
        const std::size_t start = i;
        if (c == u'+' || c == u'-') {
            ++i;
        }
        std::size_t digits = 0;
        while (isDigit(at(i))) {
            ++i;
            ++digits;
        }
        // A point counts only with a digit after it. In "5." it stays behind, and the next turn
        // refuses it for having no digits.
        if (at(i) == u'.' && isDigit(at(i + 1))) {
            ++i;
            while (isDigit(at(i))) {
                ++i;
                ++digits;
            }
        }
        if (digits == 0) {
            return std::nullopt;
        }
        if (lowerAscii(at(i)) == u'e') {
            // An "e" without digits after it is left to start a unit: "1e3" is 1000, but "1em" is
            // 1 with the unit "em".
            const std::size_t sign = at(i + 1) == u'+' || at(i + 1) == u'-' ? 1 : 0;
            if (isDigit(at(i + 1 + sign))) {
                i += 1 + sign;
                while (isDigit(at(i))) {
                    ++i;
                }
            }
        }
        char narrow[64];
        const std::size_t length = i - start;
        if (length >= sizeof narrow) {
            return std::nullopt;
        }
        // from_chars takes no "+" sign.
        std::size_t skip = text[start] == u'+' ? 1 : 0;
        for (std::size_t k = skip; k < length; ++k) {
            narrow[k - skip] = static_cast<char>(text[start + k]);
        }
        double value = 0.0;
        const auto result = std::from_chars(narrow, narrow + length - skip, value);
        // A number out of a double's range, such as "1e999", refuses the whole text.
        if (result.ec != std::errc() || !std::isfinite(value)) {
            return std::nullopt;
        }
        CssToken token{CssToken::Kind::Number, value, {}};
        // Looked for directly after the number, so "50 %" is refused when the next turn meets the
        // lone "%".
        if (at(i) == u'%') {
            token.kind = CssToken::Kind::Percentage;
            ++i;
        } else if (isNameStart(at(i))) {
            const std::size_t unitStart = i;
            while (isNameStart(at(i)) || isDigit(at(i)) || at(i) == u'-') {
                ++i;
            }
            token.kind = CssToken::Kind::Dimension;
            token.unit = text.substr(unitStart, i - unitStart);
        }
        if (!out.push_back(token)) {
            return std::nullopt;
        }
    }
    return out;
}

// The angle is not brought into one turn: 0.5turn gives 180, and 400deg stays 400. A percentage is
// refused.
std::optional<double> hueDegrees(const CssToken& token) {
    switch (token.kind) {
        case CssToken::Kind::Number:
            return token.value;
        case CssToken::Kind::None:
            return 0.0;
        case CssToken::Kind::Dimension:
            if (equalsIgnoringCase(token.unit, "deg")) {
                return token.value;
            }
            if (equalsIgnoringCase(token.unit, "grad")) {
                return token.value * 0.9;
            }
            if (equalsIgnoringCase(token.unit, "rad")) {
                return token.value * 180.0 / 3.14159265358979323846;
            }
            if (equalsIgnoringCase(token.unit, "turn")) {
                return token.value * 360.0;
            }
            return std::nullopt;
        default:
            return std::nullopt;
    }
}

// Nothing is clamped: with `hundredPercent` 125, 50% gives 62.5 and 200% gives 250. A dimension,
// comma or slash has no value here.
std::optional<double> cssScalar(const CssToken& token, double hundredPercent) {
    switch (token.kind) {
        case CssToken::Kind::Number:
            return token.value;
        case CssToken::Kind::Percentage:
            return token.value / 100.0 * hundredPercent;
        case CssToken::Kind::None:
            return 0.0;
        default:
            return std::nullopt;
    }
}

}  // namespace colour
