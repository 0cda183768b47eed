#pragma once

#include <array>
#include <compare>
#include <cstdint>

#include "colour/checked.h"

namespace colour {

using Channel = Integer;  // red, green or blue; 0..255 when it leaves LongToRgb

struct Rgb {
    Channel red = 0;
    Channel green = 0;
    Channel blue = 0;

    friend constexpr bool operator==(const Rgb&, const Rgb&) = default;
};

// A value limited to a channel's 0..255.
constexpr int limitToByte(std::int64_t value) {
    return static_cast<int>(value < 0 ? 0 : (value > 255 ? 255 : value));
}

// A colour as the window stores it: a signed 32-bit value laid out 0x00BBGGRR.
// A plain colour lies in 0..0xFFFFFF. A negative value names a system colour:
// bit 31 set and the system colour index in the low bits.
class Colour {
  public:
    static constexpr std::int32_t kMaxPlain = 0xFFFFFF;
    // The platform's system colour indexes run 0..30; 5, 8 and 15 are the
    // ones the window uses.
    static constexpr int kLastSystemIndex = 30;

    constexpr Colour() = default;
    explicit constexpr Colour(std::int32_t raw) : raw_(raw) {}

    // RGB composition: red + 256 green + 65536 blue. A channel above 255
    // counts as 255; callers pass channels of 0 or more, and a negative one
    // counts as 0.
    static constexpr Colour fromRgb(int red, int green, int blue) {
        return Colour(limitToByte(red) + 256 * limitToByte(green) + 65536 * limitToByte(blue));
    }
    static constexpr Colour system(int index) {
        return Colour(static_cast<std::int32_t>(0x80000000u | static_cast<std::uint32_t>(index)));
    }

    constexpr std::int32_t value() const { return raw_; }

    constexpr bool isPlain() const { return raw_ >= 0 && raw_ <= kMaxPlain; }
    constexpr bool isSystem() const { return raw_ < 0; }
    constexpr int systemIndex() const { return raw_ & 0x7FFFFFFF; }
    // What a control accepts as its background or text colour.
    constexpr bool isValid() const {
        return isPlain() || (isSystem() && systemIndex() <= kLastSystemIndex);
    }

    friend constexpr auto operator<=>(const Colour&, const Colour&) = default;

  private:
    std::int32_t raw_ = 0;
};

inline constexpr Colour kBlack{0x000000};
inline constexpr Colour kWhite{0xFFFFFF};
inline constexpr Colour kWindowBackground = Colour::system(5);
inline constexpr Colour kWindowText = Colour::system(8);
inline constexpr Colour kButtonFace = Colour::system(15);

// The platform's table of system colours.
class SystemColours {
  public:
    virtual ~SystemColours() = default;
    // The current plain colour of a system colour index; 0 for an index the
    // platform does not have.
    virtual Colour colour(int index) const = 0;
};

// A system colour index with the plain colour a desktop gives it.
struct SystemColourEntry {
    int index;
    Colour colour;
};

// A light desktop theme's system colours: white windows, black text and a
// light grey button face (15790320). Every other index has 0.
inline constexpr std::array<SystemColourEntry, 3> kLightDesktop = {{
    {kWindowBackground.systemIndex(), kWhite},
    {kWindowText.systemIndex(), kBlack},
    {kButtonFace.systemIndex(), Colour(0xF0F0F0)},
}};

// The system colours of kLightDesktop, fixed whatever the desktop: what runs
// without a desktop paints with them, so that its output depends on its own
// input alone.
class LightDesktopColours : public SystemColours {
  public:
    Colour colour(int index) const override;
};

// The channels of a colour before any limiting: for a colour of 0 or more
// bytes 0, 1 and 2 (byte 3 is ignored); for a negative colour red and green
// carry its sign (-255..0) and blue is bits 16..23.
struct ChannelBytes {
    std::int32_t red;
    std::int32_t green;
    std::int32_t blue;
};
constexpr ChannelBytes channelBytes(Colour colour) {
    const std::int32_t c = colour.value();
    return {c % 256, (c & static_cast<std::int32_t>(0xFFFFFF00u)) / 256 % 256,
            (c & 0xFF0000) / 65536};
}

// Splits a colour into its channels, each limited to 0..255: for a colour of
// 0 or more bytes 0, 1 and 2; for a negative colour red and green come out 0
// and blue is bits 16..23.
constexpr Rgb LongToRgb(Colour colour) {
    const ChannelBytes bytes = channelBytes(colour);
    return {static_cast<Channel>(limitToByte(bytes.red)),
            static_cast<Channel>(limitToByte(bytes.green)),
            static_cast<Channel>(limitToByte(bytes.blue))};
}

// The contrast colour RGB(|255 - r|, |255 - g|, |255 - b|), each difference a
// 16-bit Channel; for channels 0..255 the complement of each. Fails with an
// overflow only for channels far outside 0..255.
Colour InvertColor(Channel red, Channel green, Channel blue);

// A system colour resolved to the platform's current plain colour; any other
// colour is returned as it is.
Colour Get颜色的值(Colour Color, const SystemColours& system);

// The swatch shift: red and green move by Value, blue by (blue * Value) \ 192
// (truncated toward zero), so blue moves in proportion to its own level. With
// Value > 0 channels above 255 become 255, with Value < 0 channels below 0
// become 0, with Value 0 nothing is limited. Defined for plain colours; a
// channel outside 16 bits is an overflow failure.
Colour qz改变颜色(Colour Color, Long Value);

// Moves every channel by OffSet and reflects a negative result to its
// absolute value (100 - 148 gives 48), then limits it to 255. A channel
// outside 16 bits is an overflow failure.
Colour LightenColor(Colour uColour, Long OffSet);

// The grey of a colour: green and blue are taken as fractions that the lower
// bytes pull up, each rounded half to even, and the mean of the three is
// rounded the same way (1148544 gives grey 93). A grey of 256 counts as 255.
Colour ColourTOGray(Colour uColor);

}  // namespace colour
