/*
 * Does the window's colour arithmetic on packed 0x00BBGGRR values: complement, swatch shift,
 * lightening, grey and the resolving of system colours. A colour is split into channels, the sums
 * are formed in wider integers, and the checked conversions bring them back, so an extreme offset
 * ends in a failure and not in a wrapped colour.
 */
#include "colour/colour.h"

#include <cstdlib>
#include <initializer_list>

namespace colour {
namespace {

// Composes three 16-bit channels without limiting them, as the swatch shift
// does; the sum must fit 32 bits.
Colour composeDirectly(Integer red, Integer green, Integer blue) {
    return Colour(
        toLong(std::int64_t{red} + 256 * std::int64_t{green} + 65536 * std::int64_t{blue}));
}

// The absolute value is taken in 64 bits, where even the lowest 32-bit number has one; the 16-bit
// conversion then refuses what is too large for a channel.
Channel reflected(std::int64_t shiftedChannel) {
    return toInteger(std::int64_t{std::llabs(toLong(shiftedChannel))});
}

}  // namespace

Colour InvertColor(Channel red, Channel green, Channel blue) {
    const auto distance = [](Channel c) {
        return toInteger(std::int64_t{std::abs(toInteger(255 - std::int64_t{c}))});
    };
    return Colour::fromRgb(distance(red), distance(green), distance(blue));
}

Colour LightDesktopColours::colour(int index) const {
    for (const SystemColourEntry& entry : kLightDesktop) {
        if (entry.index == index) {
            return entry.colour;
        }
    }
    return Colour(0);
}

Colour Get颜色的值(Colour Color, const SystemColours& system) {
    return Color.isSystem() ? system.colour(Color.systemIndex()) : Color;
}

Colour qz改变颜色(Colour Color, Long Value) {
    const std::int32_t c = Color.value();
    const Integer R = toInteger(std::int64_t{c & 0xFF});
    const Integer G = toInteger(std::int64_t{c / 256 % 256});
    const Integer B = toInteger(std::int64_t{c / 65536 % 256});

    Integer r = toInteger(std::int64_t{R} + Value);
    Integer g = toInteger(std::int64_t{G} + Value);
    // The product must fit 32 bits before it is divided. Blue 100 with Value -50 gives -5000 / 192
    // = -26, so 74.
    Integer b = toInteger(std::int64_t{B} + toLong(std::int64_t{B} * Value) / 192);

    for (Integer* channel : {&r, &g, &b}) {
        if (Value > 0 && *channel > 255) {
            *channel = 255;
        } else if (Value < 0 && *channel < 0) {
            *channel = 0;
        }
    }
    return composeDirectly(r, g, b);
}

Colour LightenColor(Colour uColour, Long OffSet) {
    const ChannelBytes bytes = channelBytes(uColour);
    const Channel red = reflected(std::int64_t{bytes.red} + OffSet);
    const Channel green = reflected(std::int64_t{bytes.green} + OffSet);
    const Channel blue = reflected(std::int64_t{bytes.blue} + OffSet);
    return Colour::fromRgb(red, green, blue);
}

Colour ColourTOGray(Colour uColor) {
    const std::int32_t c = uColor.value();
    // 1148544 splits into red 128, green 34432 / 256 = 134.5, which goes to the even 134, and blue
    // 17.53, which goes to 18; 280 / 3 then rounds to 93.
    const Integer r = toInteger(std::int64_t{c % 256});
    const Integer g = roundToInteger(static_cast<double>(c % 65536) / 256.0);
    const Integer b = roundToInteger(static_cast<double>(c) / 65536.0);
    const Integer grey = roundToInteger((static_cast<double>(r) + g + b) / 3.0);
    return Colour::fromRgb(grey, grey, grey);
}

}  // namespace colour
