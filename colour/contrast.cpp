#include "colour/contrast.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace colour {

namespace {

// sRGB transfer curve of one byte, for the relative luminance.
double linearised(Channel byte) {
    const double c = byte / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

std::u16string widened(const char* text) {
    std::u16string out;
    for (; *text != '\0'; ++text) {
        out += static_cast<char16_t>(*text);
    }
    return out;
}

// The reference APCA's screen luminance: a plain 2.4 power per channel and
// its own weights, not the sRGB curve.
double apcaLuminance(Colour colour) {
    const Rgb rgb = LongToRgb(colour);
    const auto power = [](Channel byte) { return std::pow(byte / 255.0, 2.4); };
    return 0.2126729 * power(rgb.red) + 0.7151522 * power(rgb.green) + 0.0721750 * power(rgb.blue);
}

}  // namespace

double relativeLuminance(Colour colour) {
    const Rgb rgb = LongToRgb(colour);
    return 0.2126 * linearised(rgb.red) + 0.7152 * linearised(rgb.green) +
           0.0722 * linearised(rgb.blue);
}

double contrastRatio(Colour a, Colour b) {
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    const double ratio = (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
    return std::clamp(ratio, 1.0, 21.0);
}

int ratioHundredths(double ratio) {
    const double scaled = ratio * 100.0;
    const double nearest = std::round(scaled);
    return static_cast<int>(std::abs(scaled - nearest) < 1e-9 ? nearest : std::floor(scaled));
}

std::u16string ratioText(double ratio) {
    const int hundredths = ratioHundredths(ratio);
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%d.%02d", hundredths / 100, hundredths % 100);
    return widened(buffer);
}

ContrastLevels contrastLevels(double ratio) {
    const int shown = ratioHundredths(ratio);
    return {shown >= 450, shown >= 700, shown >= 300, shown >= 450, shown >= 300};
}

double apcaContrast(Colour text, Colour background) {
    // Constants of the reference implementation 0.0.98G-4g.
    constexpr double kNormBg = 0.56, kNormText = 0.57, kRevText = 0.62, kRevBg = 0.65;
    constexpr double kBlackThreshold = 0.022, kBlackClamp = 1.414;
    constexpr double kScale = 1.14, kLowOffset = 0.027, kLowClip = 0.1, kDeltaYMin = 0.0005;

    // Near-black luminances are lifted along a soft clamp, as the
    // reference does for the flare of real screens.
    const auto clamped = [&](double y) {
        return y > kBlackThreshold ? y : y + std::pow(kBlackThreshold - y, kBlackClamp);
    };
    const double textY = clamped(apcaLuminance(text));
    const double backgroundY = clamped(apcaLuminance(background));
    if (std::abs(backgroundY - textY) < kDeltaYMin) {
        return 0.0;
    }
    if (backgroundY > textY) {
        const double sapc = (std::pow(backgroundY, kNormBg) - std::pow(textY, kNormText)) * kScale;
        return sapc < kLowClip ? 0.0 : (sapc - kLowOffset) * 100.0;
    }
    const double sapc = (std::pow(backgroundY, kRevBg) - std::pow(textY, kRevText)) * kScale;
    return sapc > -kLowClip ? 0.0 : (sapc + kLowOffset) * 100.0;
}

std::u16string apcaText(double lc) {
    const double tenths = std::round(lc * 10.0);
    const long whole = static_cast<long>(tenths);
    const long magnitude = whole < 0 ? -whole : whole;
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%s%ld.%ld", whole < 0 ? "-" : "", magnitude / 10,
                  magnitude % 10);
    return widened(buffer);
}

}  // namespace colour
