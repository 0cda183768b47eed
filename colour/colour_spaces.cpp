/*
 * Converts colours between sRGB and HSL, HWB, Lab and OKLab, and brings colours outside sRGB back
 * into it. The Lab and OKLab conversions pass through linear light and XYZ on D65 in both
 * directions, and Lab adapts to D50 on top. Colours that start as bytes take their linear light
 * from a table, other channels have the curve computed, and both then share one core. The gamut
 * mapping sits above these: it works in OKLCH, measures in OKLab and ends in nearestColour.
 */
#include "colour/colour_spaces.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace colour {

namespace {

using Matrix = std::array<std::array<double, 3>, 3>;

// Each row of m is multiplied with v taken as a column, so in nested calls the innermost matrix
// applies first.
Triple times(const Matrix& m, const Triple& v) {
    return {m[0][0] * v.first + m[0][1] * v.second + m[0][2] * v.third,
            m[1][0] * v.first + m[1][1] * v.second + m[1][2] * v.third,
            m[2][0] * v.first + m[2][1] * v.second + m[2][2] * v.third};
}

// Linear sRGB and XYZ on D65, the matrices in the exact fractions that style
// sheets use, so that the two directions are each other's inverse.
constexpr Matrix kLinearSrgbToXyz = {{
    {506752.0 / 1228815, 87881.0 / 245763, 12673.0 / 70218},
    {87098.0 / 409605, 175762.0 / 245763, 12673.0 / 175545},
    {7918.0 / 409605, 87881.0 / 737289, 1001167.0 / 1053270},
}};
constexpr Matrix kXyzToLinearSrgb = {{
    {12831.0 / 3959, -329.0 / 214, -1974.0 / 3959},
    {-851781.0 / 878810, 1648619.0 / 878810, 36519.0 / 878810},
    {705.0 / 12673, -2585.0 / 12673, 705.0 / 667},
}};
// Bradford chromatic adaptation between the D65 and D50 whites.
constexpr Matrix kD65ToD50 = {{
    {1.0479297925449969, 0.022946870601609652, -0.05019226628920524},
    {0.02962780877005599, 0.9904344267538799, -0.017073799063418826},
    {-0.009243040646204504, 0.015055191490298152, 0.7518742814281371},
}};
// The opposite direction of kD65ToD50. srgbFromLab relies on it to undo what labFromLinear
// applied, so the two may change only together.
constexpr Matrix kD50ToD65 = {{
    {0.955473421488075, -0.02309845494876471, 0.06325924320057072},
    {-0.0283697093338637, 1.0099953980813041, 0.021041441191917323},
    {0.012314014864481998, -0.020507649298898964, 1.330365926242124},
}};
// XYZ on D65 to the cone responses of OKLab, and those, cube-rooted, to OKLab.
constexpr Matrix kXyzToLms = {{
    {0.8190224379967030, 0.3619062600528904, -0.1288737815209879},
    {0.0329836539323885, 0.9292868615863434, 0.0361446663506424},
    {0.0481771893596242, 0.2642395317527308, 0.6335478284694309},
}};
constexpr Matrix kLmsToXyz = {{
    {1.2268798758459243, -0.5578149944602171, 0.2813910456659647},
    {-0.0405757452148008, 1.1122868032803170, -0.0717110580655164},
    {-0.0763729366746601, -0.4214933324022432, 1.5869240198367816},
}};
// The first row sums to 1 and the other two to 0 (within rounding), so three equal roots, which is
// a grey, give that root as lightness and no a or b.
constexpr Matrix kLmsToOklab = {{
    {0.2104542683093140, 0.7936177747023054, -0.0040720430116193},
    {1.9779985324311684, -2.4285922420485799, 0.4505937096174110},
    {0.0259040424655478, 0.7827717124575296, -0.8086757549230774},
}};
constexpr Matrix kOklabToLms = {{
    {1.0, 0.3963377773761749, 0.2158037573099136},
    {1.0, -0.1055613458156586, -0.0638541728258133},
    {1.0, -0.0894841775298119, -1.2914855480194092},
}};

// The D50 white of Lab, as chromaticity 0.3457, 0.3585.
constexpr Triple kD50White = {0.3457 / 0.3585, 1.0, (1.0 - 0.3457 - 0.3585) / 0.3585};
// kLabEpsilon is (6/29)^3, where the cube root gives way to a straight line. Times kLabKappa it is
// 216 / 27 = 8, the lightness at the joint: 116 * 6/29 - 16 = 8.
constexpr double kLabEpsilon = 216.0 / 24389;
constexpr double kLabKappa = 24389.0 / 27;

// The sRGB transfer curve, odd-symmetric so that channels below 0 survive
// the round trip.
double linear(double c) {
    // The magnitude chooses the piece and copysign puts the sign back. std::pow on a negative base
    // with exponent 2.4 would give not-a-number.
    const double magnitude = std::abs(c);
    return magnitude <= 0.04045 ? c / 12.92
                                : std::copysign(std::pow((magnitude + 0.055) / 1.055, 2.4), c);
}
// Undoes linear(). The pieces meet at the same point seen from the other side: 0.04045 / 12.92 is
// about 0.0031308.
double encoded(double c) {
    const double magnitude = std::abs(c);
    return magnitude <= 0.0031308 ? c * 12.92
                                  : std::copysign(1.055 * std::pow(magnitude, 1 / 2.4) - 0.055, c);
}

Triple linearOf(const Triple& srgb) {
    return {linear(srgb.first), linear(srgb.second), linear(srgb.third)};
}
Triple encodedOf(const Triple& rgb) {
    return {encoded(rgb.first), encoded(rgb.second), encoded(rgb.third)};
}

// Takes the largest channel and its distance to the smallest, and gives degrees. max must be one
// of the channels unchanged, because it is compared for exact equality. For (1, 0, 0.5) red is
// largest and g < b, so -0.5 + 6 = 5.5 sixths of the circle, 330 degrees.
double hueOf(const Triple& srgb, double max, double delta) {
    const auto [r, g, b] = srgb;
    double hue = 0.0;
    if (delta == 0.0) {
        return hue;
    }
    if (max == r) {
        hue = (g - b) / delta + (g < b ? 6.0 : 0.0);
    } else if (max == g) {
        hue = (b - r) / delta + 2.0;
    } else {
        hue = (r - g) / delta + 4.0;
    }
    return hue * 60.0;
}

double wrappedHue(double hue) {
    double wrapped = std::fmod(hue, 360.0);
    if (wrapped < 0.0) {
        wrapped += 360.0;
    }
    // Adding 360 to a tiny negative remainder such as -1e-20 rounds to exactly 360, which has to
    // become 0 to keep the result below 360.
    return wrapped >= 360.0 ? 0.0 : wrapped;
}

// The bounds are exact, with no tolerance: a channel a rounding error above 1 counts as outside.
// Not-a-number fails both comparisons and is outside too.
bool inGamut(const Triple& srgb) {
    const auto inside = [](double c) { return c >= 0.0 && c <= 1.0; };
    return inside(srgb.first) && inside(srgb.second) && inside(srgb.third);
}

Triple clipped(const Triple& srgb) {
    const auto clip = [](double c) { return std::clamp(c, 0.0, 1.0); };
    return {clip(srgb.first), clip(srgb.second), clip(srgb.third)};
}

Triple linearOf(Colour colour) {
    const Rgb rgb = LongToRgb(colour);
    return {linearByte(rgb.red), linearByte(rgb.green), linearByte(rgb.blue)};
}

}  // namespace

double linearByte(Channel byte) {
    // Filled once, on the first call. Byte 10 (0.0392) is the last on the straight piece of the
    // curve, and byte 11 (0.0431) the first on the power piece.
    static const std::array<double, 256> table = [] {
        std::array<double, 256> values{};
        for (int i = 0; i < 256; ++i) {
            values[static_cast<std::size_t>(i)] = linear(i / 255.0);
        }
        return values;
    }();
    // The mask keeps the index inside the table whatever the argument: 256 reads entry 0.
    return table[static_cast<std::size_t>(byte & 0xFF)];
}

Triple srgbFromLinear(const Triple& linearSrgb) {
    return encodedOf(linearSrgb);
}

// A system colour has to be resolved first, since LongToRgb gives it red and green 0.
Triple srgbOf(Colour colour) {
    const Rgb rgb = LongToRgb(colour);
    return {rgb.red / 255.0, rgb.green / 255.0, rgb.blue / 255.0};
}

Colour nearestColour(const Triple& srgb) {
    const auto byte = [](double c) {
        // Clamping comes before the cast so that the result fits a byte; 0.5 gives floor(127.5 +
        // 0.5) = 128. Clamping does not remove not-a-number, which callers must keep out.
        return static_cast<int>(std::floor(std::clamp(c, 0.0, 1.0) * 255.0 + 0.5));
    };
    return Colour::fromRgb(byte(srgb.first), byte(srgb.second), byte(srgb.third));
}

Triple hslFromSrgb(const Triple& srgb) {
    const double max = std::max({srgb.first, srgb.second, srgb.third});
    const double min = std::min({srgb.first, srgb.second, srgb.third});
    const double lightness = (max + min) / 2.0;
    const double delta = max - min;
    double saturation = 0.0;
    double hue = hueOf(srgb, max, delta);
    // Channels outside 0..1 can reach a lightness of 0 or 1 while still differing, as (1.5, 0.5,
    // 0.5) does, and the division below would then be by zero.
    if (delta != 0.0 && lightness != 0.0 && lightness != 1.0) {
        saturation = (max - lightness) / std::min(lightness, 1.0 - lightness);
    }
    // A lightness outside 0..1 makes the divisor negative. Half a turn of hue with the sign
    // dropped names the same colour: (1.2, 1, 1) has lightness 1.1 and saturation -1 at hue 0, and
    // becomes hue 180 with saturation 1.
    if (saturation < 0.0) {
        hue += 180.0;
        saturation = -saturation;
    }
    return {wrappedHue(hue), saturation, lightness};
}

Triple srgbFromHsl(const Triple& hsl) {
    const double hue = wrappedHue(hsl.first);
    const double saturation = hsl.second;
    const double lightness = hsl.third;
    const double amount = saturation * std::min(lightness, 1.0 - lightness);
    const auto channel = [&](double n) {
        // k is the position on the hue circle in steps of 30 degrees, shifted per channel by n.
        // For hue 0, saturation 1 and lightness 0.5, amount is 0.5: red has k = 0, limited to -1,
        // giving 1, while green (k = 8) and blue (k = 4) reach 1, giving 0.
        const double k = std::fmod(n + hue / 30.0, 12.0);
        return lightness - amount * std::max(-1.0, std::min({k - 3.0, 9.0 - k, 1.0}));
    };
    return {channel(0.0), channel(8.0), channel(4.0)};
}

Triple hwbFromSrgb(const Triple& srgb) {
    const double max = std::max({srgb.first, srgb.second, srgb.third});
    const double min = std::min({srgb.first, srgb.second, srgb.third});
    return {wrappedHue(hueOf(srgb, max, max - min)), min, 1.0 - max};
}

Triple srgbFromHwb(const Triple& hwb) {
    const auto [hue, whiteness, blackness] = hwb;
    // Whiteness and blackness that fill the whole colour leave no room for hue, so only their
    // proportion counts: 0.6 and 0.9 give grey 0.4. The divisor is at least 1 here.
    if (whiteness + blackness >= 1.0) {
        const double grey = whiteness / (whiteness + blackness);
        return {grey, grey, grey};
    }
    const Triple pure = srgbFromHsl({hue, 1.0, 0.5});
    // Squeezes the pure hue between whiteness and 1 - blackness: with 0.2 and 0.3 the scale is
    // 0.5, so a channel of 0 becomes 0.2 and one of 1 becomes 0.7.
    const double scale = 1.0 - whiteness - blackness;
    return {pure.first * scale + whiteness, pure.second * scale + whiteness,
            pure.third * scale + whiteness};
}

namespace {
Triple labFromLinear(const Triple& linearSrgb) {
    const Triple xyz = times(kD65ToD50, times(kLinearSrgbToXyz, linearSrgb));
    // The straight piece also carries zero and negative t. White has t = 1 on all three axes,
    // hence lightness 116 - 16 = 100 and a and b about 0.
    const auto f = [](double t) {
        return t > kLabEpsilon ? std::cbrt(t) : (kLabKappa * t + 16.0) / 116.0;
    };
    const double fx = f(xyz.first / kD50White.first);
    const double fy = f(xyz.second / kD50White.second);
    const double fz = f(xyz.third / kD50White.third);
    return {116.0 * fy - 16.0, 500.0 * (fx - fy), 200.0 * (fy - fz)};
}
}  // namespace

Triple labFromSrgb(const Triple& srgb) {
    return labFromLinear(linearOf(srgb));
}
Triple labOf(Colour colour) {
    return labFromLinear(linearOf(colour));
}

Triple srgbFromLab(const Triple& lab) {
    const auto [lightness, a, b] = lab;
    const double fy = (lightness + 16.0) / 116.0;
    const double fx = a / 500.0 + fy;
    const double fz = fy - b / 200.0;
    const auto inverse = [](double f) {
        const double cube = f * f * f;
        return cube > kLabEpsilon ? cube : (116.0 * f - 16.0) / kLabKappa;
    };
    // Y is decided on the lightness itself, with the joint at 8: lightness 5 takes the straight
    // piece, 5 / 903.3, about 0.0055.
    const double y = lightness > kLabKappa * kLabEpsilon ? fy * fy * fy : lightness / kLabKappa;
    const Triple xyz = {inverse(fx) * kD50White.first, y * kD50White.second,
                        inverse(fz) * kD50White.third};
    // Nothing is limited here, so a Lab colour outside sRGB yields channels below 0 or above 1;
    // gamutMapped accepts those.
    return encodedOf(times(kXyzToLinearSrgb, times(kD50ToD65, xyz)));
}

namespace {
Triple oklabFromLinear(const Triple& linearSrgb) {
    const Triple lms = times(kXyzToLms, times(kLinearSrgbToXyz, linearSrgb));
    // Out-of-gamut colours can have negative cone responses. std::cbrt keeps their sign, where
    // std::pow with 1/3 would give not-a-number.
    return times(kLmsToOklab, {std::cbrt(lms.first), std::cbrt(lms.second), std::cbrt(lms.third)});
}
}  // namespace

Triple oklabFromSrgb(const Triple& srgb) {
    return oklabFromLinear(linearOf(srgb));
}
Triple oklabOf(Colour colour) {
    return oklabFromLinear(linearOf(colour));
}

Triple srgbFromOklab(const Triple& oklab) {
    const Triple root = times(kOklabToLms, oklab);
    const auto cube = [](double v) { return v * v * v; };
    const Triple lms = {cube(root.first), cube(root.second), cube(root.third)};
    return encodedOf(times(kXyzToLinearSrgb, times(kLmsToXyz, lms)));
}

Triple polarFromRectangular(const Triple& rectangular) {
    const auto [lightness, a, b] = rectangular;
    const double chroma = std::sqrt(a * a + b * b);
    // atan2 gives -180..180, which wrapping moves to 0..360: a = 0 with b = -1 is -90 and becomes
    // 270.
    const double hue =
        chroma == 0.0 ? 0.0 : wrappedHue(std::atan2(b, a) * 180.0 / std::numbers::pi);
    return {lightness, chroma, hue};
}

Triple rectangularFromPolar(const Triple& polar) {
    const auto [lightness, chroma, hue] = polar;
    // Wrapping first makes hues 0 and 360 give identical results, not merely close ones.
    const double radians = wrappedHue(hue) * std::numbers::pi / 180.0;
    return {lightness, chroma * std::cos(radians), chroma * std::sin(radians)};
}

double deltaEOK(const Triple& a, const Triple& b) {
    const double dl = a.first - b.first;
    const double da = a.second - b.second;
    const double db = a.third - b.third;
    return std::sqrt(dl * dl + da * da + db * db);
}

namespace {

// The chroma search of the gamut mapping for an origin (OKLCH) that lies
// outside sRGB with a lightness strictly between 0 and 1: the chroma is
// lowered by binary search until clipping the channels moves the colour by
// less than a just-noticeable difference.
Colour chromaReduced(const Triple& origin) {
    constexpr double kJnd = 0.02;
    constexpr double kEpsilon = 0.0001;
    // How far clipping moves a colour of the given chroma, and the clipped
    // channels.
    Triple current = origin;
    // Reads current by reference, so each call measures the chroma last stored there, and leaves
    // the clipped channels in its argument.
    const auto clipDistance = [&](Triple& clippedSrgb) {
        const Triple candidate = rectangularFromPolar(current);
        clippedSrgb = clipped(srgbFromOklab(candidate));
        return deltaEOK(oklabFromSrgb(clippedSrgb), candidate);
    };
    Triple result;
    if (clipDistance(result) < kJnd) {
        return nearestColour(result);
    }
    double low = 0.0;
    double high = origin.second;
    // The search keeps low at a chroma that is in gamut or clips by less than kJnd, and high at
    // one that clips by kJnd or more. Once low has been accepted through clipping, larger chromas
    // are no longer tested for being in gamut.
    bool lowInGamut = true;
    while (high - low > kEpsilon) {
        current.second = (low + high) / 2.0;
        if (lowInGamut && inGamut(srgbFromOklab(rectangularFromPolar(current)))) {
            low = current.second;
            continue;
        }
        const double distance = clipDistance(result);
        if (distance < kJnd) {
            // Just under the limit is close enough, so the search ends early.
            if (kJnd - distance < kEpsilon) {
                return nearestColour(result);
            }
            lowInGamut = false;
            low = current.second;
        } else {
            high = current.second;
        }
    }
    // result holds the clipped channels measured last, not necessarily those at low. The first
    // measurement before the loop has filled it even if the loop never runs.
    return nearestColour(result);
}

}  // namespace

std::optional<Colour> gamutMapped(const Triple& srgb) {
    // Must come first: not-a-number would fail inGamut, count as not finite and then reach
    // nearestColour through the clipping.
    if (std::isnan(srgb.first) || std::isnan(srgb.second) || std::isnan(srgb.third)) {
        return std::nullopt;
    }
    if (inGamut(srgb)) {
        return nearestColour(srgb);
    }
    // Infinite channels have no OKLab; they clip.
    if (!std::isfinite(srgb.first) || !std::isfinite(srgb.second) || !std::isfinite(srgb.third)) {
        return nearestColour(clipped(srgb));
    }
    const Triple origin = polarFromRectangular(oklabFromSrgb(srgb));
    // chromaReduced expects a lightness strictly between 0 and 1, so both ends are settled before
    // it.
    if (origin.first >= 1.0) {
        return kWhite;
    }
    if (origin.first <= 0.0) {
        return kBlack;
    }
    return chromaReduced(origin);
}

Colour gamutMappedOklch(const Triple& oklch) {
    if (oklch.first >= 1.0) {
        return kWhite;
    }
    if (oklch.first <= 0.0) {
        return kBlack;
    }
    const Triple srgb = srgbFromOklab(rectangularFromPolar(oklch));
    if (inGamut(srgb)) {
        return nearestColour(srgb);
    }
    // Hands over the caller's own coordinates, not ones recomputed from srgb, so the search starts
    // at exactly the given lightness, chroma and hue.
    return chromaReduced(oklch);
}

}  // namespace colour
