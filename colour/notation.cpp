#include "colour/notation.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "colour/failure.h"
#include "colour/text_forms.h"

namespace colour {
namespace {

constexpr bool isBlank(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\n';
}

constexpr char16_t upperAscii(char16_t c) {
    return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - u'a' + u'A') : c;
}

// The value of a digit in base 8, 10 or 16 (letters in either case).
std::optional<int> digitValue(char16_t c, int base) {
    int value = base;
    if (c >= u'0' && c <= u'9') {
        value = c - u'0';
    } else if (upperAscii(c) >= u'A' && upperAscii(c) <= u'F') {
        value = upperAscii(c) - u'A' + 10;
    }
    return value < base ? std::optional<int>(value) : std::nullopt;
}

// The characters of a text as the numeric reading sees them: blanks are
// skipped wherever they stand.
class Cursor {
  public:
    explicit Cursor(std::u16string_view text) : text_(text) { skipBlanks(); }

    // The current character; 0 past the end, which continues no number.
    char16_t peek() const { return pos_ < text_.size() ? text_[pos_] : u'\0'; }
    char16_t peekNext() const {
        Cursor next = *this;
        next.advance();
        return next.peek();
    }
    void advance() {
        if (pos_ < text_.size()) {
            ++pos_;
        }
        skipBlanks();
    }

  private:
    void skipBlanks() {
        while (pos_ < text_.size() && isBlank(text_[pos_])) {
            ++pos_;
        }
    }

    std::u16string_view text_;
    std::size_t pos_ = 0;
};

// Digits of base 8 or 16 after their "&H" or "&O". A run too long for a
// double is an Overflow: the reading fails.
double readRadixDigits(Cursor& cursor, int base) {
    double value = 0.0;
    while (const std::optional<int> digit = digitValue(cursor.peek(), base)) {
        value = value * base + *digit;
        cursor.advance();
    }
    if (std::isinf(value)) {
        fail(FailureKind::Overflow);
    }
    return value;
}

// An exponent's digits, saturated far beyond anything a double can use so
// that the arithmetic on it cannot overflow.
constexpr std::int64_t kExponentLimit = std::int64_t{1} << 40;

// The characters of a decimal number accepted so far, in the form that
// from_chars reads, and where its leading non-zero digit stands: the count
// of digits before the point from it on, or minus the zeros after the point
// before it. The place is only needed to tell a huge value from a tiny one
// when a double holds neither.
struct DecimalText {
    std::string number;
    std::int64_t leadingPlace = 0;
    bool hasDigits = false;
};

// The mantissa: an optional sign, then digits with at most one point.
DecimalText readMantissa(Cursor& cursor) {
    DecimalText text;
    if (cursor.peek() == u'+' || cursor.peek() == u'-') {
        if (cursor.peek() == u'-') {
            text.number += '-';
        }
        cursor.advance();
    }
    bool seenNonZero = false;
    bool seenPoint = false;
    for (;;) {
        const char16_t c = cursor.peek();
        if (digitValue(c, 10)) {
            text.hasDigits = true;
            seenNonZero = seenNonZero || c != u'0';
            if (!seenPoint && seenNonZero) {
                ++text.leadingPlace;
            } else if (seenPoint && !seenNonZero) {
                --text.leadingPlace;
            }
            text.number += static_cast<char>(c);
        } else if (c == u'.' && !seenPoint) {
            seenPoint = true;
            text.number += '.';
        } else {
            break;
        }
        cursor.advance();
    }
    return text;
}

// An exponent "E" or "e" with an optional sign, taken only when digits follow
// its letter ("5E" reads 5). Its value, saturated at kExponentLimit, is
// returned; 0 when there is none.
std::int64_t readExponent(Cursor& cursor, DecimalText& text) {
    if (cursor.peek() != u'E' && cursor.peek() != u'e') {
        return 0;
    }
    Cursor look = cursor;
    look.advance();
    const bool negative = look.peek() == u'-';
    if (look.peek() == u'+' || look.peek() == u'-') {
        look.advance();
    }
    if (!digitValue(look.peek(), 10)) {
        return 0;
    }
    cursor = look;
    text.number += negative ? "e-" : "e";
    std::int64_t exponent = 0;
    while (const std::optional<int> digit = digitValue(cursor.peek(), 10)) {
        exponent = std::min(exponent * 10 + *digit, kExponentLimit);
        text.number += static_cast<char>(cursor.peek());
        cursor.advance();
    }
    return negative ? -exponent : exponent;
}

// The value of the accepted text. A value too large for a double fails the
// reading with an Overflow; one too small for it reads as 0.
double decimalValue(const DecimalText& text, std::int64_t exponent) {
    double value = 0.0;
    const std::string& number = text.number;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (error == std::errc::result_out_of_range) {
        if (text.leadingPlace - 1 + exponent > 0) {
            fail(FailureKind::Overflow);
        }
        value = number.front() == '-' ? -0.0 : 0.0;
    }
    return value;
}

// Mantissa, exponent, and the value they give within a double's range.
double readDecimal(Cursor& cursor) {
    DecimalText text = readMantissa(cursor);
    if (!text.hasDigits) {
        return 0.0;
    }
    const std::int64_t exponent = readExponent(cursor, text);
    return decimalValue(text, exponent);
}

// 2^(bitsPerPlace * places), the weights 16^n and 256^n of the sums below. A
// weight beyond a double's range is an Overflow failure.
double weight(std::size_t bitsPerPlace, std::size_t places) {
    constexpr auto kMaxBits = static_cast<std::size_t>(std::numeric_limits<double>::max_exponent);
    if (places >= kMaxBits || bitsPerPlace * places >= kMaxBits) {
        fail(FailureKind::Overflow);
    }
    return std::ldexp(1.0, static_cast<int>(bitsPerPlace * places));
}

// A sum of values at successive places of a power-of-two base, brought back
// to its integer type after every step: a step beyond the type fails.
template <typename Int, Int (*narrow)(double)>
class PlaceSum {
  public:
    explicit PlaceSum(std::size_t bitsPerPlace) : bitsPerPlace_(bitsPerPlace) {}

    void add(double value) { sum_ = narrow(sum_ + value * weight(bitsPerPlace_, places_++)); }
    Int value() const { return sum_; }

  private:
    std::size_t bitsPerPlace_;
    std::size_t places_ = 0;
    Int sum_ = 0;
};

using LongSum = PlaceSum<Long, roundToLong>;
using IntegerSum = PlaceSum<Integer, roundToInteger>;

constexpr std::size_t kHexBits = 4;   // one hexadecimal digit
constexpr std::size_t kByteBits = 8;  // one channel
constexpr std::size_t kDecMaxLength = 255;

// Pairs of hexadecimal digits from the left, weighing 1, 256, 65536, ...
Long pairSum(std::u16string_view digits) {
    LongSum sum(kByteBits);
    for (std::size_t i = 0; i < digits.size(); i += 2) {
        sum.add(Dec(digits.substr(i, 2)));
    }
    return sum.value();
}

// The colour of a read that completes, or nothing when it fails.
template <typename Read>
std::optional<Colour> unlessItFails(Read read) {
    std::optional<Colour> result;
    attempt([&] { result = read(); });
    return result;
}

// The "&H" literal; nothing when the prefix is missing or a step fails.
std::optional<Colour> readLiteral(std::u16string_view text) {
    if (text.size() < 2 || text[0] != u'&' || upperAscii(text[1]) != u'H') {
        return std::nullopt;
    }
    std::u16string_view bbggrr;
    if (text.size() == 8) {
        bbggrr = text.substr(2);
    } else if (text.size() == 11) {
        bbggrr = text.substr(4, 6);
    } else {
        return kBlack;  // no digits at any other length
    }
    return unlessItFails([&] {
        std::u16string rrggbb;
        rrggbb += bbggrr.substr(4, 2);
        rrggbb += bbggrr.substr(2, 2);
        rrggbb += bbggrr.substr(0, 2);
        return Colour(pairSum(rrggbb));
    });
}

// The pieces inside the window's own call form "RGB(r,g,b)"; any other text
// as it stands.
std::u16string_view withoutCallForm(std::u16string_view text) {
    const auto skipBlanks = [&](std::size_t i) {
        while (i < text.size() && isBlank(text[i])) {
            ++i;
        }
        return i;
    };
    std::size_t i = skipBlanks(0);
    for (const char16_t letter : kCallFormName) {
        if (i >= text.size() || upperAscii(text[i]) != letter) {
            return text;
        }
        ++i;
    }
    i = skipBlanks(i);
    if (i >= text.size() || text[i] != u'(') {
        return text;
    }
    std::u16string_view pieces = text.substr(i + 1);
    while (!pieces.empty() && isBlank(pieces.back())) {
        pieces.remove_suffix(1);
    }
    if (!pieces.empty() && pieces.back() == u')') {
        pieces.remove_suffix(1);
    }
    return pieces;
}

// Comma-separated pieces weighing 1, 256, 65536, ...; nothing on overflow.
std::optional<Colour> readPieces(std::u16string_view text) {
    const std::u16string_view pieces = withoutCallForm(text);
    return unlessItFails([&] {
        LongSum sum(kByteBits);
        if (pieces.empty()) {
            return kBlack;
        }
        std::size_t start = 0;
        for (;;) {
            const std::size_t comma = pieces.find(u',', start);
            sum.add(readNumber(pieces.substr(start, comma - start)));
            if (comma == std::u16string_view::npos) {
                break;
            }
            start = comma + 1;
        }
        return Colour(sum.value());
    });
}

}  // namespace

double readNumber(std::u16string_view text) {
    Cursor cursor(text);
    if (cursor.peek() == u'&') {
        const char16_t kind = upperAscii(cursor.peekNext());
        if (kind == u'H' || kind == u'O') {
            cursor.advance();
            cursor.advance();
            return readRadixDigits(cursor, kind == u'H' ? 16 : 8);
        }
    }
    return readDecimal(cursor);
}

Long Dec(std::u16string_view sHex) {
    if (sHex.size() > kDecMaxLength) {
        return 0;
    }
    LongSum sum(kHexBits);
    for (auto c = sHex.rbegin(); c != sHex.rend(); ++c) {
        const std::optional<int> digit = digitValue(*c, 16);
        if (!digit) {
            return 0;
        }
        sum.add(*digit);
    }
    return sum.value();
}

Colour vbToLong(std::u16string_view sHexColor) {
    return readLiteral(sHexColor).value_or(kUnreadable);
}

Colour HexToLong(std::u16string& sHexColor) {
    if (!sHexColor.empty() && sHexColor.front() == u'#') {
        sHexColor.erase(0, 1);
    }
    for (char16_t& c : sHexColor) {
        c = upperAscii(c);
    }
    return Colour(pairSum(sHexColor));
}

Colour RgbToLong(std::u16string_view sRgbColor) {
    return readPieces(sRgbColor).value_or(kUnreadable);
}

Integer code16To10Sum(std::u16string_view J) {
    // Summed from the right: every term is a whole number of 0 or more, so
    // the order changes neither the sum nor whether it overflows.
    IntegerSum sum(kHexBits);
    for (std::size_t i = J.size(); i-- > 0;) {
        sum.add(readNumber(J.substr(i, 1)));
    }
    return sum.value();
}

}  // namespace colour
