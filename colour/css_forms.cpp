/*
 * Turns colours into style-sheet text and such text back into colours. Writing starts from a
 * WrittenColour: the hex, rgb, hsl and hwb forms work on its 8-bit channels, the hsl and hwb
 * numbers as exact integer fractions, while the other four take the Lab or OKLab coordinates it
 * keeps after first use. Reading goes through readCss, which trims the text, finds the function by
 * name, splits its arguments into tokens, picks out three components with the alpha checked,
 * converts them to sRGB channels and maps those into gamut. A step that cannot accept its input
 * returns nothing, which ends the reading.
 */
#include "colour/css_forms.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "colour/colour_spaces.h"
#include "colour/form_parts.h"
#include "colour/forms.h"
#include "colour/text_forms.h"

namespace colour {

namespace {

// --- Writing -------------------------------------------------------------

// A hue beside a chroma as they are shown: 0 where the chroma shows as 0,
// and 360 shown as 0.
FixedNumber shownHue(FixedNumber hue, const FixedNumber& chroma) {
    // Both tests look at the rounded numbers, not the exact ones: a hue of 359.996 to 2 decimals
    // has become 360.00 and is written as 0, and a chroma that rounds to 0 drops its hue even if
    // the double behind it was not quite 0.
    if (chroma.units == 0 || hue.units == 360 * static_cast<std::int64_t>(tenToThe(hue.decimals))) {
        hue.units = 0;
    }
    return hue;
}

// A Lab or OKLab colour, every number to `decimals`.
FormText rectangularText(std::u16string_view name, const Triple& lab, int decimals) {
    return functionText(name, {fixed(lab.first, decimals), fixed(lab.second, decimals),
                               fixed(lab.third, decimals)});
}
// The same colour as lightness, chroma and hue.
FormText polarText(std::u16string_view name, const Triple& lab, int decimals, int hueDecimals) {
    const Triple lch = polarFromRectangular(lab);
    // Rounded before the hue is written, because shownHue decides by the chroma as shown. A grey's
    // computed chroma can be a tiny non-zero number whose hue means nothing.
    const FixedNumber chroma = fixed(lch.second, decimals);
    return functionText(name, {fixed(lch.first, decimals), chroma,
                               shownHue(fixed(lch.third, hueDecimals), chroma)});
}

// hsl() and hwb() of 8-bit channels, as exact fractions of them: the hue in
// degrees, and the largest and smallest channel. The hue of a grey is 0.
struct Cylinder {
    // The hue is hueNumerator / hueDenominator degrees. The denominator is the channel range, or 1
    // for a grey, so dividing by it is always defined.
    std::int64_t hueNumerator;
    std::int64_t hueDenominator;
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
        return {0, 1, largest, smallest};
    }
    // 60 degrees a sixth of the circle, from red through green and blue.
    std::int64_t sixths = 0;
    // Where two channels tie for largest, either branch gives the same hue: 255, 255, 0 makes 60 *
    // 255 = 15300 here and -15300 + 30600 = 15300 in the green branch, 60 degrees both ways. For
    // 70, 130, 180 the blue branch gives 60 * (70 - 130) + 240 * 110 = 22800 over 110, which is
    // 207.27 degrees.
    if (largest == r) {
        // With more blue than green the difference is negative, so a full turn is added to keep
        // the hue from falling below 0: 255, 0, 128 gives -7680 + 91800 = 84120 over 255, about
        // 329.88 degrees.
        sixths = 60 * (g - b) + (g < b ? 360 * range : 0);
    } else if (largest == g) {
        sixths = 60 * (b - r) + 120 * range;
    } else {
        sixths = 60 * (r - g) + 240 * range;
    }
    return {sixths, range, largest, smallest};
}

// --- Reading -------------------------------------------------------------

using Function = CssFunction;

struct FunctionName {
    std::string_view name;
    Function function;
    bool legacy;  // also takes the comma syntax
};
// The names with and without the final "a" lead to the same function and the same rules, so either
// may carry an alpha or leave it out. Hex has no row, since readCss recognises it by its "#".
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

bool opaque(const CssToken& alpha) {
    // An alpha of none yields no value and so does not count as opaque. The scale of 1.0 makes
    // 100% equal to a bare 1, and larger values pass as well.
    const std::optional<double> value =
        alpha.kind == CssToken::Kind::None ? std::nullopt : cssScalar(alpha, 1.0);
    return value && *value >= 1.0;
}

// The three components, their alpha checked, in the order written.
std::optional<std::array<CssToken, 3>> components(const CssTokenList& list, bool legacyAllowed,
                                                  Alpha alpha, bool& legacy) {
    // A single comma anywhere puts the whole list under the comma rules, so a mixture such as "1,
    // 2 3" is refused there for its four tokens. The caller needs the flag afterwards, because
    // srgbOfFunction is stricter about units in that syntax.
    legacy = std::any_of(list.begin(), list.end(),
                         [](const CssToken& t) { return t.kind == CssToken::Kind::Comma; });
    std::array<CssToken, 3> three{};
    if (legacy) {
        // a, b, c [, alpha]: no none, no slash.
        if (!legacyAllowed || (list.size() != 5 && list.size() != 7)) {
            return std::nullopt;
        }
        // Commas must stand at exactly the odd positions: "70, 130, 180" is five tokens with
        // commas at 1 and 3, and an alpha adds a comma at 5 and its value at 6.
        for (std::size_t i = 0; i < list.size(); ++i) {
            const bool comma = list[i].kind == CssToken::Kind::Comma;
            if (comma != (i % 2 == 1) || list[i].kind == CssToken::Kind::None ||
                list[i].kind == CssToken::Kind::Slash) {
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
    // The count alone would let "1 / 2" through as three tokens, so a slash among the components
    // is refused separately.
    for (std::size_t i = 0; i < 3; ++i) {
        if (list[i].kind == CssToken::Kind::Slash) {
            return std::nullopt;
        }
    }
    if (list.size() == 5 &&
        (list[3].kind != CssToken::Kind::Slash || (alpha == Alpha::Opaque && !opaque(list[4])))) {
        return std::nullopt;
    }
    three = {list[0], list[1], list[2]};
    return three;
}

// Gives sRGB channels on a 0..1 scale, or nothing where a component's kind does not suit its
// place. Results from the Lab and OKLab families may lie outside 0..1; readCss hands them to
// gamutMapped.
std::optional<Triple> srgbOfFunction(Function function, const std::array<CssToken, 3>& c,
                                     bool legacy) {
    const auto allOf = [&](CssToken::Kind kind) {
        return std::all_of(c.begin(), c.end(), [&](const CssToken& t) { return t.kind == kind; });
    };
    switch (function) {
        case Function::Hex:
            return std::nullopt;  // no function of that name
        case Function::Rgb: {
            // The comma syntax takes three numbers or three percentages but no mixture; the
            // blank-separated one may mix them.
            if (legacy && !allOf(CssToken::Kind::Number) && !allOf(CssToken::Kind::Percentage)) {
                return std::nullopt;
            }
            std::array<double, 3> channels{};
            for (std::size_t i = 0; i < 3; ++i) {
                // The second argument is what 100% stands for, so 50% becomes 127.5 and, divided
                // by 255, a channel of 0.5.
                const std::optional<double> value = cssScalar(c[i], 255.0);
                if (!value) {
                    return std::nullopt;
                }
                channels[i] = std::clamp(*value, 0.0, 255.0) / 255.0;
            }
            return Triple{channels[0], channels[1], channels[2]};
        }
        case Function::Hsl:
        case Function::Hwb: {
            // Only hsl() can meet this test, since hwb() has no comma syntax. Written with blanks,
            // a bare 50 and 50% mean the same, both on a scale of 100.
            if (legacy && (c[1].kind != CssToken::Kind::Percentage ||
                           c[2].kind != CssToken::Kind::Percentage)) {
                return std::nullopt;
            }
            const std::optional<double> hue = hueDegrees(c[0]);
            const std::optional<double> second = cssScalar(c[1], 100.0);
            const std::optional<double> third = cssScalar(c[2], 100.0);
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
            // These are the values of 100%, which differ by function: a chroma of 50% is 75 in
            // lch() and 0.2 in oklch(), while an axis of 50% is 62.5 in lab() and 0.2 in oklab().
            const double lightnessScale = ok ? 1.0 : 100.0;
            const double axisScale = ok ? 0.4 : (polar ? 150.0 : 125.0);
            const std::optional<double> lightness = cssScalar(c[0], lightnessScale);
            const std::optional<double> second = cssScalar(c[1], axisScale);
            const std::optional<double> third =
                polar ? hueDegrees(c[2]) : cssScalar(c[2], axisScale);
            if (!lightness || !second || !third) {
                return std::nullopt;
            }
            // Clamping yields the bounds themselves, so an OKLab lightness of 120% becomes exactly
            // 1.0 and the equality tests below can be exact.
            Triple value = {std::clamp(*lightness, 0.0, lightnessScale), *second, *third};
            // At OKLab's ends of lightness only white and black lie in sRGB,
            // which the mapping takes whatever the chroma; through sRGB's
            // channels a lightness of 1 could come back as 0.9999999999999998
            // and keep its tint.
            if (ok && (value.first == 0.0 || value.first == 1.0)) {
                return Triple{value.first, value.first, value.first};
            }
            if (polar) {
                // A negative chroma would otherwise point to the opposite hue once turned into
                // rectangular coordinates.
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
    // This check must come before the loop, which writes one entry of the eight-element array for
    // each digit.
    if (digits.size() != 3 && digits.size() != 4 && digits.size() != 6 && digits.size() != 8) {
        return std::nullopt;
    }
    for (std::size_t i = 0; i < digits.size(); ++i) {
        const char16_t c = lowerAscii(digits[i]);
        if (c >= u'0' && c <= u'9') {
            values[i] = c - u'0';
        } else if (c >= u'a' && c <= u'f') {
            values[i] = c - u'a' + 10;
        } else {
            return std::nullopt;
        }
    }
    const bool shortForm = digits.size() <= 4;
    const auto channel = [&](std::size_t i) {
        // A short digit stands for itself doubled: 4 becomes 0x44, which is 4 * 17 = 68. Channel 3
        // is the alpha and exists only with 4 or 8 digits, so the test below looks at the length
        // first.
        return shortForm ? values[i] * 17 : values[2 * i] * 16 + values[2 * i + 1];
    };
    if ((digits.size() == 4 || digits.size() == 8) && alpha == Alpha::Opaque && channel(3) != 255) {
        return std::nullopt;
    }
    return Colour::fromRgb(channel(0), channel(1), channel(2));
}

}  // namespace

const Triple& WrittenColour::lab() const {
    // Worked out on the first call and kept, which is why the member is mutable. The returned
    // reference points into this object and must not outlive it.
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

// For 70, 130, 180 the range is 110 and the sum 250, so saturation is 11000 / 250 = 44% and
// lightness 25000 / 510 = 49.02%, written "hsl(207.27 44% 49.02%)". Black and white would make the
// divisor 0, but their range is 0 and they take the other branch.
FormText hslForm(const WrittenColour& colour) {
    const Cylinder c = cylinderOf(colour.colour());
    const std::int64_t range = c.largest - c.smallest;
    const std::int64_t sum = c.largest + c.smallest;
    // Saturation is the range over the distance of the lightness from the
    // nearer of black and white: range / min(sum, 510 - sum).
    const FixedNumber saturation =
        range == 0 ? fixedFraction(0, 1, 2, true)
                   : fixedFraction(100 * range, std::min(sum, 510 - sum), 2, true);
    return functionText(u"hsl",
                        {shownHue(fixedFraction(c.hueNumerator, c.hueDenominator, 2), saturation),
                         saturation, fixedFraction(100 * sum, 510, 2, true)});
}

FormText hwbForm(const WrittenColour& colour) {
    const Cylinder c = cylinderOf(colour.colour());
    const FixedNumber chroma = fixedFraction(100 * (c.largest - c.smallest), 255, 2);
    return functionText(u"hwb",
                        {shownHue(fixedFraction(c.hueNumerator, c.hueDenominator, 2), chroma),
                         fixedFraction(100 * c.smallest, 255, 2, true),
                         fixedFraction(100 * (255 - c.largest), 255, 2, true)});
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
    // An empty text has no bracket, so the first test ends the reading before back() is called on
    // it.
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
    // Leaves out both brackets: "rgb(1 2 3)" has 10 characters with the bracket at 3, so 5
    // characters are taken from position 4. The last character is ")", so the opening bracket lies
    // before it and the length cannot drop below 0.
    const std::optional<CssTokenList> list =
        cssTokens(text.substr(open + 1, text.size() - open - 2));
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
    // Each style-sheet form of the registry reads its own texts.
    for (const ColourForm* form : cssForms()) {
        if (const std::optional<Colour> read = readIn(*form, text)) {
            return read;
        }
    }
    return std::nullopt;
}

std::optional<Colour> readCssColourIn(std::u16string_view text, CssFunction function) {
    return readCss(text, function);
}

bool isTranslucentCss(std::u16string_view text) {
    // The two readings differ only in the alpha rule, so failing the first and passing the second
    // pins the refusal on the alpha. "#4682b480" has an alpha of 128 and gives true; "#4682b4ff"
    // passes the first reading, and text that is no colour fails both, so each gives false.
    return !readCss(text, std::nullopt) && readCss(text, std::nullopt, Alpha::Any);
}

}  // namespace colour
