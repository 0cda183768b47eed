// The style-sheet readers with answers worked out here, not taken from the
// program's own conversions. Each input is a colour in one of the functions
// (rgb, hsl, hwb, lab, lch, oklab, oklch), written first plainly and then in
// spellings a style sheet takes as the same colour: other blanks and letter
// case, the comma syntax, "none" for 0, an opaque alpha, the hue in other
// units or whole turns away, percentages for numbers. Every spelling must
// read to the colour of the plain one. Where a slow conversion in long
// double, from the published definitions of the colour spaces (the sRGB
// primaries and white, the Bradford adaptation, CIE Lab, Ottosson's OKLab
// matrices), puts the colour inside sRGB and clear of a byte's rounding
// edge, every spelling must read to exactly the bytes it gives.
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "colour/colour.h"
#include "colour/css_forms.h"
#include "fuzz/fuzz_input.h"

namespace {

using colour::Colour;
using colour::CssFunction;
using fuzzing::check;
using Real = long double;

// --- The slow conversion ----------------------------------------------------

using Vector = std::array<Real, 3>;
using Matrix = std::array<Vector, 3>;

Vector times(const Matrix& m, const Vector& v) {
    Vector out{};
    for (std::size_t i = 0; i < 3; ++i) {
        out[i] = m[i][0] * v[0] + m[i][1] * v[1] + m[i][2] * v[2];
    }
    return out;
}

Matrix times(const Matrix& a, const Matrix& b) {
    Matrix out{};
    for (std::size_t i = 0; i < 3; ++i) {
        for (std::size_t j = 0; j < 3; ++j) {
            out[i][j] = a[i][0] * b[0][j] + a[i][1] * b[1][j] + a[i][2] * b[2][j];
        }
    }
    return out;
}

Matrix inverse(const Matrix& m) {
    const auto at = [&](std::size_t i, std::size_t j) { return m[i % 3][j % 3]; };
    Matrix cofactors{};
    for (std::size_t i = 0; i < 3; ++i) {
        for (std::size_t j = 0; j < 3; ++j) {
            // The transposed cofactor, by the cyclic rule.
            cofactors[j][i] =
                at(i + 1, j + 1) * at(i + 2, j + 2) - at(i + 1, j + 2) * at(i + 2, j + 1);
        }
    }
    const Real determinant =
        m[0][0] * cofactors[0][0] + m[0][1] * cofactors[1][0] + m[0][2] * cofactors[2][0];
    for (Vector& row : cofactors) {
        for (Real& value : row) {
            value /= determinant;
        }
    }
    return cofactors;
}

// XYZ with Y = 1 of a chromaticity x, y.
Vector whiteOf(Real x, Real y) {
    return {x / y, 1.0L, (1.0L - x - y) / y};
}
const Vector kD65 = whiteOf(0.3127L, 0.3290L);
const Vector kD50 = whiteOf(0.3457L, 0.3585L);

// Linear sRGB to XYZ from the primaries' chromaticities, each scaled so that
// the three together make the D65 white.
Matrix srgbToXyz() {
    const Vector primaries[3] = {whiteOf(0.64L, 0.33L), whiteOf(0.30L, 0.60L),
                                 whiteOf(0.15L, 0.06L)};
    Matrix columns{};
    for (std::size_t i = 0; i < 3; ++i) {
        for (std::size_t j = 0; j < 3; ++j) {
            columns[i][j] = primaries[j][i];
        }
    }
    const Vector scale = times(inverse(columns), kD65);
    for (std::size_t i = 0; i < 3; ++i) {
        for (std::size_t j = 0; j < 3; ++j) {
            columns[i][j] *= scale[j];
        }
    }
    return columns;
}

// The Bradford adaptation of XYZ on D50 to XYZ on D65.
Matrix d50ToD65() {
    const Matrix bradford = {
        {{0.8951L, 0.2664L, -0.1614L}, {-0.7502L, 1.7135L, 0.0367L}, {0.0389L, -0.0685L, 1.0296L}}};
    const Vector from = times(bradford, kD50);
    const Vector to = times(bradford, kD65);
    Matrix scale{};
    for (std::size_t i = 0; i < 3; ++i) {
        scale[i][i] = to[i] / from[i];
    }
    return times(inverse(bradford), times(scale, bradford));
}

const Matrix kXyzToLinear = inverse(srgbToXyz());
const Matrix kLabXyzToLinear = times(kXyzToLinear, d50ToD65());

Vector linearOfLab(Real lightness, Real a, Real b) {
    constexpr Real kEpsilon = 216.0L / 24389.0L;
    constexpr Real kKappa = 24389.0L / 27.0L;
    const Real fy = (lightness + 16.0L) / 116.0L;
    const Real fx = fy + a / 500.0L;
    const Real fz = fy - b / 200.0L;
    const auto inverseF = [&](Real f) {
        return f * f * f > kEpsilon ? f * f * f : (116.0L * f - 16.0L) / kKappa;
    };
    const Real y = lightness > kKappa * kEpsilon ? fy * fy * fy : lightness / kKappa;
    return times(kLabXyzToLinear,
                 Vector{inverseF(fx) * kD50[0], y * kD50[1], inverseF(fz) * kD50[2]});
}

// Ottosson's matrices: linear sRGB to cone responses, and those, cube-rooted,
// to OKLab.
const Matrix kLinearToLms = {{{0.4122214708L, 0.5363325363L, 0.0514459929L},
                              {0.2119034982L, 0.6806995451L, 0.1073969566L},
                              {0.0883024619L, 0.2817188376L, 0.6299787005L}}};
const Matrix kLmsToOklab = {{{0.2104542553L, 0.7936177850L, -0.0040720468L},
                             {1.9779984951L, -2.4285922050L, 0.4505937099L},
                             {0.0259040371L, 0.7827717662L, -0.8086757660L}}};
const Matrix kOklabToLms = inverse(kLmsToOklab);
const Matrix kLmsToLinear = inverse(kLinearToLms);

Vector linearOfOklab(Real lightness, Real a, Real b) {
    Vector lms = times(kOklabToLms, Vector{lightness, a, b});
    for (Real& v : lms) {
        v = v * v * v;
    }
    return times(kLmsToLinear, lms);
}

Vector encoded(const Vector& linear) {
    Vector out{};
    for (std::size_t i = 0; i < 3; ++i) {
        const Real c = linear[i];
        const Real magnitude = std::abs(c);
        out[i] = magnitude <= 0.0031308L
                     ? 12.92L * c
                     : std::copysign(1.055L * std::pow(magnitude, 1.0L / 2.4L) - 0.055L, c);
    }
    return out;
}

Real radians(Real degrees) {
    return degrees * std::numbers::pi_v<Real> / 180.0L;
}

// HSL as the first style sheets defined it, from the two levels t1 and t2.
Vector srgbOfHsl(Real hue, Real saturation, Real lightness) {
    hue = std::fmod(hue, 360.0L);
    if (hue < 0) {
        hue += 360.0L;
    }
    const Real t2 = lightness <= 0.5L ? lightness * (saturation + 1.0L)
                                      : lightness + saturation - lightness * saturation;
    const Real t1 = lightness * 2.0L - t2;
    const auto channel = [&](Real h) {
        if (h < 0) {
            h += 360.0L;
        }
        if (h >= 360.0L) {
            h -= 360.0L;
        }
        if (h < 60.0L) {
            return t1 + (t2 - t1) * h / 60.0L;
        }
        if (h < 180.0L) {
            return t2;
        }
        if (h < 240.0L) {
            return t1 + (t2 - t1) * (240.0L - h) / 60.0L;
        }
        return t1;
    };
    return {channel(hue + 120.0L), channel(hue), channel(hue - 120.0L)};
}

// --- The colours and their texts -------------------------------------------

enum class Function { Rgb, Hsl, Hwb, Lab, Lch, Oklab, Oklch };
constexpr int kFunctions = 7;

struct Shape {
    const char* name;
    CssFunction css;
    // Each component's range in units of its last decimal, and the decimals.
    std::array<std::pair<long, long>, 3> range;
    int decimals;
    int hue;  // the component that is a hue, or -1
    // What 100% of each component is, 0 where a percentage is no spelling of
    // the number; for hsl() and hwb() the number is itself a percentage.
    std::array<Real, 3> hundredPercent;
};

const Shape kShapes[kFunctions] = {
    {"rgb",
     CssFunction::Rgb,
     {{{-1000, 26500}, {-1000, 26500}, {-1000, 26500}}},
     2,
     -1,
     {255.0L, 255.0L, 255.0L}},
    {"hsl",
     CssFunction::Hsl,
     {{{0, 35999}, {-500, 10500}, {-500, 10500}}},
     2,
     0,
     {0.0L, 100.0L, 100.0L}},
    {"hwb", CssFunction::Hwb, {{{0, 35999}, {0, 10000}, {0, 10000}}}, 2, 0, {0.0L, 100.0L, 100.0L}},
    {"lab",
     CssFunction::Lab,
     {{{-500, 10500}, {-13000, 13000}, {-13000, 13000}}},
     2,
     -1,
     {100.0L, 125.0L, 125.0L}},
    {"lch",
     CssFunction::Lch,
     {{{-500, 10500}, {-500, 15000}, {0, 35999}}},
     2,
     2,
     {100.0L, 150.0L, 0.0L}},
    {"oklab",
     CssFunction::Oklab,
     {{{-500, 10500}, {-4000, 4000}, {-4000, 4000}}},
     4,
     -1,
     {1.0L, 0.4L, 0.4L}},
    {"oklch",
     CssFunction::Oklch,
     {{{-500, 10500}, {-200, 4000}, {0, 35999}}},
     4,
     2,
     {1.0L, 0.4L, 0.0L}},
};

// A number as a style sheet writes it: exactly `units` of the last of
// `decimals` places.
std::string fixed(long units, int decimals) {
    std::string digits = std::to_string(units < 0 ? -units : units);
    if (decimals > 0) {
        if (digits.size() <= static_cast<std::size_t>(decimals)) {
            digits.insert(0, static_cast<std::size_t>(decimals) + 1 - digits.size(), '0');
        }
        digits.insert(digits.size() - static_cast<std::size_t>(decimals), ".");
    }
    return (units < 0 ? "-" : "") + digits;
}

// A number worked out here, to more digits than a double holds.
std::string precise(Real value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.21Lg", value);
    return text;
}

struct Written {
    Function function;
    std::array<long, 3> units;  // each component in units of its last decimal
    Real value(std::size_t i) const {
        return static_cast<Real>(units[i]) /
               std::pow(10.0L, kShapes[static_cast<int>(function)].decimals);
    }
};

// The colour in sRGB, 0..1 a channel, as the definitions give it; with the
// clamps style sheets apply to each component first.
Vector srgbOf(const Written& w) {
    const Real v0 = w.value(0);
    const Real v1 = w.value(1);
    const Real v2 = w.value(2);
    const auto clamp = [](Real v, Real low, Real high) {
        return v < low ? low : v > high ? high : v;
    };
    switch (w.function) {
        case Function::Rgb:
            return {clamp(v0, 0, 255) / 255.0L, clamp(v1, 0, 255) / 255.0L,
                    clamp(v2, 0, 255) / 255.0L};
        case Function::Hsl:
            return srgbOfHsl(v0, (v1 < 0 ? 0 : v1) / 100.0L, v2 / 100.0L);
        case Function::Hwb: {
            const Real white = v1 / 100.0L;
            const Real black = v2 / 100.0L;
            if (white + black >= 1.0L) {
                const Real grey = white / (white + black);
                return {grey, grey, grey};
            }
            Vector pure = srgbOfHsl(v0, 1.0L, 0.5L);
            for (Real& c : pure) {
                c = c * (1.0L - white - black) + white;
            }
            return pure;
        }
        case Function::Lab:
            return encoded(linearOfLab(clamp(v0, 0, 100), v1, v2));
        case Function::Lch: {
            const Real chroma = v1 < 0 ? 0 : v1;
            return encoded(linearOfLab(clamp(v0, 0, 100), chroma * std::cos(radians(v2)),
                                       chroma * std::sin(radians(v2))));
        }
        case Function::Oklab:
            return encoded(linearOfOklab(clamp(v0, 0, 1), v1, v2));
        case Function::Oklch: {
            const Real chroma = v1 < 0 ? 0 : v1;
            return encoded(linearOfOklab(clamp(v0, 0, 1), chroma * std::cos(radians(v2)),
                                         chroma * std::sin(radians(v2))));
        }
    }
    return {};
}

// The bytes of a colour inside sRGB whose every channel is clear of a
// rounding edge; nothing where the conversion here and the program's may
// differ in the last bits of the answer, or where the colour is mapped into
// sRGB.
std::optional<Colour> definiteColour(const Vector& srgb) {
    std::array<int, 3> bytes{};
    for (std::size_t i = 0; i < 3; ++i) {
        const Real c = srgb[i];
        if (!(c >= -1e-7L && c <= 1.0L + 1e-7L)) {
            return std::nullopt;
        }
        const Real scaled = (c < 0 ? 0 : c > 1 ? 1 : c) * 255.0L + 0.5L;
        const Real edge = scaled - std::floor(scaled);
        if (edge < 1e-4L || edge > 1.0L - 1e-4L) {
            return std::nullopt;
        }
        bytes[i] = static_cast<int>(std::floor(scaled));
    }
    return Colour::fromRgb(bytes[0], bytes[1], bytes[2]);
}

// One way to write the colour, with whether it gives the program's reader
// exactly the numbers of the plain text (the same doubles) or only the same
// colour in exact arithmetic.
struct Spelling {
    std::string what;
    std::string text;
    bool exact;
};

// The separators and letter cases a spelling is made with.
struct Style {
    fuzzing::FuzzInput* in;
    std::string blank() {
        static const char kBlanks[] = {' ', '\t', '\n', '\r', '\f'};
        std::string out(1, ' ');
        for (int more = in->below(3); more > 0; --more) {
            out += kBlanks[in->below(5)];
        }
        return out;
    }
    std::string cased(std::string word) {
        for (char& c : word) {
            if (in->below(2) == 0 && c >= 'a' && c <= 'z') {
                c = static_cast<char>(c - 'a' + 'A');
            }
        }
        return word;
    }
};

std::vector<Spelling> spellingsOf(const Written& w, fuzzing::FuzzInput& in) {
    const Shape& shape = kShapes[static_cast<int>(w.function)];
    const auto plain = [&](std::size_t i) { return fixed(w.units[i], shape.decimals); };
    const auto join = [](const std::string& name, const std::array<std::string, 3>& parts,
                         const std::string& between, const std::string& tail) {
        return name + "(" + parts[0] + between + parts[1] + between + parts[2] + tail + ")";
    };
    std::array<std::string, 3> numbers = {plain(0), plain(1), plain(2)};
    const bool percentages = w.function == Function::Hsl || w.function == Function::Hwb;
    if (percentages) {
        numbers[1] += "%";
        numbers[2] += "%";
    }
    std::vector<Spelling> out;
    out.push_back({"plain", join(shape.name, numbers, " ", ""), true});

    Style style{&in};
    {
        std::string text = style.blank() + style.cased(shape.name) + "(" + style.blank();
        for (std::size_t i = 0; i < 3; ++i) {
            std::string part = numbers[i];
            text += (i > 0 ? style.blank() : "") + part;
        }
        text += style.blank() + ")" + style.blank();
        out.push_back({"blanks and letter case", text, true});
    }
    for (const char* alpha : {"/ 1", "/100%", "/ 1.5", "/ 1e0"}) {
        out.push_back({std::string("alpha ") + alpha,
                       join(shape.name, numbers, " ", std::string(" ") + alpha), true});
    }
    if (w.function == Function::Rgb || w.function == Function::Hsl) {
        const std::string alias = std::string(shape.name) + "a";
        out.push_back({"the name with an a", join(alias, numbers, " ", ""), true});
        out.push_back({"commas", join(shape.name, numbers, ",", ""), true});
        out.push_back({"commas and an alpha", join(alias, numbers, " , ", ", 1"), true});
    }
    // "none" for each component that is 0.
    std::array<std::string, 3> nones = numbers;
    bool anyNone = false;
    for (std::size_t i = 0; i < 3; ++i) {
        if (w.units[i] == 0) {
            nones[i] = style.cased("none");
            anyNone = true;
        }
    }
    if (anyNone) {
        out.push_back({"none for 0", join(shape.name, nones, " ", ""), true});
    }
    // The hue whole turns away, and in the other units.
    if (shape.hue >= 0) {
        const auto h = static_cast<std::size_t>(shape.hue);
        const Real degrees = w.value(h);
        const auto withHue = [&](const std::string& hue) {
            std::array<std::string, 3> parts = numbers;
            parts[h] = hue;
            return join(shape.name, parts, " ", "");
        };
        int turns = in.below(7) - 3;
        if (turns == 0) {
            turns = -1;
        }
        const long scale = shape.decimals == 2 ? 100 : 10000;
        out.push_back({"the hue " + std::to_string(turns) + " turns away",
                       withHue(fixed(w.units[h] + turns * 360L * scale, shape.decimals)), false});
        out.push_back({"the hue in deg", withHue(style.cased(plain(h) + "deg")), true});
        out.push_back(
            {"the hue in grad", withHue(precise(degrees / 0.9L) + style.cased("grad")), false});
        out.push_back(
            {"the hue in rad", withHue(precise(radians(degrees)) + style.cased("rad")), false});
        out.push_back({"the hue in turns",
                       withHue(precise(degrees / 360.0L + turns) + style.cased("turn")), false});
    }
    // Percentages for numbers, or for hsl() and hwb() numbers for percentages.
    std::array<std::string, 3> swapped = numbers;
    bool anySwapped = false;
    for (std::size_t i = 0; i < 3; ++i) {
        if (shape.hundredPercent[i] == 0 || in.below(4) == 0) {
            continue;
        }
        anySwapped = true;
        swapped[i] =
            percentages ? plain(i) : precise(w.value(i) / shape.hundredPercent[i] * 100.0L) + "%";
    }
    if (anySwapped) {
        out.push_back({percentages ? "numbers for percentages" : "percentages for numbers",
                       join(shape.name, swapped, " ", ""), false});
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::FuzzInput in(data, size);
    Written w{static_cast<Function>(in.below(kFunctions)), {}};
    const Shape& shape = kShapes[static_cast<int>(w.function)];
    for (std::size_t i = 0; i < 3; ++i) {
        const auto [low, high] = shape.range[i];
        // Now and then exactly 0, for "none".
        w.units[i] = in.below(8) == 0 ? 0 : low + static_cast<long>(in.u16() % (high - low + 1));
    }
    const std::vector<Spelling> spellings = spellingsOf(w, in);
    const std::optional<Colour> definite = definiteColour(srgbOf(w));
    const std::optional<Colour> plain = colour::readCssColour(
        std::u16string(spellings.front().text.begin(), spellings.front().text.end()));
    check(plain.has_value(), "a colour written plainly in a style sheet's function reads");
    for (const Spelling& spelling : spellings) {
        const std::u16string text(spelling.text.begin(), spelling.text.end());
        const std::optional<Colour> read = colour::readCssColour(text);
        check(read == colour::readCssColourIn(text, shape.css),
              "a function reads the same alone as among all the forms");
        if (definite) {
            if (read != definite) {
                std::fprintf(stderr, "%s: %s read as %06x, the definitions give %06x\n",
                             spelling.what.c_str(), spelling.text.c_str(),
                             read ? static_cast<unsigned>(read->value()) : 0xFFFFFFFFu,
                             static_cast<unsigned>(definite->value()));
            }
            check(read == definite,
                  "a colour inside sRGB reads to the bytes that the definitions of its colour "
                  "space give, in every spelling");
        } else if (spelling.exact && read != plain) {
            std::fprintf(stderr, "%s: %s read as %06x, written plainly %06x\n",
                         spelling.what.c_str(), spelling.text.c_str(),
                         read ? static_cast<unsigned>(read->value()) : 0xFFFFFFFFu,
                         static_cast<unsigned>(plain->value()));
            check(false, "every spelling of the same numbers reads to the same colour");
        }
    }
    return 0;
}
