// How readable one colour is on another, against formulas worked out here
// anew in long double from the published definitions, not from the
// program's tables: the relative-luminance contrast ratio, cut (never
// rounded) to hundredths, with the levels it passes, and the APCA lightness
// contrast Lc of the W3 reference implementation 0.0.98G-4g.
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include "colour/colour.h"
#include "colour/contrast.h"
#include "fuzz/fuzz_input.h"

namespace {

using colour::Colour;
using fuzzing::check;

struct Bytes {
    int red;
    int green;
    int blue;
};

Bytes bytesOf(Colour plain) {
    const auto value = static_cast<std::uint32_t>(plain.value());
    return {static_cast<int>(value & 0xFF), static_cast<int>(value >> 8 & 0xFF),
            static_cast<int>(value >> 16 & 0xFF)};
}

// The relative luminance of an sRGB colour: each channel through the sRGB
// curve (linear up to 0.04045), weighed 0.2126, 0.7152 and 0.0722.
long double relativeLuminance(Bytes c) {
    const auto light = [](int byte) {
        const long double v = byte / 255.0L;
        return v <= 0.04045L ? v / 12.92L : std::pow((v + 0.055L) / 1.055L, 2.4L);
    };
    return 0.2126L * light(c.red) + 0.7152L * light(c.green) + 0.0722L * light(c.blue);
}

long double contrastRatio(Bytes a, Bytes b) {
    const long double la = relativeLuminance(a);
    const long double lb = relativeLuminance(b);
    return la > lb ? (la + 0.05L) / (lb + 0.05L) : (lb + 0.05L) / (la + 0.05L);
}

// Where a figure lies so near a whole step (a hundredth, a tenth) that the
// arithmetic of either side may put it on either side: both neighbours count.
constexpr long double kNearAStep = 1e-7L;

struct Shown {
    long long hundredths;
    bool either;  // it may also be one more
};

// The ratio as it is shown: cut to hundredths.
Shown shownRatio(long double ratio) {
    const long double scaled = ratio * 100.0L;
    const long double below = std::floor(scaled);
    if (scaled - below > 1.0L - kNearAStep) {
        return {static_cast<long long>(below), true};
    }
    if (scaled - below < kNearAStep && below > 100.0L) {
        return {static_cast<long long>(below) - 1, true};
    }
    return {static_cast<long long>(below), false};
}

std::u16string twoDecimals(long long hundredths) {
    std::string text = std::to_string(hundredths / 100) + "." +
                       std::to_string(hundredths % 100 / 10) + std::to_string(hundredths % 10);
    return {text.begin(), text.end()};
}

void checkRatio(Colour a, Colour b) {
    const double ratio = colour::contrastRatio(a, b);
    check(ratio == colour::contrastRatio(b, a), "the ratio is the same whichever comes first");
    const long double expected = contrastRatio(bytesOf(a), bytesOf(b));
    check(std::abs(ratio - expected) <= 1e-12L * expected,
          "the ratio is (lighter + 0.05) / (darker + 0.05) of the relative luminances");

    const Shown shown = shownRatio(expected);
    const int hundredths = colour::ratioHundredths(ratio);
    check(hundredths == shown.hundredths || (shown.either && hundredths == shown.hundredths + 1),
          "the shown ratio is cut to hundredths, never rounded up");
    check(colour::ratioText(ratio) == twoDecimals(hundredths),
          "the ratio's text is its hundredths with two decimals");
    // The levels are judged on the shown figure.
    const colour::ContrastLevels levels = colour::contrastLevels(ratio);
    check(levels.aaNormal == (hundredths >= 450) && levels.aaaNormal == (hundredths >= 700) &&
              levels.aaLarge == (hundredths >= 300) && levels.aaaLarge == (hundredths >= 450) &&
              levels.graphics == (hundredths >= 300),
          "text passes AA at 4.5 and AAA at 7, large text at 3 and 4.5, graphics at 3");
}

// APCA 0.0.98G-4g: screen luminance with a plain 2.4 power, a soft clamp
// near black, then the two power curves of normal and reverse polarity,
// clipped near zero and offset.
struct Apca {
    long double lc;
    bool either;  // so near a clip that 0 counts too
};

Apca apcaContrast(Bytes text, Bytes background) {
    const auto screen = [](Bytes c) {
        const auto power = [](int byte) { return std::pow(byte / 255.0L, 2.4L); };
        const long double y =
            0.2126729L * power(c.red) + 0.7151522L * power(c.green) + 0.0721750L * power(c.blue);
        return y >= 0.022L ? y : y + std::pow(0.022L - y, 1.414L);
    };
    const long double yText = screen(text);
    const long double yBackground = screen(background);
    const long double delta = std::abs(yBackground - yText);
    if (delta < 0.0005L - 1e-15L) {
        return {0.0L, false};
    }
    const bool nearDelta = delta < 0.0005L + 1e-15L;
    long double sapc = 0.0L;
    long double lc = 0.0L;
    bool nearClip = false;
    if (yBackground > yText) {
        sapc = (std::pow(yBackground, 0.56L) - std::pow(yText, 0.57L)) * 1.14L;
        lc = sapc < 0.1L ? 0.0L : (sapc - 0.027L) * 100.0L;
        nearClip = std::abs(sapc - 0.1L) < 1e-12L;
    } else {
        sapc = (std::pow(yBackground, 0.65L) - std::pow(yText, 0.62L)) * 1.14L;
        lc = sapc > -0.1L ? 0.0L : (sapc + 0.027L) * 100.0L;
        nearClip = std::abs(sapc + 0.1L) < 1e-12L;
    }
    return {lc, nearDelta || nearClip};
}

// One decimal, halves away from zero, no "-0.0"; nothing where the figure
// lies on a half.
std::optional<std::u16string> oneDecimal(long double lc) {
    const long double tenths = std::abs(lc) * 10.0L;
    const long double below = std::floor(tenths);
    if (std::abs(tenths - below - 0.5L) < kNearAStep) {
        return std::nullopt;
    }
    const auto rounded = static_cast<long long>(below) + (tenths - below > 0.5L ? 1 : 0);
    const std::string text = (lc < 0 && rounded != 0 ? "-" : "") + std::to_string(rounded / 10) +
                             "." + std::to_string(rounded % 10);
    return std::u16string(text.begin(), text.end());
}

void checkApca(Colour text, Colour background) {
    const double lc = colour::apcaContrast(text, background);
    const Apca expected = apcaContrast(bytesOf(text), bytesOf(background));
    check(std::abs(lc - expected.lc) < 1e-9L || (expected.either && lc == 0.0),
          "APCA Lc follows 0.0.98G-4g: text and background each with their own exponent");
    if (std::abs(lc - expected.lc) < 1e-9L) {
        if (const auto shown = oneDecimal(expected.lc)) {
            check(colour::apcaText(lc) == *shown, "APCA Lc is shown to one decimal");
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::FuzzInput in(data, size);
    const Colour first(static_cast<colour::Long>(in.u32() & 0xFFFFFFu));
    const Colour second(static_cast<colour::Long>(in.u32() & 0xFFFFFFu));
    checkRatio(first, second);
    checkApca(first, second);
    checkApca(second, first);
    return 0;
}
