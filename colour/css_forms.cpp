#include "colour/css_forms.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <iterator>

#include "colour/colour_spaces.h"
#include "colour/text_forms.h"

namespace colour {

namespace {

// --- Writing -------------------------------------------------------------

// 10 to the power of a number of decimals, 0..5.
constexpr std::array<std::uint64_t, 6> kUnits = {1, 10, 100, 1000, 10000, 100000};
double unitOf(int decimals) {
    return static_cast<double>(kUnits[static_cast<std::size_t>(decimals)]);
}

// A number as it is written: a whole count of units of its last decimal.
// Rounding goes to the nearest count, and a number exactly halfway between
// two to the even one, as the window's own notations round.
struct Number {
    std::int64_t units;
    int decimals;
    bool percent = false;
};

std::uint64_t halfToEven(std::uint64_t whole, bool above, bool half) {
    return whole + ((above || (half && whole % 2 == 1)) ? 1 : 0);
}

// A coordinate worked out in floating point, rounded by the exact value of
// the double that holds it: the product with the unit is rounded once more,
// and fma gives back what that rounding took, which decides a product that
// lands on a half.
Number rounded(double value, int decimals, bool percent = false) {
    const double unit = unitOf(decimals);
    const double magnitude = std::abs(value);
    const double product = magnitude * unit;
    const double lost = std::fma(magnitude, unit, -product);
    const double whole = std::floor(product);
    const double fraction = product - whole;
    const bool above = fraction > 0.5 || (fraction == 0.5 && lost > 0);
    const bool half = fraction == 0.5 && lost == 0;
    const auto units =
        static_cast<std::int64_t>(halfToEven(static_cast<std::uint64_t>(whole), above, half));
    return {value < 0 ? -units : units, decimals, percent};
}

// A number known as an exact fraction numerator / denominator (both 0 or
// more, the denominator above 0), as hsl() and hwb() are of the channels.
struct Fraction {
    std::int64_t numerator;
    std::int64_t denominator;
};
Number rounded(Fraction value, int decimals, bool percent = false) {
    const auto scaled =
        static_cast<std::uint64_t>(value.numerator) * kUnits[static_cast<std::size_t>(decimals)];
    const auto denominator = static_cast<std::uint64_t>(value.denominator);
    const std::uint64_t rest = scaled % denominator;
    const std::uint64_t units =
        halfToEven(scaled / denominator, 2 * rest > denominator, 2 * rest == denominator);
    return {static_cast<std::int64_t>(units), decimals, percent};
}

// `number` without trailing zeros or a point left alone; 0 is "0", never
// "-0".
void appendFixed(FormText& out, const Number& number) {
    if (number.units < 0) {
        out += u'-';
    }
    auto scaled = static_cast<std::uint64_t>(number.units < 0 ? -number.units : number.units);
    // The fraction's trailing zeros go first; the whole part and the
    // fraction are then written in place.
    std::size_t fraction = static_cast<std::size_t>(number.decimals);
    while (fraction > 0 && scaled % 10 == 0) {
        scaled /= 10;
        --fraction;
    }
    const std::uint64_t whole = scaled / kUnits[fraction];
    const std::size_t wholeDigits = decimalDigitCount(whole);
    char16_t* const room = out.extend(wholeDigits + (fraction > 0 ? 1 + fraction : 0));
    writeDigitsBackwards(room + wholeDigits, whole);
    if (fraction > 0) {
        room[wholeDigits] = u'.';
        writeDigitsBackwards(room + wholeDigits + 1 + fraction, scaled % kUnits[fraction],
                             fraction);
    }
}

FormText functionText(std::u16string_view name, std::initializer_list<Number> numbers) {
    FormText out;
    out += name;
    out += u'(';
    bool first = true;
    for (const Number& number : numbers) {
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

// A hue beside a chroma as they are shown: 0 where the chroma shows as 0,
// and 360 shown as 0.
Number shownHue(Number hue, const Number& chroma) {
    if (chroma.units == 0 ||
        hue.units ==
            360 * static_cast<std::int64_t>(kUnits[static_cast<std::size_t>(hue.decimals)])) {
        hue.units = 0;
    }
    return hue;
}

// A Lab or OKLab colour, every number to `decimals`.
FormText rectangularText(std::u16string_view name, const Triple& lab, int decimals) {
    return functionText(name, {rounded(lab.first, decimals), rounded(lab.second, decimals),
                               rounded(lab.third, decimals)});
}
// The same colour as lightness, chroma and hue.
FormText polarText(std::u16string_view name, const Triple& lab, int decimals, int hueDecimals) {
    const Triple lch = polarFromRectangular(lab);
    const Number chroma = rounded(lch.second, decimals);
    return functionText(name, {rounded(lch.first, decimals), chroma,
                               shownHue(rounded(lch.third, hueDecimals), chroma)});
}

// hsl() and hwb() of 8-bit channels, as exact fractions of them: the hue in
// degrees, and the largest and smallest channel. The hue of a grey is 0.
struct Cylinder {
    Fraction hue;
    std::int64_t largest;
    std::int64_t smallest;
};
Cylinder cylinderOf(Colour colour) {
    const Rgb rgb = LongToRgb(colour);
    const std::int64_t r = rgb.red, g = rgb.green, b = rgb.blue;
    const std::int64_t largest = std::max({r, g, b});
    const std::int64_t smallest = std::min({r, g, b});
    const std::int64_t range = largest - smallest;
    if (range == 0) {
        return {{0, 1}, largest, smallest};
    }
    // 60 degrees a sixth of the circle, from red through green and blue.
    std::int64_t sixths = 0;
    if (largest == r) {
        sixths = 60 * (g - b) + (g < b ? 360 * range : 0);
    } else if (largest == g) {
        sixths = 60 * (b - r) + 120 * range;
    } else {
        sixths = 60 * (r - g) + 240 * range;
    }
    return {{sixths, range}, largest, smallest};
}

// --- Reading -------------------------------------------------------------

bool isCssBlank(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f';
}
char16_t lowerAscii(char16_t c) {
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
}
bool isDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}
bool isNameStart(char16_t c) {
    const char16_t lower = lowerAscii(c);
    return (lower >= u'a' && lower <= u'z') || c == u'_';
}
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

// One token of a colour function's arguments.
struct Token {
    enum class Kind { Number, Percentage, Dimension, None, Comma, Slash } kind;
    double value = 0.0;
    std::u16string_view unit;  // of a dimension
};

// The most tokens a colour function takes: three components, a slash or
// commas, and the alpha.
constexpr std::size_t kMostTokens = 7;
struct TokenList {
    std::array<Token, kMostTokens> items{};
    std::size_t count = 0;

    std::size_t size() const { return count; }
    const Token& operator[](std::size_t i) const { return items[i]; }
    const Token* begin() const { return items.data(); }
    const Token* end() const { return items.data() + count; }
    bool push_back(const Token& token) {
        if (count == kMostTokens) {
            return false;
        }
        items[count++] = token;
        return true;
    }
};

// Splits the arguments the way a style sheet's tokenizer does: numbers with a
// sign, a point and an exponent, a "%" or a unit right after them, "none",
// commas and slashes; blanks only separate. Anything else refuses the text.
std::optional<TokenList> tokens(std::u16string_view text) {
    TokenList out;
    std::size_t i = 0;
    const auto at = [&](std::size_t k) { return k < text.size() ? text[k] : u'\0'; };
    while (i < text.size()) {
        const char16_t c = text[i];
        if (isCssBlank(c)) {
            ++i;
            continue;
        }
        if (c == u',' || c == u'/') {
            if (!out.push_back({c == u',' ? Token::Kind::Comma : Token::Kind::Slash, 0.0, {}})) {
                return std::nullopt;
            }
            ++i;
            continue;
        }
        if (isNameStart(c)) {
            const std::size_t start = i;
            while (isNameStart(at(i)) || isDigit(at(i)) || at(i) == u'-') {
                ++i;
            }
            if (!equalsIgnoringCase(text.substr(start, i - start), "none")) {
                return std::nullopt;
            }
            if (!out.push_back({Token::Kind::None, 0.0, {}})) {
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
        if (result.ec != std::errc() || !std::isfinite(value)) {
            return std::nullopt;
        }
        Token token{Token::Kind::Number, value, {}};
        if (at(i) == u'%') {
            token.kind = Token::Kind::Percentage;
            ++i;
        } else if (isNameStart(at(i))) {
            const std::size_t unitStart = i;
            while (isNameStart(at(i)) || isDigit(at(i)) || at(i) == u'-') {
                ++i;
            }
            token.kind = Token::Kind::Dimension;
            token.unit = text.substr(unitStart, i - unitStart);
        }
        if (!out.push_back(token)) {
            return std::nullopt;
        }
    }
    return out;
}

// A hue in degrees: a number, an angle in one of the four units, or none.
std::optional<double> hueDegrees(const Token& token) {
    switch (token.kind) {
        case Token::Kind::Number:
            return token.value;
        case Token::Kind::None:
            return 0.0;
        case Token::Kind::Dimension:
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

// A number or a percentage of `hundredPercent`; none is 0.
std::optional<double> scalar(const Token& token, double hundredPercent) {
    switch (token.kind) {
        case Token::Kind::Number:
            return token.value;
        case Token::Kind::Percentage:
            return token.value / 100.0 * hundredPercent;
        case Token::Kind::None:
            return 0.0;
        default:
            return std::nullopt;
    }
}

using Function = CssFunction;

struct FunctionName {
    std::string_view name;
    Function function;
    bool legacy;  // also takes the comma syntax
};
constexpr std::array<FunctionName, 9> kFunctions = {{
    {"rgb", Function::Rgb, true},
    {"rgba", Function::Rgb, true},
    {"hsl", Function::Hsl, true},
    {"hsla", Function::Hsl, true},
    {"hwb", Function::Hwb, false},
    {"lab", Function::Lab, false},
    {"lch", Function::Lch, false},
    {"oklab", Function::Oklab, false},
    {"oklch", Function::Oklch, false},
}};

// Whether a colour's alpha must be opaque for the colour to be taken, or may
// be anything a style sheet reads as an alpha.
enum class Alpha { Opaque, Any };

bool opaque(const Token& alpha) {
    const std::optional<double> value =
        alpha.kind == Token::Kind::None ? std::nullopt : scalar(alpha, 1.0);
    return value && *value >= 1.0;
}

// The three components, their alpha checked, in the order written.
std::optional<std::array<Token, 3>> components(const TokenList& list, bool legacyAllowed,
                                               Alpha alpha, bool& legacy) {
    legacy = std::any_of(list.begin(), list.end(),
                         [](const Token& t) { return t.kind == Token::Kind::Comma; });
    std::array<Token, 3> three{};
    if (legacy) {
        // a, b, c [, alpha]: no none, no slash.
        if (!legacyAllowed || (list.size() != 5 && list.size() != 7)) {
            return std::nullopt;
        }
        for (std::size_t i = 0; i < list.size(); ++i) {
            const bool comma = list[i].kind == Token::Kind::Comma;
            if (comma != (i % 2 == 1) || list[i].kind == Token::Kind::None ||
                list[i].kind == Token::Kind::Slash) {
                return std::nullopt;
            }
        }
        if (list.size() == 7 && alpha == Alpha::Opaque && !opaque(list[6])) {
            return std::nullopt;
        }
        three = {list[0], list[2], list[4]};
        return three;
    }
    // a b c [/ alpha]
    if (list.size() != 3 && list.size() != 5) {
        return std::nullopt;
    }
    for (std::size_t i = 0; i < 3; ++i) {
        if (list[i].kind == Token::Kind::Slash) {
            return std::nullopt;
        }
    }
    if (list.size() == 5 &&
        (list[3].kind != Token::Kind::Slash || (alpha == Alpha::Opaque && !opaque(list[4])))) {
        return std::nullopt;
    }
    three = {list[0], list[1], list[2]};
    return three;
}

std::optional<Triple> srgbOfFunction(Function function, const std::array<Token, 3>& c,
                                     bool legacy) {
    const auto allOf = [&](Token::Kind kind) {
        return std::all_of(c.begin(), c.end(), [&](const Token& t) { return t.kind == kind; });
    };
    switch (function) {
        case Function::Hex:
            return std::nullopt;  // no function of that name
        case Function::Rgb: {
            if (legacy && !allOf(Token::Kind::Number) && !allOf(Token::Kind::Percentage)) {
                return std::nullopt;
            }
            std::array<double, 3> channels{};
            for (std::size_t i = 0; i < 3; ++i) {
                const std::optional<double> value = scalar(c[i], 255.0);
                if (!value) {
                    return std::nullopt;
                }
                channels[i] = std::clamp(*value, 0.0, 255.0) / 255.0;
            }
            return Triple{channels[0], channels[1], channels[2]};
        }
        case Function::Hsl:
        case Function::Hwb: {
            if (legacy &&
                (c[1].kind != Token::Kind::Percentage || c[2].kind != Token::Kind::Percentage)) {
                return std::nullopt;
            }
            const std::optional<double> hue = hueDegrees(c[0]);
            const std::optional<double> second = scalar(c[1], 100.0);
            const std::optional<double> third = scalar(c[2], 100.0);
            if (!hue || !second || !third) {
                return std::nullopt;
            }
            if (function == Function::Hwb) {
                return srgbFromHwb({*hue, *second / 100.0, *third / 100.0});
            }
            return srgbFromHsl({*hue, std::max(*second, 0.0) / 100.0, *third / 100.0});
        }
        case Function::Lab:
        case Function::Lch:
        case Function::Oklab:
        case Function::Oklch: {
            const bool ok = function == Function::Oklab || function == Function::Oklch;
            const bool polar = function == Function::Lch || function == Function::Oklch;
            const double lightnessScale = ok ? 1.0 : 100.0;
            const double axisScale = ok ? 0.4 : (polar ? 150.0 : 125.0);
            const std::optional<double> lightness = scalar(c[0], lightnessScale);
            const std::optional<double> second = scalar(c[1], axisScale);
            const std::optional<double> third = polar ? hueDegrees(c[2]) : scalar(c[2], axisScale);
            if (!lightness || !second || !third) {
                return std::nullopt;
            }
            Triple value = {std::clamp(*lightness, 0.0, lightnessScale), *second, *third};
            if (polar) {
                value.second = std::max(value.second, 0.0);
                value = rectangularFromPolar(value);
            }
            return ok ? srgbFromOklab(value) : srgbFromLab(value);
        }
    }
    return std::nullopt;
}

std::optional<Colour> readHex(std::u16string_view digits, Alpha alpha) {
    std::array<int, 8> values{};
    if (digits.size() != 3 && digits.size() != 4 && digits.size() != 6 && digits.size() != 8) {
        return std::nullopt;
    }
    for (std::size_t i = 0; i < digits.size(); ++i) {
        const char16_t c = lowerAscii(digits[i]);
        if (isDigit(c)) {
            values[i] = c - u'0';
        } else if (c >= u'a' && c <= u'f') {
            values[i] = c - u'a' + 10;
        } else {
            return std::nullopt;
        }
    }
    const bool shortForm = digits.size() <= 4;
    const auto channel = [&](std::size_t i) {
        return shortForm ? values[i] * 17 : values[2 * i] * 16 + values[2 * i + 1];
    };
    if ((digits.size() == 4 || digits.size() == 8) && alpha == Alpha::Opaque && channel(3) != 255) {
        return std::nullopt;
    }
    return Colour::fromRgb(channel(0), channel(1), channel(2));
}

}  // namespace

const Triple& WrittenColour::lab() const {
    if (!lab_) {
        lab_ = labOf(colour_);
    }
    return *lab_;
}

const Triple& WrittenColour::oklab() const {
    if (!oklab_) {
        oklab_ = oklabOf(colour_);
    }
    return *oklab_;
}

FormText cssHexForm(const WrittenColour& colour) {
    FormText html;
    appendHtmlForm(html, LongToRgb(colour.colour()));
    FormText out;
    for (const char16_t c : html) {
        out += lowerAscii(c);
    }
    return out;
}

FormText cssRgbForm(const WrittenColour& colour) {
    FormText out;
    appendChannelCall(out, u"rgb", LongToRgb(colour.colour()), u", ");
    return out;
}

FormText hslForm(const WrittenColour& colour) {
    const Cylinder c = cylinderOf(colour.colour());
    const std::int64_t range = c.largest - c.smallest;
    const std::int64_t sum = c.largest + c.smallest;
    // Saturation is the range over the distance of the lightness from the
    // nearer of black and white: range / min(sum, 510 - sum).
    const Number saturation = rounded(
        range == 0 ? Fraction{0, 1} : Fraction{100 * range, std::min(sum, 510 - sum)}, 2, true);
    return functionText(u"hsl", {shownHue(rounded(c.hue, 2), saturation), saturation,
                                 rounded(Fraction{100 * sum, 510}, 2, true)});
}

FormText hwbForm(const WrittenColour& colour) {
    const Cylinder c = cylinderOf(colour.colour());
    const Number chroma = rounded(Fraction{100 * (c.largest - c.smallest), 255}, 2);
    return functionText(u"hwb", {shownHue(rounded(c.hue, 2), chroma),
                                 rounded(Fraction{100 * c.smallest, 255}, 2, true),
                                 rounded(Fraction{100 * (255 - c.largest), 255}, 2, true)});
}

FormText labForm(const WrittenColour& colour) {
    return rectangularText(u"lab", colour.lab(), 2);
}

FormText lchForm(const WrittenColour& colour) {
    return polarText(u"lch", colour.lab(), 2, 2);
}

FormText oklabForm(const WrittenColour& colour) {
    return rectangularText(u"oklab", colour.oklab(), 5);
}

FormText oklchForm(const WrittenColour& colour) {
    return polarText(u"oklch", colour.oklab(), 5, 3);
}

namespace {

// The reading of any style-sheet colour, or of only one form's.
std::optional<Colour> readCss(std::u16string_view text, std::optional<CssFunction> only,
                              Alpha alpha = Alpha::Opaque) {
    while (!text.empty() && isCssBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isCssBlank(text.back())) {
        text.remove_suffix(1);
    }
    if (!text.empty() && text.front() == u'#') {
        return only && *only != CssFunction::Hex ? std::nullopt : readHex(text.substr(1), alpha);
    }
    const std::size_t open = text.find(u'(');
    if (open == std::u16string_view::npos || text.back() != u')') {
        return std::nullopt;
    }
    const std::u16string_view name = text.substr(0, open);
    const auto function = std::find_if(kFunctions.begin(), kFunctions.end(), [&](const auto& f) {
        return !f.name.empty() && equalsIgnoringCase(name, f.name);
    });
    if (function == kFunctions.end() || (only && *only != function->function)) {
        return std::nullopt;
    }
    const std::optional<TokenList> list = tokens(text.substr(open + 1, text.size() - open - 2));
    if (!list) {
        return std::nullopt;
    }
    bool legacy = false;
    const auto three = components(*list, function->legacy, alpha, legacy);
    if (!three) {
        return std::nullopt;
    }
    const std::optional<Triple> srgb = srgbOfFunction(function->function, *three, legacy);
    if (!srgb) {
        return std::nullopt;
    }
    return gamutMapped(*srgb);
}

}  // namespace

std::optional<Colour> readCssColour(std::u16string_view text) {
    return readCss(text, std::nullopt);
}

std::optional<Colour> readCssColourIn(std::u16string_view text, CssFunction function) {
    return readCss(text, function);
}

bool isTranslucentCss(std::u16string_view text) {
    return !readCss(text, std::nullopt) && readCss(text, std::nullopt, Alpha::Any);
}

}  // namespace colour
