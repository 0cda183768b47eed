// The channel arithmetic and the text forms with arbitrary colours, shifts
// and channels. Every operation either fails with the program's own Overflow
// or returns a colour; the sanitizers catch any undefined behaviour on the
// way. For a plain colour each result is worked out here again from the
// rules in 64-bit integers, failing exactly where a 16-bit channel or a
// 32-bit product would leave its type, and compared.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include "colour/colour.h"
#include "colour/failure.h"
#include "colour/text_forms.h"
#include "fuzz/fuzz_input.h"

namespace {

using colour::Channel;
using colour::Colour;
using colour::Long;
using fuzzing::check;

// The colour an operation returns, or nothing when it failed with Overflow;
// any other failure breaks the contract.
template <typename Operation>
std::optional<Colour> outcome(Operation operation) {
    try {
        return operation();
    } catch (const colour::Failure& failure) {
        check(failure.kind() == colour::FailureKind::Overflow, "arithmetic fails only by overflow");
        return std::nullopt;
    }
}

bool fitsInteger(std::int64_t value) {
    return value >= INT16_MIN && value <= INT16_MAX;
}

bool fitsLong(std::int64_t value) {
    return value >= INT32_MIN && value <= INT32_MAX;
}

// Red, green and blue of a plain colour: bytes 0, 1 and 2.
struct Bytes {
    std::int64_t red;
    std::int64_t green;
    std::int64_t blue;
};

Bytes bytesOf(Colour plain) {
    const std::int64_t c = plain.value();
    return {c & 0xFF, c >> 8 & 0xFF, c >> 16 & 0xFF};
}

// Channels already in 0..255, composed as red + 256 green + 65536 blue.
Colour composed(Bytes channels) {
    return Colour(static_cast<Long>(channels.red + 256 * channels.green + 65536 * channels.blue));
}

std::int64_t atMost255(std::int64_t channel) {
    return std::min<std::int64_t>(channel, 255);
}

// Nearest integer to numerator / denominator (both positive), a tie going
// to the even neighbour.
std::int64_t nearestHalfEven(std::int64_t numerator, std::int64_t denominator) {
    const std::int64_t quotient = numerator / denominator;
    const std::int64_t twiceRemainder = 2 * (numerator % denominator);
    if (twiceRemainder > denominator || (twiceRemainder == denominator && quotient % 2 == 1)) {
        return quotient + 1;
    }
    return quotient;
}

// Red and green move by the shift, blue by blue * shift / 192 truncated
// toward zero; each channel is a 16-bit value and blue * shift a 32-bit one.
// A rise is then limited to 255, a fall to 0.
std::optional<Colour> expectedShift(Colour plain, std::int64_t shift) {
    const Bytes c = bytesOf(plain);
    const std::int64_t blueStep = c.blue * shift;
    Bytes moved{c.red + shift, c.green + shift, c.blue + blueStep / 192};
    if (!fitsLong(blueStep) ||
        !(fitsInteger(moved.red) && fitsInteger(moved.green) && fitsInteger(moved.blue))) {
        return std::nullopt;
    }
    for (std::int64_t* channel : {&moved.red, &moved.green, &moved.blue}) {
        *channel = shift > 0 ? atMost255(*channel) : std::max<std::int64_t>(*channel, 0);
    }
    return composed(moved);
}

void checkShift(Colour colour, Long shift) {
    const auto shifted = outcome([&] { return colour::qz改变颜色(colour, shift); });
    if (colour.isPlain()) {
        check(shifted == expectedShift(colour, shift),
              "a swatch shift moves red and green by the shift and blue by blue * shift \\ 192");
    }
}

// Each channel c becomes |c + offset|, a 16-bit value, counted as 255 above
// it: a fall below 0 is reflected, not limited.
std::optional<Colour> expectedLighten(Colour plain, std::int64_t offset) {
    const Bytes c = bytesOf(plain);
    Bytes moved{c.red + offset, c.green + offset, c.blue + offset};
    for (std::int64_t* channel : {&moved.red, &moved.green, &moved.blue}) {
        *channel = *channel < 0 ? -*channel : *channel;
        if (!fitsInteger(*channel)) {
            return std::nullopt;
        }
        *channel = atMost255(*channel);
    }
    return composed(moved);
}

void checkLighten(Colour colour, Long offset) {
    const auto lightened = outcome([&] { return colour::LightenColor(colour, offset); });
    check(!lightened || lightened->isPlain(), "LightenColor composes a plain colour");
    if (colour.isPlain()) {
        check(lightened == expectedLighten(colour, offset),
              "LightenColor reflects each channel plus the offset and limits it to 255");
    }
}

// Green is G + R/256 and blue B + (256 G + R)/65536, each rounded half to
// even, and the grey the mean of red, green and blue rounded the same way; a
// grey of 256 counts as 255.
Colour expectedGrey(Colour plain) {
    const Bytes c = bytesOf(plain);
    const std::int64_t green = nearestHalfEven(256 * c.green + c.red, 256);
    const std::int64_t blue = nearestHalfEven(65536 * c.blue + 256 * c.green + c.red, 65536);
    const std::int64_t grey = atMost255(nearestHalfEven(c.red + green + blue, 3));
    return composed({grey, grey, grey});
}

void checkGrey(Colour colour) {
    const auto grey = outcome([&] { return colour::ColourTOGray(colour); });
    if (grey) {
        const colour::Rgb channels = colour::LongToRgb(*grey);
        check(grey->isPlain() && channels.red == channels.green && channels.green == channels.blue,
              "ColourTOGray gives a plain grey");
    }
    if (colour.isPlain()) {
        check(grey == expectedGrey(colour), "ColourTOGray is the rounded mean of its channels");
    }
}

// Each channel becomes |255 - c|, the difference a 16-bit value, counted as
// 255 above it.
std::optional<Colour> expectedInvert(Channel red, Channel green, Channel blue) {
    Bytes distance{255 - std::int64_t{red}, 255 - std::int64_t{green}, 255 - std::int64_t{blue}};
    for (std::int64_t* channel : {&distance.red, &distance.green, &distance.blue}) {
        if (!fitsInteger(*channel)) {
            return std::nullopt;
        }
        *channel = atMost255(*channel < 0 ? -*channel : *channel);
    }
    return composed(distance);
}

void checkInvert(Channel red, Channel green, Channel blue) {
    const auto inverted = outcome([&] { return colour::InvertColor(red, green, blue); });
    check(inverted == expectedInvert(red, green, blue),
          "InvertColor gives the distance of each channel from 255, at most 255");
}

std::u16string hexPairOf(std::int64_t channel) {
    static constexpr char16_t kDigits[] = u"0123456789ABCDEF";
    return {kDigits[channel / 16], kDigits[channel % 16]};
}

std::u16string decimalOf(std::int64_t channel) {
    return channel >= 10 ? decimalOf(channel / 10) + decimalOf(channel % 10)
                         : std::u16string(1, static_cast<char16_t>(u'0' + channel));
}

// A colour of 0 or more splits into its bytes 0, 1 and 2; a negative one into
// red 0, green 0 and bits 16..23 as blue. The forms are written from those.
void checkTextForms(Colour colour) {
    const colour::Rgb channels = colour::LongToRgb(colour);
    const Bytes bytes = bytesOf(Colour(colour.value() & Colour::kMaxPlain));
    const Bytes want = colour.value() >= 0 ? bytes : Bytes{0, 0, bytes.blue};
    check(channels.red == want.red && channels.green == want.green && channels.blue == want.blue,
          "LongToRgb gives bytes 0..2, or 0, 0 and bits 16..23 for a negative colour");

    check(colour::literalForm(colour) ==
              u"&H00" + hexPairOf(want.blue) + hexPairOf(want.green) + hexPairOf(want.red) + u"&",
          "the literal form is &H00BBGGRR&");
    check(colour::htmlForm(colour) ==
              u"#" + hexPairOf(want.red) + hexPairOf(want.green) + hexPairOf(want.blue),
          "the HTML form is #RRGGBB");
    check(colour::callForm(colour) == u"RGB(" + decimalOf(want.red) + u"," + decimalOf(want.green) +
                                          u"," + decimalOf(want.blue) + u")",
          "the call form is RGB(r,g,b)");

    const std::int64_t value = colour.value();
    const std::u16string magnitude = decimalOf(value < 0 ? -value : value);
    check(colour::decimalForm(value) == (value < 0 ? u"-" + magnitude : magnitude),
          "the decimal form is the digits, after a - when negative");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::FuzzInput in(data, size);
    const Colour colour(in.i32());
    const Long shift = in.i32();
    const Channel red = in.i16();
    const Channel green = in.i16();
    const Channel blue = in.i16();

    checkShift(colour, shift);
    checkLighten(colour, shift);
    checkGrey(colour);
    checkInvert(red, green, blue);
    checkTextForms(colour);
    return 0;
}
