#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string_view>

#include "colour/form_text.h"

// The small parts from which a colour form's writer and reader are built,
// for any row of the registry (forms.h): numbers written to a fixed number of
// decimals, and the arguments of a colour function split as a style sheet's
// tokenizer splits them.
namespace colour {

// --- Writing -------------------------------------------------------------

// 10 to the power of a number of decimals, 0..5.
double tenToThe(int decimals);

// A number as it is written to `decimals` places (0..5): a whole count of
// units of its last decimal, with "%" after it where it is a percentage.
struct FixedNumber {
    std::int64_t units;
    int decimals;
    bool percent = false;
};

// A number rounded to the nearest count of units, one exactly halfway
// between two to the even one, as the window's own notations round. A
// double is rounded by its exact value, not by its product with the unit,
// which may land on a half the double is not on.
FixedNumber fixed(double value, int decimals, bool percent = false);
// The same for an exact fraction numerator / denominator (both 0 or more, the
// denominator above 0), such as hsl() and hwb() are of 8-bit channels.
FixedNumber fixedFraction(std::int64_t numerator, std::int64_t denominator, int decimals,
                          bool percent = false);

// The number without trailing zeros or a point left alone; 0 is "0", never
// "-0".
void appendFixed(FormText& out, const FixedNumber& number);
void appendFixed(FormText& out, double value, int decimals);

// "name(a b c)": the numbers after the name, separated by blanks.
FormText functionText(std::u16string_view name, std::initializer_list<FixedNumber> numbers);

// --- Reading -------------------------------------------------------------

// The blanks of a style sheet: space, tab, line feed, carriage return and
// form feed.
bool isCssBlank(char16_t c);
char16_t lowerAscii(char16_t c);
// Whether `text` is `lowerName` in any letter case.
bool equalsIgnoringCase(std::u16string_view text, std::string_view lowerName);

// One token of a colour function's arguments.
struct CssToken {
    enum class Kind { Number, Percentage, Dimension, None, Comma, Slash } kind;
    double value = 0.0;
    std::u16string_view unit;  // of a dimension
};

// The most tokens a colour function takes: three components, a slash or
// commas, and the alpha.
inline constexpr std::size_t kMostCssTokens = 7;
struct CssTokenList {
    std::array<CssToken, kMostCssTokens> items{};
    std::size_t count = 0;

    std::size_t size() const { return count; }
    const CssToken& operator[](std::size_t i) const { return items[i]; }
    const CssToken* begin() const { return items.data(); }
    const CssToken* end() const { return items.data() + count; }
    bool push_back(const CssToken& token) {
        if (count == kMostCssTokens) {
            return false;
        }
        items[count++] = token;
        return true;
    }
};

// Splits the arguments (the text between a colour function's brackets) the
// way a style sheet's tokenizer does: numbers with a sign, a point and an
// exponent, a "%" or a unit right after them, "none", commas and slashes;
// blanks only separate. Anything else, or more than kMostCssTokens tokens,
// refuses the text.
std::optional<CssTokenList> cssTokens(std::u16string_view arguments);

// A hue in degrees: a number, an angle in deg, grad, rad or turn, or none.
std::optional<double> hueDegrees(const CssToken& token);

// A number, or a percentage of `hundredPercent`; none is 0.
std::optional<double> cssScalar(const CssToken& token, double hundredPercent);

}  // namespace colour
