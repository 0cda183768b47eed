/*
 * Measures how strongly two colours contrast, as a luminance ratio and as APCA's signed figure,
 * and words both as text. For the ratio, bytes become luminances, then a ratio, then whole
 * hundredths; the shown text and the level verdicts both start from those hundredths, so they
 * cannot disagree. APCA runs separately with its own table and weights.
 */
#include "colour/contrast.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "colour/colour_spaces.h"
#include "colour/text_forms.h"

namespace colour {

namespace {

// A function of a byte, worked out once for all 256: the contrasts of a whole
// palette are figured on every drag step.
using ByteTable = std::array<double, 256>;
// The function is given byte / 255, so 0..1, not the byte itself.
template <typename Function>
ByteTable tableOf(Function function) {
    ByteTable table{};
    for (std::size_t byte = 0; byte < table.size(); ++byte) {
        table[byte] = function(static_cast<double>(byte) / 255.0);
    }
    return table;
}
double at(const ByteTable& table, Channel byte) {
    return table[static_cast<std::size_t>(byte & 0xFF)];
}

// The reference APCA's screen luminance: a plain 2.4 power per channel and
// its own weights, not the sRGB curve.
double apcaLuminance(Colour colour) {
    // Filled on the first call and kept for later ones.
    static const ByteTable table = tableOf([](double c) { return std::pow(c, 2.4); });
    const Rgb rgb = LongToRgb(colour);
    return 0.2126729 * at(table, rgb.red) + 0.7151522 * at(table, rgb.green) +
           0.0721750 * at(table, rgb.blue);
}

// "[-]whole.fraction" with `places` digits after the point.
std::u16string pointText(bool negative, std::int64_t whole, std::int64_t fraction,
                         std::size_t places) {
    // The sign travels apart from the number because -0.5 has a whole part of 0, which cannot
    // carry it.
    std::u16string out = negative ? u"-" : u"";
    appendDecimal(out, whole);
    out += u'.';
    std::u16string digits;
    appendDecimal(digits, fraction);
    // Restores leading zeros: a fraction of 5 with two places is "05", so 1205 hundredths read
    // 12.05 and not 12.5.
    if (digits.size() < places) {
        out.append(places - digits.size(), u'0');
    }
    out += digits;
    return out;
}

}  // namespace

double relativeLuminance(Colour colour) {
    const Rgb rgb = LongToRgb(colour);
    return 0.2126 * linearByte(rgb.red) + 0.7152 * linearByte(rgb.green) +
           0.0722 * linearByte(rgb.blue);
}

double contrastRatio(Colour a, Colour b) {
    return luminanceRatio(relativeLuminance(a), relativeLuminance(b));
}

double luminanceRatio(double a, double b) {
    const double ratio = (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
    // Black and white give 1.05 / 0.05 = 21; the clamp stops rounding from carrying a ratio past
    // either end.
    return std::clamp(ratio, 1.0, 21.0);
}

int ratioHundredths(double ratio) {
    const double scaled = ratio * 100.0;
    const double nearest = std::round(scaled);
    return static_cast<int>(std::abs(scaled - nearest) < 1e-9 ? nearest : std::floor(scaled));
}

std::u16string ratioText(double ratio) {
    const int hundredths = ratioHundredths(ratio);
    return pointText(false, hundredths / 100, hundredths % 100, 2);
}

ContrastLevels contrastLevels(double ratio) {
    const int shown = ratioHundredths(ratio);
    ContrastLevels levels{};
    for (const ContrastLevel& level : kContrastLevels) {
        // Writes the member that the table row points to. A ratio of 4.499 counts as 449, so it
        // misses 450 but passes 300.
        levels.*level.passed = shown >= level.hundredths;
    }
    return levels;
}

std::u16string levelNames(const ContrastLevels& levels, LevelOutcome outcome) {
    std::u16string names;
    for (const ContrastLevel& level : kContrastLevels) {
        // Skips a level whose result is not the one asked for; the same test serves both outcomes.
        if ((levels.*level.passed) != (outcome == LevelOutcome::Passed)) {
            continue;
        }
        if (!names.empty()) {
            names += u'、';
        }
        names += level.name;
    }
    return names;
}

double apcaContrast(Colour text, Colour background) {
    // Constants of the reference implementation 0.0.98G-4g.
    constexpr double kNormBg = 0.56, kNormText = 0.57, kRevText = 0.62, kRevBg = 0.65;
    constexpr double kBlackThreshold = 0.022, kBlackClamp = 1.414;
    constexpr double kScale = 1.14, kLowOffset = 0.027, kLowClip = 0.1, kDeltaYMin = 0.0005;

    // Near-black luminances are lifted along a soft clamp, as the
    // reference does for the flare of real screens.
    const auto clamped = [&](double y) {
        // Black, with luminance 0, is lifted to 0.022^1.414, about 0.0045.
        return y > kBlackThreshold ? y : y + std::pow(kBlackThreshold - y, kBlackClamp);
    };
    const double textY = clamped(apcaLuminance(text));
    const double backgroundY = clamped(apcaLuminance(background));
    if (std::abs(backgroundY - textY) < kDeltaYMin) {
        return 0.0;
    }
    // Each polarity has its own pair of exponents, so swapping the colours changes more than the
    // sign: black on white gives about 106.0, white on black about -107.9.
    if (backgroundY > textY) {
        const double sapc = (std::pow(backgroundY, kNormBg) - std::pow(textY, kNormText)) * kScale;
        return sapc < kLowClip ? 0.0 : (sapc - kLowOffset) * 100.0;
    }
    const double sapc = (std::pow(backgroundY, kRevBg) - std::pow(textY, kRevText)) * kScale;
    return sapc > -kLowClip ? 0.0 : (sapc + kLowOffset) * 100.0;
}

std::u16string apcaText(double lc) {
    // Rounding comes before the sign is read, so -0.04 becomes 0 tenths and shows as "0.0".
    const auto tenths = static_cast<std::int64_t>(std::round(lc * 10.0));
    const std::int64_t magnitude = tenths < 0 ? -tenths : tenths;
    return pointText(tenths < 0, magnitude / 10, magnitude % 10, 1);
}

}  // namespace colour
