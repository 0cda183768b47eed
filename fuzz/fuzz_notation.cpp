// The readers of typed colours with arbitrary texts: the numeric reading,
// Dec, vbToLong, HexToLong, RgbToLong and the digit-wise sum of the hex
// demonstration. Each either gives its result or fails with the program's own
// Overflow where its contract says so; the sanitizers catch any undefined
// behaviour on the way. Where a reader's result follows from the text by a
// simple rule, it is computed here in exact integers and compared.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "colour/failure.h"
#include "colour/notation.h"
#include "fuzz/fuzz_input.h"

namespace {

using colour::Colour;
using colour::Long;
using fuzzing::check;

constexpr std::int64_t kLongMax = 2147483647;

// The result of a reader, or nothing when it failed with Overflow; any other
// failure breaks the contract.
template <typename Read>
auto outcome(Read read) -> std::optional<decltype(read())> {
    try {
        return read();
    } catch (const colour::Failure& failure) {
        check(failure.kind() == colour::FailureKind::Overflow, "a reader fails only by overflow");
        return std::nullopt;
    }
}

std::optional<int> hexDigit(char16_t c) {
    if (c >= u'0' && c <= u'9') {
        return c - u'0';
    }
    if (c >= u'A' && c <= u'F') {
        return c - u'A' + 10;
    }
    if (c >= u'a' && c <= u'f') {
        return c - u'a' + 10;
    }
    return std::nullopt;
}

// Whether the platform may count the character as a digit too: the full-width
// forms are left to the implementation, and no rule here depends on them.
bool mayCountAsDigit(char16_t c) {
    return c >= 0xFF10 && c <= 0xFF5A;
}

bool isBlank(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\n';
}

// What Dec must give: walking from the right, a character outside the digit
// table gives 0 at once, and a sum beyond 32 bits fails on the way there.
// Nothing when the text has a character whose reading is the platform's own.
struct Expected {
    bool fails = false;
    Long value = 0;
};

std::optional<Expected> expectedDec(std::u16string_view text) {
    if (text.size() > 255) {
        return Expected{};
    }
    std::int64_t sum = 0;
    for (std::size_t place = 0; place < text.size(); ++place) {
        const char16_t c = text[text.size() - 1 - place];
        const std::optional<int> digit = hexDigit(c);
        if (!digit) {
            return mayCountAsDigit(c) ? std::nullopt : std::optional<Expected>(Expected{});
        }
        if (*digit != 0) {
            if (place >= 8) {
                return Expected{true};
            }
            sum += std::int64_t{*digit} << (4 * place);
            if (sum > kLongMax) {
                return Expected{true};
            }
        }
    }
    return Expected{false, static_cast<Long>(sum)};
}

void checkDec(std::u16string_view text) {
    const auto result = outcome([&] { return colour::Dec(text); });
    if (text.size() == 1 || text.size() == 2) {
        check(result && *result >= 0 && *result <= 255, "Dec of one or two characters is 0..255");
    }
    if (const auto expected = expectedDec(text)) {
        check(result.has_value() != expected->fails, "Dec fails exactly when its sum overflows");
        check(!result || *result == expected->value, "Dec gives the value of its digits");
    }
}

bool startsWithHexPrefix(std::u16string_view text) {
    return text.size() >= 2 && text[0] == u'&' && (text[1] == u'H' || text[1] == u'h');
}

// A pair of digits as Dec reads it: its value, or 0 when either character is
// outside the digit table. Nothing when the platform's own reading counts.
std::optional<int> pairValue(std::u16string_view pair) {
    int value = 0;
    for (const char16_t c : pair) {
        const std::optional<int> digit = hexDigit(c);
        if (!digit) {
            return mayCountAsDigit(c) ? std::nullopt : std::optional<int>(0);
        }
        value = value * 16 + *digit;
    }
    return value;
}

void checkVbToLong(std::u16string_view text) {
    const auto result = outcome([&] { return colour::vbToLong(text); });
    check(result.has_value(), "vbToLong does not fail");
    if (!startsWithHexPrefix(text)) {
        check(*result == colour::kUnreadable, "vbToLong of a text without &H is -1");
        return;
    }
    if (text.size() != 8 && text.size() != 11) {
        check(result->value() == 0, "vbToLong of another length than 8 or 11 is 0");
        return;
    }
    check(result->isPlain(), "vbToLong of a literal is a plain colour");
    const std::u16string_view bbggrr = text.substr(text.size() == 8 ? 2 : 4, 6);
    Long expected = 0;
    for (std::size_t k = 0; k < 3; ++k) {
        const std::optional<int> channel = pairValue(bbggrr.substr(2 * k, 2));
        if (!channel) {
            return;
        }
        expected = expected * 256 + *channel;
    }
    check(result->value() == expected, "vbToLong reads &H00BBGGRR& as 0x00BBGGRR");
}

void checkHexToLong(std::u16string_view text) {
    std::u16string rewritten(text);
    const auto result = outcome([&] { return colour::HexToLong(rewritten); });

    const std::u16string_view digits = text.substr(!text.empty() && text[0] == u'#' ? 1 : 0);
    check(rewritten.size() == digits.size(), "HexToLong takes off one leading # and no more");
    for (std::size_t i = 0; i < digits.size(); ++i) {
        const char16_t c = digits[i];
        const char16_t upper = c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c;
        check(rewritten[i] == upper || c > 0x7F, "HexToLong upper-cases the caller's text");
    }

    // Pair k weighs 256^k; from the fifth pair on any digit overflows, and
    // past 128 pairs the weight itself is beyond a double's range.
    std::int64_t sum = 0;
    for (std::size_t i = 0; i < digits.size(); i += 2) {
        const std::optional<int> value = pairValue(digits.substr(i, 2));
        if (!value) {
            return;
        }
        if (*value != 0) {
            sum = i >= 8 ? kLongMax + 1
                         : std::min(sum + (std::int64_t{*value} << (4 * i)), kLongMax + 1);
        }
    }
    const bool fails = sum > kLongMax || digits.size() > 256;
    check(result.has_value() != fails, "HexToLong fails exactly when its sum overflows");
    check(!result || result->value() == sum, "HexToLong reads RRGGBB as 0x00BBGGRR");
}

// A channel written in one to three decimal digits, 0..255.
std::optional<int> plainChannel(std::u16string_view piece) {
    if (piece.empty() || piece.size() > 3) {
        return std::nullopt;
    }
    int value = 0;
    for (const char16_t c : piece) {
        if (c < u'0' || c > u'9') {
            return std::nullopt;
        }
        value = value * 10 + (c - u'0');
    }
    return value <= 255 ? std::optional<int>(value) : std::nullopt;
}

// RgbToLong never fails; "r,g,b" with channels 0..255 reads back exactly.
void checkRgbToLong(std::u16string_view text) {
    const auto result = outcome([&] { return colour::RgbToLong(text); });
    check(result.has_value(), "RgbToLong does not fail");
    const std::size_t first = text.find(u',');
    if (first == text.npos) {
        return;
    }
    const std::size_t second = text.find(u',', first + 1);
    if (second == text.npos) {
        return;
    }
    const auto red = plainChannel(text.substr(0, first));
    const auto green = plainChannel(text.substr(first + 1, second - first - 1));
    const auto blue = plainChannel(text.substr(second + 1));
    if (red && green && blue) {
        check(result->value() == *red + 256 * *green + 65536 * *blue,
              "RgbToLong reads r,g,b as r + 256 g + 65536 b");
    }
}

// Blanks, tabs and line feeds are ignored wherever they stand; digits alone
// read as their value; a reading either fails or gives a finite number.
void checkReadNumber(std::u16string_view text) {
    const auto value = outcome([&] { return colour::readNumber(text); });
    check(!value || std::isfinite(*value), "the numeric reading is a finite number");
    std::u16string solid;
    for (const char16_t c : text) {
        if (!isBlank(c)) {
            solid += c;
        }
    }
    check(outcome([&] { return colour::readNumber(solid); }) == value,
          "blanks play no part in the numeric reading");

    if (solid.empty() || solid.size() > 15) {
        return;
    }
    std::int64_t digits = 0;
    for (const char16_t c : solid) {
        if (c < u'0' || c > u'9') {
            return;
        }
        digits = digits * 10 + (c - u'0');
    }
    check(value == static_cast<double>(digits), "decimal digits read as their value");
}

// Every character counts its numeric reading, so a decimal digit itself and
// anything else 0, weighted by 16 to the power of the places after it; past
// 256 places the weight is beyond a double's range.
void checkCode16To10(std::u16string_view text) {
    const auto result = outcome([&] { return colour::code16To10Sum(text); });
    std::int64_t sum = 0;
    for (std::size_t place = 0; place < text.size(); ++place) {
        const char16_t c = text[text.size() - 1 - place];
        if (mayCountAsDigit(c)) {
            return;
        }
        const int digit = c >= u'0' && c <= u'9' ? c - u'0' : 0;
        if (digit != 0) {
            sum = place >= 4 ? 32768 : std::min<std::int64_t>(sum + (digit << (4 * place)), 32768);
        }
    }
    const bool fails = sum > 32767 || text.size() > 256;
    check(result.has_value() != fails, "the digit-wise sum fails exactly when it overflows");
    check(!result || *result == sum, "the digit-wise sum weighs each digit by 16 per place");
}

// What each notation writes, it reads back.
void checkRoundTrips(Colour colour) {
    for (const colour::Notation& notation : colour::kNotations) {
        const auto read = outcome([&] { return notation.read(notation.format(colour)); });
        check(read == colour, "every notation reads back the colour it writes");
    }
}

// "LONG" stores the nearest 32-bit integer of the numeric reading, and 0 when
// nothing could be read.
void checkLong(std::u16string_view text) {
    const auto read = outcome([&] { return colour::kNotations[colour::kLongNotation].read(text); });
    const auto number = outcome([&] { return colour::readNumber(text); });
    check(number || read == Colour(0), "LONG stores 0 when the reading fails");
    check(!number || !read || std::abs(*number - read->value()) <= 0.5,
          "LONG reads the nearest 32-bit integer");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::FuzzInput in(data, size);
    const Colour plain(static_cast<Long>(in.u32() & 0xFFFFFFu));
    const std::u16string text = in.text(size);

    checkRoundTrips(plain);
    checkReadNumber(text);
    checkLong(text);
    checkDec(text);
    checkVbToLong(text);
    checkHexToLong(text);
    checkRgbToLong(text);
    checkCode16To10(text);
    return 0;
}
