#include "colour/css_forms.h"

#include <optional>
#include <string>

#include <gtest/gtest.h>

namespace colour {
namespace {

std::u16string wide(std::string_view text) {
    return std::u16string(text.begin(), text.end());
}
std::string narrow(std::u16string_view text) {
    return std::string(text.begin(), text.end());
}

// Every form of a few colours. The coordinates agree with colorjs.io 0.7.1
// at the decimals written.
TEST(CssForms, WrittenForms) {
    struct Case {
        int red, green, blue;
        const char* forms[8];  // hex, rgb, hsl, hwb, lab, lch, oklab, oklch
    };
    const Case cases[] = {
        {70,
         130,
         180,
         {"#4682b4", "rgb(70, 130, 180)", "hsl(207.27 44% 49.02%)", "hwb(207.27 27.45% 29.41%)",
          "lab(51.99 -8.36 -32.83)", "lch(51.99 33.88 255.71)", "oklab(0.588 -0.04082 -0.09057)",
          "oklch(0.588 0.09934 245.739)"}},
        {255,
         0,
         0,
         {"#ff0000", "rgb(255, 0, 0)", "hsl(0 100% 50%)", "hwb(0 0% 0%)", "lab(54.29 80.8 69.89)",
          "lch(54.29 106.84 40.86)", "oklab(0.62796 0.22486 0.12585)",
          "oklch(0.62796 0.25768 29.234)"}},
        {3,
         2,
         1,
         {"#030201", "rgb(3, 2, 1)", "hsl(30 50% 0.78%)", "hwb(30 0.39% 98.82%)",
          "lab(0.59 0.17 0.48)", "lch(0.59 0.51 70.65)", "oklab(0.08687 0.00219 0.0081)",
          "oklch(0.08687 0.00839 74.905)"}},
        // Greys: no chroma shown, so no hue, and never "-0".
        {128,
         128,
         128,
         {"#808080", "rgb(128, 128, 128)", "hsl(0 0% 50.2%)", "hwb(0 50.2% 49.8%)",
          "lab(53.59 0 0)", "lch(53.59 0 0)", "oklab(0.59987 0 0)", "oklch(0.59987 0 0)"}},
        {0,
         0,
         0,
         {"#000000", "rgb(0, 0, 0)", "hsl(0 0% 0%)", "hwb(0 0% 100%)", "lab(0 0 0)", "lch(0 0 0)",
          "oklab(0 0 0)", "oklch(0 0 0)"}},
        {255,
         255,
         255,
         {"#ffffff", "rgb(255, 255, 255)", "hsl(0 0% 100%)", "hwb(0 100% 0%)", "lab(100 0 0)",
          "lch(100 0 0)", "oklab(1 0 0)", "oklch(1 0 0)"}},
    };
    using Writer = FormText (*)(const WrittenColour&);
    const Writer writers[] = {cssHexForm, cssRgbForm, hslForm,   hwbForm,
                              labForm,    lchForm,    oklabForm, oklchForm};
    for (const Case& c : cases) {
        const Colour colour = Colour::fromRgb(c.red, c.green, c.blue);
        for (std::size_t i = 0; i < std::size(writers); ++i) {
            EXPECT_EQ(narrow(writers[i](colour)), c.forms[i]);
        }
    }
}

// hsl() and hwb() are exact fractions of the channels; one exactly halfway
// between two written values goes to the even one, whichever way the
// floating-point hue or saturation would have leant.
TEST(CssForms, HalvesGoToTheEvenNeighbour) {
    struct Case {
        const char* what;
        int red, green, blue;
        const char* hsl;
        const char* hwb;
    };
    const Case cases[] = {
        {"hue 250.625", 0x7e, 0x6d, 0xcd, "hsl(250.62 48.98% 61.57%)", "hwb(250.62 42.75% 19.61%)"},
        {"hue 103.125", 0x3f, 0x6d, 0x2d, "hsl(103.12 41.56% 30.2%)", "hwb(103.12 17.65% 57.25%)"},
        {"hue 25.875", 0xa0, 0x45, 0x00, "hsl(25.88 100% 31.37%)", "hwb(25.88 0% 37.25%)"},
        {"saturation 71.875%", 0x1b, 0xa5, 0x2e, "hsl(128.26 71.88% 37.65%)",
         "hwb(128.26 10.59% 35.29%)"},
        {"saturation 78.125%", 0xe1, 0xea, 0x54, "hsl(63.6 78.12% 62.35%)",
         "hwb(63.6 32.94% 8.24%)"},
    };
    for (const Case& c : cases) {
        const Colour colour = Colour::fromRgb(c.red, c.green, c.blue);
        EXPECT_EQ(narrow(hslForm(colour)), c.hsl) << c.what;
        EXPECT_EQ(narrow(hwbForm(colour)), c.hwb) << c.what;
    }
}

// What style sheets make of texts, the program's own forms aside. nullptr
// is a text that is refused.
TEST(CssForms, Reading) {
    struct Case {
        const char* text;
        const char* colour;
    };
    const Case cases[] = {
        // Hexadecimal, with an opaque alpha digit or two.
        {"#F00", "#ff0000"},
        {"  #4682B4\n", "#4682b4"},
        {"#f00f", "#ff0000"},
        {"#4682b4ff", "#4682b4"},
        {"#f008", nullptr},
        {"#4682b", nullptr},
        {"#4682bg", nullptr},
        // rgb(): modern and comma syntax, clamped channels, percentages.
        {"rgb(70 130 180)", "#4682b4"},
        {"RGBA(70, 130, 180)", "#4682b4"},
        {"rgb(70,130,180,1)", "#4682b4"},
        {"rgb(300, 0, -5)", "#ff0000"},
        {"rgb(100% 50% 0%)", "#ff8000"},
        {"rgb(100% 128 none)", "#ff8000"},
        {"rgb(+1e2 .5e1+3)", "#640503"},
        {"rgb(10%, 0, 0)", nullptr},  // the comma syntax takes no mixing
        {"rgb(none, 0, 0)", nullptr},
        {"rgb(1 2)", nullptr},
        {"rgb(1 2 3 4)", nullptr},
        {"rgb(1, 2 3)", nullptr},
        {"rgb(1 2 3 /)", nullptr},
        {"rgb(1 2 3", nullptr},
        {"rgb (1 2 3)", nullptr},
        {"rgb(1px 2 3)", nullptr},
        // Alpha: opaque is taken, translucent is refused.
        {"rgb(255 0 0 / 100%)", "#ff0000"},
        {"rgb(255 0 0 / 2)", "#ff0000"},
        {"rgb(255 0 0 / 50%)", nullptr},
        {"rgb(255 0 0 / none)", nullptr},
        {"hsla(0, 100%, 50%, 0.5)", nullptr},
        // Hues: units, wrapping, none.
        {"hsl(120deg 50% 50%)", "#40bf40"},
        {"hsl(120 50 50)", "#40bf40"},
        {"hsl(0.5turn 100% 50%)", "#00ffff"},
        {"hsl(200grad 100% 50%)", "#00ffff"},
        {"hsl(3.14159265rad 100% 50%)", "#00ffff"},
        {"hsl(-180 100% 50%)", "#00ffff"},
        {"hsl(900DEG 100% 50%)", "#00ffff"},
        {"hsl(none 100% 50%)", "#ff0000"},
        {"hsl(120, 50%, 50%)", "#40bf40"},
        {"hsl(120, 50, 50)", nullptr},  // the comma syntax wants percentages
        {"hsl(120% 50% 50%)", nullptr},
        {"hsl(120px 50% 50%)", nullptr},
        {"hsl(0 -50% 50%)", "#808080"},
        {"hwb(none 20% 20%)", "#cc3333"},
        {"hwb(0 60% 60%)", "#808080"},
        {"hwb(0, 0%, 0%)", nullptr},  // hwb() has no comma syntax
        // Lab and OKLab: lightness clamped, percentages of each axis.
        {"lab(150% 0 0)", "#ffffff"},
        {"lab(-10 0 0)", "#000000"},
        {"lab(51.99 -8.36 -32.83)", "#4682b4"},
        {"lch(51.99% 22.587% 255.71)", "#4682b4"},
        {"lch(51.99 -5 0)", "#7c7c7c"},  // chroma below 0 counts as 0
        {"oklab(58.8% -10.2% -22.6%)", "#4682b4"},
        {"oklch(0.588 24.8% 245.74)", "#4682b4"},
        {"oklch(none none none)", "#000000"},
        {"oklch(1.2 0.1 30)", "#ffffff"},
        // What the program does not read.
        {"red", nullptr},
        {"", nullptr},
        {"calc(1)", nullptr},
        {"rgb(calc(1) 2 3)", nullptr},
        {"color(srgb 1 0 0)", nullptr},
        {"rgb(1e999 0 0)", nullptr},
        {"rgb(1 2 3))", nullptr},
    };
    for (const Case& c : cases) {
        const std::optional<Colour> read = readCssColour(wide(c.text));
        if (c.colour == nullptr) {
            EXPECT_FALSE(read.has_value()) << c.text;
        } else {
            EXPECT_EQ(read ? narrow(cssHexForm(*read)) : "refused", c.colour) << c.text;
        }
    }
}

// Colours outside sRGB, brought in by lowering their OKLCH chroma; the
// results are those of colorjs.io 0.7.1's toGamut({method: "css"}).
TEST(CssForms, GamutMapping) {
    struct Case {
        const char* text;
        const char* colour;
    };
    const Case cases[] = {
        {"oklch(0.7 0.4 30)", "#ff5843"},
        {"lab(50 200 0)", "#ff0089"},
        {"oklch(0.9 0.3 140)", "#62ff30"},
        {"lch(40 150 300)", "#1055ff"},
        {"lab(50 -200 0)", "#00806d"},
        // At OKLab's ends of lightness, white and black whatever the chroma.
        {"oklab(1 0.1 -0.1)", "#ffffff"},
        {"oklch(1 0.099338864348327977 245.73941733871726)", "#ffffff"},
        {"oklch(0 0.2 30)", "#000000"},
    };
    for (const Case& c : cases) {
        const std::optional<Colour> read = readCssColour(wide(c.text));
        ASSERT_TRUE(read.has_value()) << c.text;
        EXPECT_EQ(narrow(cssHexForm(*read)), c.colour) << c.text;
    }
}

// Each form's own reader takes its function alone.
TEST(CssForms, ReadingInOneForm) {
    struct Case {
        const char* text;
        CssFunction function;
        bool read;
    };
    const Case cases[] = {
        {"#4682b4", CssFunction::Hex, true},        {"#4682b4", CssFunction::Rgb, false},
        {"rgba(1 2 3)", CssFunction::Rgb, true},    {"hsla(1 2% 3%)", CssFunction::Hsl, true},
        {"hsl(1 2% 3%)", CssFunction::Hwb, false},  {"lab(1 2 3)", CssFunction::Oklab, false},
        {"oklch(1 0 0)", CssFunction::Oklch, true}, {"lch(1 0 0)", CssFunction::Oklch, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(readCssColourIn(wide(c.text), c.function).has_value(), c.read) << c.text;
    }
}

}  // namespace
}  // namespace colour
