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
#include "colour/forms.h"
#include "colour/notation.h"
#include "fuzz/fuzz_input.h"

namespace {

using colour::Colour;
using colour::Long;
using fuzzing::check;

constexpr std::int64_t kLongMax = 2147483647;

// Wide enough for a piece of eighteen digits weighed by 256^7.
__extension__ using Wide = __int128;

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

std::u16string withoutBlanks(std::u16string_view text) {
    std::u16string solid;
    for (const char16_t c : text) {
        if (!isBlank(c)) {
            solid += c;
        }
    }
    return solid;
}

char16_t upperAscii(char16_t c) {
    return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c;
}

// The numeric reading of a text worked out exactly: numerator / 10^places.
// A value from 10^12 up is only known to be that large, and one beyond a
// double's range makes the reading fail.
//
// The program reads into a double and rounds that. With at most five decimal
// places and a size below 2^33 (beyond which every 32-bit sum overflows
// however it is rounded), the double and the sums made from it stay within
// 2^-18 of the exact values, while a value that is no tie lies at least
// 1/200000 from every half: rounding either gives the same integer. Other
// texts are not compared.
struct Reading {
    enum Kind { Exact, Huge, Fails } kind = Exact;
    Wide numerator = 0;
    int places = 0;
};

constexpr int kMaxPlaces = 5;
constexpr std::int64_t kHugeDigits = 13;  // 10^12 and more

// Nothing where the rules leave the reading open or a double could round
// it differently.
std::optional<Reading> exactReading(std::u16string_view text) {
    const std::u16string solid = withoutBlanks(text);
    if (std::any_of(solid.begin(), solid.end(), mayCountAsDigit)) {
        return std::nullopt;
    }
    const auto at = [&](std::size_t k) { return k < solid.size() ? solid[k] : u'\0'; };
    const auto decimalDigit = [&](std::size_t k) { return at(k) >= u'0' && at(k) <= u'9'; };

    // "&H" and "&O" digits. Whether a run that fills 16 bits reads as
    // negative is the implementation's choice, so such runs are not compared.
    if (at(0) == u'&' && (upperAscii(at(1)) == u'H' || upperAscii(at(1)) == u'O')) {
        const int base = upperAscii(at(1)) == u'H' ? 16 : 8;
        Reading reading;
        for (std::size_t i = 2; hexDigit(at(i)) && *hexDigit(at(i)) < base; ++i) {
            reading.numerator = reading.numerator * base + *hexDigit(at(i));
            if (reading.numerator >= 0x8000) {
                return std::nullopt;
            }
        }
        return reading;
    }

    // A sign, then digits with at most one point.
    const bool negative = at(0) == u'-';
    std::size_t i = negative || at(0) == u'+' ? 1 : 0;
    Wide mantissa = 0;
    std::int64_t significant = 0;  // digits from the first that is not 0
    std::int64_t places = 0;
    bool point = false;
    for (;; ++i) {
        if (decimalDigit(i)) {
            significant += mantissa != 0 || at(i) != u'0' ? 1 : 0;
            if (significant > 18) {
                return std::nullopt;
            }
            mantissa = mantissa * 10 + (at(i) - u'0');
            places += point ? 1 : 0;
        } else if (at(i) == u'.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (mantissa == 0) {
        return Reading{};  // no digits, or only zeros
    }

    // An exponent counts only when a digit follows its letter and sign.
    std::int64_t exponent = 0;
    if (at(i) == u'E' || at(i) == u'e') {
        std::size_t k = i + 1;
        const bool down = at(k) == u'-';
        k += down || at(k) == u'+' ? 1 : 0;
        for (; decimalDigit(k); ++k) {
            exponent = std::min<std::int64_t>(exponent * 10 + (at(k) - u'0'), 1000000);
        }
        exponent = down ? -exponent : exponent;
    }

    const std::int64_t scale = exponent - places;        // the value is mantissa * 10^scale
    const std::int64_t magnitude = significant + scale;  // 10^(magnitude-1) <= |value|
    if (magnitude > 309) {
        return Reading{Reading::Fails};
    }
    if (magnitude == 309) {
        return std::nullopt;  // about the largest double
    }
    if (magnitude >= kHugeDigits) {
        return Reading{Reading::Huge};
    }
    if (-scale > kMaxPlaces) {
        return std::nullopt;
    }
    for (std::int64_t k = 0; k < scale; ++k) {
        mantissa *= 10;
    }
    return Reading{Reading::Exact, negative ? -mantissa : mantissa,
                   static_cast<int>(std::max<std::int64_t>(-scale, 0))};
}

Wide powerOfTen(int places) {
    Wide power = 1;
    for (int k = 0; k < places; ++k) {
        power *= 10;
    }
    return power;
}

// The nearest integer to numerator / denominator (denominator positive), a
// value exactly halfway going to the even neighbour.
Wide nearestHalfEven(Wide numerator, Wide denominator) {
    Wide below = numerator / denominator;
    if (below * denominator > numerator) {
        --below;  // the floor, for a negative numerator
    }
    const Wide twiceRest = 2 * (numerator - below * denominator);
    const bool odd = below % 2 != 0;
    return twiceRest > denominator || (twiceRest == denominator && odd) ? below + 1 : below;
}

bool fitsLong(Wide value) {
    return value >= -kLongMax - 1 && value <= kLongMax;
}

// Blanks, tabs and line feeds are ignored wherever they stand; a reading
// either fails, beyond a double's range, or gives a finite number, and a
// whole number exactly.
void checkReadNumber(std::u16string_view text) {
    const auto value = outcome([&] { return colour::readNumber(text); });
    check(!value || std::isfinite(*value), "the numeric reading is a finite number");
    check(outcome([&] { return colour::readNumber(withoutBlanks(text)); }) == value,
          "blanks play no part in the numeric reading");

    const std::optional<Reading> reading = exactReading(text);
    if (!reading || reading->kind == Reading::Huge) {
        return;
    }
    check(value.has_value() == (reading->kind == Reading::Exact),
          "the numeric reading fails exactly beyond a double's range");
    check(!value || reading->places != 0 || *value == static_cast<double>(reading->numerator),
          "a whole number reads as its value");
}

// "LONG" stores the reading rounded half to even; a reading that fails
// stores 0, and a value beyond 32 bits fails the store.
void checkLong(std::u16string_view text) {
    const auto read = outcome([&] { return colour::notation(colour::kLongNotation).read(text); });
    const std::optional<Reading> reading = exactReading(text);
    if (!reading) {
        return;
    }
    std::optional<Colour> expected;
    if (reading->kind == Reading::Fails) {
        expected = Colour(0);
    } else if (reading->kind == Reading::Exact) {
        const Wide rounded = nearestHalfEven(reading->numerator, powerOfTen(reading->places));
        if (fitsLong(rounded)) {
            expected = Colour(static_cast<Long>(rounded));
        }
    }
    check(read == expected, "LONG stores the reading rounded half to even");
}

bool isCallForm(std::u16string_view text) {
    const std::u16string solid = withoutBlanks(text);
    return solid.size() >= 4 && upperAscii(solid[0]) == u'R' && upperAscii(solid[1]) == u'G' &&
           upperAscii(solid[2]) == u'B' && solid[3] == u'(';
}

// The pieces between commas weigh 1, 256, 65536, ..., and the sum is rounded
// half to even after each piece. A sum beyond 32 bits, a piece beyond a
// double's range, and a 129th piece, whose weight is, give -1. The window's
// own call form is left to the round trips.
std::optional<Colour> expectedRgb(std::u16string_view text) {
    std::int64_t sum = 0;
    std::size_t start = 0;
    for (std::size_t piece = 0; start <= text.size(); ++piece) {
        const std::size_t comma = std::min(text.find(u',', start), text.size());
        const std::optional<Reading> reading = exactReading(text.substr(start, comma - start));
        start = comma + 1;
        if (!reading) {
            return std::nullopt;
        }
        if (piece >= 128 || reading->kind != Reading::Exact) {
            return colour::kUnreadable;
        }
        if (reading->numerator == 0) {
            continue;
        }
        // Past the eighth piece any piece that is not 0 weighs beyond 2^33.
        if (piece >= 8) {
            return colour::kUnreadable;
        }
        const Wide scale = powerOfTen(reading->places);
        const Wide rounded =
            nearestHalfEven(sum * scale + reading->numerator * (Wide{1} << (8 * piece)), scale);
        if (!fitsLong(rounded)) {
            return colour::kUnreadable;
        }
        sum = static_cast<std::int64_t>(rounded);
    }
    return Colour(static_cast<Long>(sum));
}

void checkRgbToLong(std::u16string_view text) {
    const auto result = outcome([&] { return colour::RgbToLong(text); });
    check(result.has_value(), "RgbToLong does not fail");
    if (text.empty()) {
        check(result == Colour(0), "RgbToLong of the empty text is 0");
    } else if (!isCallForm(text)) {
        const std::optional<Colour> expected = expectedRgb(text);
        check(!expected || result == expected,
              "RgbToLong sums its pieces by 1, 256, 65536 ..., rounding half to even");
    }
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

// Every form, the window's and the others, reads any text to a colour or
// fails with the program's own failure; anything else stops the target.
void checkEveryForm(std::u16string_view text) {
    for (const colour::ColourForm& form : colour::colourForms()) {
        static_cast<void>(colour::readIn(form, text));
    }
}

// What each form writes, it reads back.
void checkRoundTrips(Colour colour) {
    for (const colour::ColourForm& form : colour::colourForms()) {
        const auto read = outcome([&] { return form.read(form.write(colour)); });
        check(read == colour, "every notation reads back the colour it writes");
    }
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
    checkEveryForm(text);
    return 0;
}
