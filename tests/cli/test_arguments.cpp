#include "cli/arguments.h"

#include <gtest/gtest.h>

#include <string>

#include "colour/forms.h"

namespace cli {
namespace {

using colour::Colour;

constexpr Colour kSteelBlue{0xB48246};
constexpr Colour kBlack{0};

// One rule for every colour that is read: blanks around it are ignored,
// leading zeros are allowed wherever a number is, and a blank inside a
// window's notation is an error. Style sheets' forms read as style sheets
// read them: clamped where they clamp, hues wrapped, out-of-sRGB colours
// gamut-mapped.
TEST(ReadColour, EveryFormAndSpellingOfTheRule) {
    const struct {
        const char* text;
        std::optional<Colour> colour;  // nothing: refused
    } cases[] = {
        {"#4682B4", kSteelBlue},
        {"#4682b4", kSteelBlue},
        {"RGB(70,130,180)", kSteelBlue},
        {"rgb( 70, 130, 180 )", kSteelBlue},
        {"&H00B48246&", kSteelBlue},
        {"11829830", kSteelBlue},
        {"#4682B4 ", kSteelBlue},
        {" #4682B4", kSteelBlue},
        {"\t#4682b4\n", kSteelBlue},
        {"&H00B48246& ", kSteelBlue},
        {" &h00b48246&", kSteelBlue},
        {"11829830 ", kSteelBlue},
        {"011829830", kSteelBlue},
        {"RGB(070,130,180)", kSteelBlue},
        {" rgb( 70 , 130 ,180 ) ", kSteelBlue},
        {"RGB(70,00130,180)", kSteelBlue},
        {"0", kBlack},
        {"00", kBlack},
        {" 000 ", kBlack},
        {"hsl(207.27 44% 49.02%)", kSteelBlue},
        {"hsl(567.27deg, 44%, 49.02%)", kSteelBlue},
        {"hwb(0.5758turn 27.45% 29.41%)", kSteelBlue},
        {"LAB(51.99 -8.36 -32.83)", kSteelBlue},
        {"lch(51.99 33.88 -104.29)", kSteelBlue},
        {"oklab(0.588 -0.04082 -0.09057)", kSteelBlue},
        {"oklch(58.8% 0.09934 245.739 / 1)", kSteelBlue},
        {"#4682b4ff", kSteelBlue},
        {"rgb(70 130 180)", kSteelBlue},
        {"RGB(256,0,0)", Colour(0x0000FF)},   // style sheets clamp each channel
        {"lab(50 200 0)", Colour(0x8900FF)},  // beyond sRGB, gamut-mapped
        {"1677 7215", std::nullopt},
        {"#4682 B4", std::nullopt},
        {"# 4682B4", std::nullopt},
        {"&H00 B48246&", std::nullopt},
        {"RGB(7 0,130,180)", std::nullopt},
        {"R GB(70,130,180)", std::nullopt},
        {"#04682B4", std::nullopt},  // a zero in a code of fixed width is a digit too many
        {"&H000B48246&", std::nullopt},
        {"+11829830", std::nullopt},
        {"steelblue", std::nullopt},
        {"#4682G4", std::nullopt},
        {"#4682B", std::nullopt},
        {"RGB(70,130)", std::nullopt},
        {"hsl(120 50%)", std::nullopt},
        {"lab(50 0 0", std::nullopt},
        {"oklch(0.5 0.1 30 / 50%)", std::nullopt},
        {"#4682b480", std::nullopt},
        {"hwb(0, 0%, 0%)", std::nullopt},
        {"lch(50 30 10%)", std::nullopt},
        {"16777216", std::nullopt},  // beyond a plain colour
        {"1e3", std::nullopt},
        {"&H00B48246", std::nullopt},
        {"颜色", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(readColour(c.text), c.colour) << "[" << c.text << "]";
    }
}

TEST(ReadColour, EveryFormsExample) {
    for (const colour::ColourForm& form : colour::colourForms()) {
        const std::string example(form.example.begin(), form.example.end());  // ASCII
        EXPECT_EQ(readColour(example), colour::kExampleColour) << example;
    }
}

TEST(ColourTrouble, SaysWhatMayBeWrongWithARefusedColour) {
    const struct {
        const char* text;
        const char* trouble;
    } cases[] = {
        {"steelblue", ""},
        {"1677 7215", "颜色中间不能有空白；"},
        {"#4682 B4", "颜色中间不能有空白；"},
        {"RGB(7 0,130,180)", ""},  // inside a call, the blank may be the style sheet's
        // Translucent: what would read, were it opaque.
        {"oklch(0.5 0.1 30 / 50%)", "只接受不透明的颜色；"},
        {"#4682b480", "只接受不透明的颜色；"},
        {"#46a8", "只接受不透明的颜色；"},
        {"rgba(70, 130, 180, 0.5)", "只接受不透明的颜色；"},
        {"hsla(207, 44%, 49%, 0)", "只接受不透明的颜色；"},
        {"rgb(70 130 180 / none)", "只接受不透明的颜色；"},
        // Malformed, whatever their alpha: no opacity to blame.
        {"#GGGGGGGG", ""},
        {"#4682B4zz", ""},
        {"#\xEF\xBC\x94"
         "682B4",
         ""},                         // a full-width digit: nine bytes, as #RRGGBBAA
        {"rgb(70,130,180 / 1)", ""},  // commas and a slash
        {"lch(50 30 30 / 1", ""},     // no closing bracket
        {"rgb(70 130 abc / 0.5)", ""},
        {"1677 7215 / 1", "颜色中间不能有空白；"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(colourTrouble(c.text), c.trouble) << c.text;
    }
}

TEST(ReadBounded, WholeNumbersInTheirRangeWithLeadingZeros) {
    const struct {
        const char* text;
        int first;
        int last;
        std::optional<int> value;
    } cases[] = {
        {"255", 0, 255, 255},
        {"00255", 0, 255, 255},
        {" 255 ", 0, 255, 255},
        {"0", 0, 255, 0},
        {"000", 0, 255, 0},
        {"256", 0, 255, std::nullopt},
        {"-1", 0, 255, std::nullopt},
        {"1e2", 0, 255, std::nullopt},
        {"2 55", 0, 255, std::nullopt},
        {"", 0, 255, std::nullopt},
        {" ", 0, 255, std::nullopt},
        {"01", 1, 9, 1},
        {"0001", 1, 9, 1},
        {"00", 1, 9, std::nullopt},
        {"0010", 1, 9, std::nullopt},
        {"99999", 0, 99999, std::nullopt},  // more than four digits is never a number here
        {"+5", 0, 9, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(readBounded(c.text, c.first, c.last), c.value)
            << "[" << c.text << "] in " << c.first << ".." << c.last;
    }
}

// A severity: decimal digits with one point at most, 0..1, blanks around it
// aside; nothing that a number reader would also take (signs, exponents,
// hexadecimal, words).
TEST(ReadFraction, DecimalsFromZeroToOne) {
    const struct {
        const char* text;
        std::optional<double> value;
    } cases[] = {
        {"1", 1.0},
        {"0", 0.0},
        {"0.25", 0.25},
        {".5", 0.5},
        {"1.", 1.0},
        {"00.50", 0.5},
        {" 0.3 ", 0.3},
        {"1.000", 1.0},
        {"", std::nullopt},
        {".", std::nullopt},
        {"1.5", std::nullopt},
        {"1.0000001", std::nullopt},
        {"-0", std::nullopt},
        {"+0.5", std::nullopt},
        {"1e-1", std::nullopt},
        {"0x1", std::nullopt},
        {"0,5", std::nullopt},
        {"nan", std::nullopt},
        {"inf", std::nullopt},
        {"0.5.", std::nullopt},
        {"0 .5", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(readFraction(c.text), c.value) << "[" << c.text << "]";
    }
}

// An echo shows at most sixty characters, escapes and all, and nothing that
// is not printable UTF-8 as it stands.
TEST(Echoed, ShortAndPrintable) {
    const std::string huge(100000, 'z');
    const std::string fiftyNine(59, 'z');
    const std::string sixty(60, 'z');
    const std::string chinese =
        "颜色颜色颜色颜色颜色颜色颜色颜色颜色颜色颜色颜色颜色颜色颜色颜色颜色颜色颜色颜色"
        "颜色颜色颜色颜色颜色颜色颜色颜色颜色颜色颜色";  // 62 characters
    const struct {
        std::string argument;
        std::string echo;
    } cases[] = {
        {"steelblue", "“steelblue”"},
        {"", "“”"},
        {sixty, "“" + sixty + "”"},
        {sixty + "z", "“" + fiftyNine + "…”"},
        {huge, "“" + fiftyNine + "…”"},
        {chinese, "“" + chinese.substr(0, 59 * 3) + "…”"},
        {"caf\xE9", "“caf\\xE9”"},
        {"\xC0\xAF\xED\xA0\x80", "“\\xC0\\xAF\\xED\\xA0\\x80”"},  // overlong, surrogate
        {"a\x1B[31mb\x7F", "“a\\u001B[31mb\\u007F”"},
        {"tab\there\nnext", "“tab\\there\\nnext”"},
        {"back\\slash", "“back\\\\slash”"},
        {"\u202Eevil\u200B\u0085", "“\\u202Eevil\\u200B\\u0085”"},
        // Blanks other than the space, and characters that show nothing.
        {"#4682\u00A0B4", "“#4682\\u00A0B4”"},
        {"a\u2007b\u202Fc\u3000d\u205Fe", "“a\\u2007b\\u202Fc\\u3000d\\u205Fe”"},
        {"so\u00ADft\u2060\uFE0F\u3164", "“so\\u00ADft\\u2060\\uFE0F\\u3164”"},
        {"tag\U000E0041", "“tag\\U000E0041”"},
        {"颜色１", "“颜色１”"},  // a full-width digit shows as itself
        {std::string(58, 'z') + "\x01", "“" + std::string(58, 'z') + "…”"},  // no escape cut in two
    };
    for (const auto& c : cases) {
        EXPECT_EQ(echoed(c.argument), c.echo);
    }
    EXPECT_EQ(echoed(huge, std::string::npos), "“" + huge + "”") << "a file name, shown whole";
}

}  // namespace
}  // namespace cli
