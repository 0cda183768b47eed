/*
 * Pins down, row by row, what the number and notation readers make of well-formed, odd and
 * oversized texts. Most rows go through outcomeOf(), which folds a returned value and an Overflow
 * failure into one comparable Outcome. The lower-level readers come first (readNumber, Dec, the
 * per-notation functions), then the same notations as reached through notation(). The readers
 * differ in how they report trouble: some throw, some give -1 and some give 0, and the tables keep
 * these apart.
 */
#include "colour/notation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "colour/failure.h"
#include "colour/forms.h"

namespace colour {
namespace {

// What a reader gives for a text: its value, or an Overflow failure that
// reaches the caller.
using Outcome = std::optional<std::int64_t>;
// An empty Outcome stands for the failure, so it cannot be confused with the values 0 or -1, which
// are results some readers really give.
constexpr Outcome kOverflows = std::nullopt;

// Runs the reader inside the try block, which is why callers pass a lambda and not a finished
// value. Exceptions other than Failure pass through and fail the test.
template <typename Read>
Outcome outcomeOf(Read read) {
    try {
        return read();
    } catch (const Failure& failure) {
        // A Failure of another kind is recorded as an error here, since the empty Outcome alone
        // would not show the difference.
        EXPECT_EQ(failure.kind(), FailureKind::Overflow);
        return kOverflows;
    }
}

constexpr std::size_t k64KiB = 65536;

TEST(ReadNumber, ReadsTheLeadingNumberIgnoringBlanks) {
    struct Case {
        std::u16string text;
        double expected;
    };
    const std::u16string zeros400(400, u'0');
    // Spaces, tabs and line feeds are skipped even between digits, so "4 2" is 42. Reading stops
    // at the first character that does not fit, and an exponent without digits is dropped: "5e+"
    // is 5. In the last row the fraction is 1e-401 and the exponent 401, giving 1, so the digits
    // must not be rounded to zero before the exponent is applied.
    const Case cases[] = {
        {u"  42abc", 42},
        {u"4 2", 42},
        {u"\t1\n2", 12},
        {u"1\r2", 1},  // a carriage return is no blank
        {u"RGB(12", 0},
        {u"56)", 56},
        {u"", 0},
        {u"abc", 0},
        {u"-5", -5},
        {u"- 5", -5},
        {u"+7", 7},
        {u"3.5", 3.5},
        {u".5", 0.5},
        {u"-.5", -0.5},
        {u"5.", 5},
        {u".", 0},
        {u"-", 0},
        {u"1.2.3", 1.2},
        {u"1,5", 1},  // never the locale's decimal comma
        {u"1.5e2", 150},
        {u"15E-1", 1.5},
        {u"2e+3", 2000},
        {u"5 e 2", 500},
        {u"5e", 5},
        {u"5e+", 5},
        {u"5ex", 5},
        {u"5D2", 5},
        {u"\uFF11\uFF12", 0},  // full-width digits are no digits
        {u"&HFF", 255},
        {u"&hff", 255},
        {u"& h 1f", 31},
        {u"&HFFFFFFFF", 4294967295.0},
        {u"&H", 0},
        {u"&HG1", 0},
        {u"&O17", 15},
        {u"&o78", 7},
        {u"&", 0},
        {u"&Z1", 0},
        {u"1e-400", 0},
        {u"0." + zeros400 + u"1", 0},
        {u"0." + zeros400 + u"1e401", 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(readNumber(c.text), c.expected) << testing::PrintToString(c.text);
    }
}

TEST(ReadNumber, ANumberBeyondADoubleFailsTheReading) {
    // The third text is 1e400 scaled down to 1e390, still above the largest double of about
    // 1.8e308. The 300 hexadecimal and 400 octal digits both come to roughly 2 to the power 1200.
    const std::u16string beyond[] = {
        u"1e400",
        u"-1e400",
        u"1" + std::u16string(400, u'0') + u"e-10",
        u"1e99999999999999999999999",
        u"&H" + std::u16string(300, u'F'),
        u"&O" + std::u16string(400, u'7'),
    };
    for (const std::u16string& text : beyond) {
        EXPECT_EQ(outcomeOf([&] { return static_cast<std::int64_t>(readNumber(text)); }),
                  kOverflows)
            << testing::PrintToString(text);
    }
}

TEST(Dec, SumsHexDigitsFromTheRight) {
    struct Case {
        std::u16string text;
        Outcome expected;
    };
    // A stray character makes the whole result 0, even after good digits: "G1" first adds 1 and
    // then drops it. "80000000" is 8 * 16^7 = 2147483648, one past the signed 32-bit maximum. 255
    // characters are still read, 256 are not.
    const Case cases[] = {
        {u"FF", 255},
        {u"ff", 255},
        {u"0A", 10},
        {u"1G", 0},
        {u"G1", 0},
        {u"", 0},
        {u"\uFF26\uFF26", 0},  // full-width letters are no digits
        {u"7FFFFFFF", 2147483647},
        {u"80000000", kOverflows},
        {u"8000000G", 0},            // the stray character is met first
        {u"G80000000", kOverflows},  // the overflow is met first
        {std::u16string(254, u'0') + u"1", 1},
        {std::u16string(256, u'0'), 0},  // longer than 255 characters
    };
    for (const Case& c : cases) {
        EXPECT_EQ(outcomeOf([&] { return Dec(c.text); }), c.expected)
            << testing::PrintToString(c.text);
    }
}

TEST(VbToLong, ReadsBothLiteralForms) {
    struct Case {
        std::u16string text;
        std::int32_t expected;
    };
    // The last six digits count, blue pair first: FF8000 is 255 * 65536 + 128 * 256 = 16744448. A
    // text not starting with "&H" in either case gives -1, while one that does but has an
    // unsuitable length gives 0. A bad pair counts as 0 and leaves the others alone, so GG8000 is
    // 32768.
    const Case cases[] = {
        {u"&H00FF8000&", 16744448},
        {u"&h00ff8000&", 16744448},
        {u"&hff8000", 16744448},
        {u"&HxxFF8000y", 16744448},  // characters 3, 4 and 11 are not looked at
        {u"&H00GG8000&", 32768},
        {u"&H0FF8000&", 0},  // ten characters: no digits
        {u"&H", 0},
        {u"&HFF", 0},
        {u"FF8000", -1},
        {u" &HFF8000", -1},
        {u"&", -1},
        {u"", -1},
        {u"颜色1", -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(vbToLong(c.text).value(), c.expected) << testing::PrintToString(c.text);
    }
}

TEST(HexToLong, ReadsPairsAndRewritesTheCallersText) {
    struct Case {
        std::u16string text;
        Outcome expected;
        std::u16string rewritten;
    };
    // Pairs are taken from the left with weights 1, 256, 65536 and 16777216, and a lone last
    // character is a pair of its own. "ABC" is thus 171 + 12 * 256 = 3243, and the seventh digit
    // of "ff80001" adds 16777216.
    const Case cases[] = {
        {u"#FF8000", 33023, u"FF8000"},
        {u"#ff8000", 33023, u"FF8000"},
        {u"FF8000", 33023, u"FF8000"},
        {u"#", 0, u""},
        {u"", 0, u""},
        {u"#ABC", 3243, u"ABC"},  // pairs AB and C
        {u"#GG0000", 0, u"GG0000"},
        {u"##12", 512, u"#12"},  // one "#" is taken off
        {u"ff80001", 16810239, u"FF80001"},
        {u"#FFFFFF7F", 2147483647, u"FFFFFF7F"},
        {u"#00000080", kOverflows, u"00000080"},
        {std::u16string(300, u'0'), kOverflows, std::u16string(300, u'0')},
        {u"颜色1", 256, u"颜色1"},  // the last digit is the green pair
        {u"颜色2", 512, u"颜色2"},
    };
    for (const Case& c : cases) {
        // HexToLong changes its argument, so each row works on a copy.
        std::u16string text = c.text;
        EXPECT_EQ(outcomeOf([&] { return HexToLong(text).value(); }), c.expected)
            << testing::PrintToString(c.text);
        // The text is checked after failures too: the "#" is already gone when "#00000080"
        // overflows.
        EXPECT_EQ(text, c.rewritten) << testing::PrintToString(c.text);
    }
}

TEST(RgbToLong, WeighsEveryPieceAndGivesMinusOneOnOverflow) {
    struct Case {
        std::u16string text;
        std::int32_t expected;
    };
    // Piece n, counted from 0, weighs 256 to the power n and is not limited to 255, so 300 spills
    // into green. Halves go to the even neighbour, which makes both 1.5 and 2.5 give 2. The result
    // -1 is ambiguous: "-1,0,0" reaches it by arithmetic, "0,0,0,128" by overflow at 2147483648.
    const Case cases[] = {
        {u"255,128,0", 33023},
        {u" 255 , 128 , 0 ", 33023},
        {u"", 0},
        {u",,,", 0},
        {u"颜色1", 0},
        {u"300,0,0", 300},  // red 44, green 1
        {u"-1,0,0", -1},
        {u"1,,1", 65537},
        {u"1.5,0,0", 2},
        {u"2.5,0,0", 2},
        {u"0.5,0.5", 128},  // the sum is rounded after each piece
        {u"&HFF,0,0", 255},
        {u"0,0,0,1", 16777216},
        {u"0,0,0,127", 2130706432},
        {u"0,0,0,128", -1},
        {u"0,0,0,0,1", -1},
        {std::u16string(200, u','), -1},  // a 129th piece weighs more than a double holds
        {u"1e400", -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RgbToLong(c.text).value(), c.expected) << testing::PrintToString(c.text);
    }
}

// The window writes RGB(r,g,b) into the input boxes itself; reading such a
// text back must give the colour, not a colour with red 0.
TEST(RgbToLong, ReadsTheWindowsOwnCallForm) {
    struct Case {
        std::u16string text;
        std::int32_t expected;
    };
    // With the call form recognised, "RGB(1,2,3" is 1 + 512 + 196608 = 197121, closing bracket or
    // not. Without the name, "(1" reads as 0 and the 1 is lost, leaving 197120.
    const Case cases[] = {
        {u"RGB(255,128,0)", 33023},
        {u"rgb(255,128,0)", 33023},
        {u"  Rgb ( 255 , 128 , 0 )  ", 33023},
        {u"RGB(1,2,3", 197121},
        {u"RGB(300,0,0)", 300},
        {u"RGB(0,0,0,0,1)", -1},
        {u"RGB()", 0},
        {u"RGB", 0},
        {u"(1,2,3)", 197120},  // no call form: the first piece reads 0
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RgbToLong(c.text).value(), c.expected) << testing::PrintToString(c.text);
    }
}

TEST(Code16To10Sum, CountsDecimalDigitsOnly) {
    struct Case {
        std::u16string text;
        Outcome expected;
    };
    // Letters add nothing but still hold their place: "7FFF" is 7 * 4096 = 28672 and "1 2" is 256
    // + 2. The limit is that of a signed 16-bit number, so "8000", which would be 32768,
    // overflows.
    const Case cases[] = {
        {u"&H30", 48},    {u"19", 25},           {u"FF", 0}, {u"", 0}, {u"1 2", 258},
        {u"7FFF", 28672}, {u"8000", kOverflows},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(outcomeOf([&] { return code16To10Sum(c.text); }), c.expected)
            << testing::PrintToString(c.text);
    }
}

TEST(Notations, EachReaderFailsItsOwnWay) {
    struct Case {
        std::size_t notation;
        std::u16string text;
        Outcome expected;
    };
    // The LONG rows separate two kinds of too large: 99999999999 fits a double but not 32 bits and
    // fails, whereas 1e400 does not even fit a double and gives 0.
    const Case cases[] = {
        {kLongNotation, u"16744448", 16744448},
        {kLongNotation, u"-5", -5},
        {kLongNotation, u"3.5", 4},
        {kLongNotation, u"abc", 0},
        {kLongNotation, u"&HFF", 255},
        {kLongNotation, u"99999999999", kOverflows},
        {kLongNotation, u"&HFFFFFFFF", kOverflows},
        {kLongNotation, u"1e400", 0},  // nothing could be read: that stores 0
        {kHtmlNotation, u"#00000080", kOverflows},
        {kRgbNotation, u"0,0,0,0,1", -1},
        {kVbNotation, u"FF8000", -1},
    };
    for (const Case& c : cases) {
        const ColourForm& form = notation(c.notation);
        EXPECT_EQ(outcomeOf([&] { return form.read(c.text).value(); }), c.expected)
            << testing::PrintToString(form.name) << " " << testing::PrintToString(c.text);
    }
}

// A pasted text of 64 KiB gets the same outcome as a short one of its kind.
TEST(Notations, LongTextsGiveTheirOutcome) {
    struct Case {
        const char* name;
        std::size_t notation;
        std::u16string text;
        Outcome expected;
    };
    const Case cases[] = {
        {"digits", kLongNotation, std::u16string(k64KiB, u'9'), 0},  // beyond a double
        {"blanks then a number", kLongNotation, std::u16string(k64KiB, u' ') + u"42", 42},
        {"zeros then a number", kLongNotation, std::u16string(k64KiB, u'0') + u"42", 42},
        {"hex digits", kLongNotation, u"&H" + std::u16string(k64KiB, u'F'), 0},
        {"html digits", kHtmlNotation, std::u16string(k64KiB, u'F'), kOverflows},
        {"html stray characters", kHtmlNotation, std::u16string(k64KiB, u'x'), kOverflows},
        {"commas", kRgbNotation, std::u16string(k64KiB, u','), -1},
        {"one piece", kRgbNotation, std::u16string(k64KiB, u'1'), -1},
        {"literal", kVbNotation, u"&H" + std::u16string(k64KiB, u'F'), 0},
    };
    for (const Case& c : cases) {
        const ColourForm& form = notation(c.notation);
        EXPECT_EQ(outcomeOf([&] { return form.read(c.text).value(); }), c.expected) << c.name;
    }
    // Dec gives 0 for its length before any digit can overflow, but code16To10Sum fails on an
    // equally long text although its digits are all zeros.
    EXPECT_EQ(Dec(std::u16string(k64KiB, u'F')), 0);
    EXPECT_EQ(outcomeOf([&] { return code16To10Sum(std::u16string(k64KiB, u'0')); }), kOverflows);
}

}  // namespace
}  // namespace colour
