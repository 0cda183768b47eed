// The channel arithmetic and the text forms with arbitrary colours, shifts
// and channels. Every operation either fails with the program's own Overflow
// or returns a colour; the sanitizers catch any undefined behaviour on the
// way. Within the ranges the callers use, nothing fails and every result is a
// plain colour.
#include <cstdint>
#include <optional>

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

bool within(Long value, Long low, Long high) {
    return value >= low && value <= high;
}

bool isChannel(Channel channel) {
    return channel >= 0 && channel <= 255;
}

void checkShift(Colour colour, Long shift) {
    const auto shifted = outcome([&] { return colour::qz改变颜色(colour, shift); });
    if (colour.isPlain() && within(shift, -255, 255)) {
        check(shifted && shifted->isPlain(), "a swatch shift of a plain colour is a plain colour");
        check(shift != 0 || *shifted == colour, "a swatch shift by 0 keeps the colour");
    }
}

void checkLighten(Colour colour, Long offset) {
    const auto lightened = outcome([&] { return colour::LightenColor(colour, offset); });
    check(!lightened || lightened->isPlain(), "LightenColor composes a plain colour");
    if (colour.isPlain() && within(offset, -348, 242)) {
        check(lightened.has_value(), "LightenColor over the ramp's offsets does not fail");
        check(offset != 0 || *lightened == colour, "LightenColor by 0 keeps the colour");
    }
}

void checkGrey(Colour colour) {
    const auto grey = outcome([&] { return colour::ColourTOGray(colour); });
    if (grey) {
        const colour::Rgb channels = colour::LongToRgb(*grey);
        check(grey->isPlain() && channels.red == channels.green && channels.green == channels.blue,
              "ColourTOGray gives a plain grey");
    }
    check(!colour.isPlain() || grey.has_value(), "ColourTOGray of a plain colour does not fail");
}

void checkInvert(Channel red, Channel green, Channel blue) {
    const auto inverted = outcome([&] { return colour::InvertColor(red, green, blue); });
    check(!inverted || inverted->isPlain(), "InvertColor composes a plain colour");
    if (isChannel(red) && isChannel(green) && isChannel(blue)) {
        check(inverted == Colour::fromRgb(255 - red, 255 - green, 255 - blue),
              "InvertColor of channels 0..255 is their complement");
    }
}

void checkTextForms(Colour colour) {
    const colour::Rgb channels = colour::LongToRgb(colour);
    check(isChannel(channels.red) && isChannel(channels.green) && isChannel(channels.blue),
          "LongToRgb gives channels 0..255");
    check(colour::literalForm(colour).size() == 11, "the literal form has 11 characters");
    check(colour::htmlForm(colour).size() == 7, "the HTML form has 7 characters");
    const std::u16string decimal = colour::decimalForm(colour.value());
    std::int64_t readBack = 0;
    for (const char16_t digit : decimal.substr(colour.value() < 0 ? 1 : 0)) {
        check(digit >= u'0' && digit <= u'9', "the decimal form holds only digits after its sign");
        readBack = readBack * 10 + (digit - u'0');
    }
    check((colour.value() < 0 ? -readBack : readBack) == colour.value(),
          "the decimal form reads back to the value");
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
