#include "colour/forms.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "colour/css_forms.h"
#include "colour/failure.h"
#include "colour/notation.h"
#include "colour/text_forms.h"

namespace colour {
namespace {

// "LONG": a reading that fails leaves nothing read, which stores as 0; only a
// reading beyond 32 bits fails the store and keeps the previous colour.
Colour readLong(std::u16string_view text) {
    double value = 0.0;
    attempt([&] { value = readNumber(text); });
    return Colour(roundToLong(value));
}
FormText writeLong(const WrittenColour& colour) {
    FormText out;
    appendDecimal(out, colour.colour().value());
    return out;
}

// The window's other notations, written as the model writes them: the
// channels of the colour by one of text_forms.h's writers.
template <void (*append)(FormText&, Rgb)>
FormText channelsWrittenBy(const WrittenColour& colour) {
    FormText out;
    append(out, LongToRgb(colour.colour()));
    return out;
}

// "HTML": the box keeps what the user typed, so the reader works on a copy.
Colour readHtml(std::u16string_view text) {
    std::u16string copy(text);
    return HexToLong(copy);
}

template <CssFunction function>
Colour readCss(std::u16string_view text) {
    const std::optional<Colour> read = readCssColourIn(text, function);
    if (!read) {
        fail(FailureKind::Unreadable);
    }
    return *read;
}

// The window's notations come first, in the order of their option buttons;
// every other form follows them.
constexpr std::array kForms = {
    ColourForm{u"LONG", writeLong, readLong, "0..16777215 的十进制数", u"11829830", true, false},
    ColourForm{u"HTML", channelsWrittenBy<appendHtmlForm>, readHtml, "#RRGGBB", u"#4682B4", true,
               false},
    ColourForm{u"RGB", channelsWrittenBy<appendCallForm>, RgbToLong, "RGB(r,g,b)",
               u"RGB(70,130,180)", true, false},
    ColourForm{u"VB", channelsWrittenBy<appendLiteralForm>, vbToLong, "&H00BBGGRR&", u"&H00B48246&",
               true, false},
    // The style sheet's forms, each written to the decimals that read back and
    // read as style sheets read it (css_forms.h).
    ColourForm{u"hex", cssHexForm, readCss<CssFunction::Hex>, "CSS #rgb 或 #rrggbb", u"#4682b4",
               false, true},
    ColourForm{u"rgb", cssRgbForm, readCss<CssFunction::Rgb>, "rgb()", u"rgb(70, 130, 180)", false,
               true},
    ColourForm{u"hsl", hslForm, readCss<CssFunction::Hsl>, "hsl()", u"hsl(207.27 44% 49.02%)",
               false, true},
    ColourForm{u"hwb", hwbForm, readCss<CssFunction::Hwb>, "hwb()", u"hwb(207.27 27.45% 29.41%)",
               false, true},
    ColourForm{u"lab", labForm, readCss<CssFunction::Lab>, "lab()", u"lab(51.99 -8.36 -32.83)",
               false, true},
    ColourForm{u"lch", lchForm, readCss<CssFunction::Lch>, "lch()", u"lch(51.99 33.88 255.71)",
               false, true},
    ColourForm{u"oklab", oklabForm, readCss<CssFunction::Oklab>, "oklab()",
               u"oklab(0.588 -0.04082 -0.09057)", false, true},
    ColourForm{u"oklch", oklchForm, readCss<CssFunction::Oklch>, "oklch()",
               u"oklch(0.588 0.09934 245.739)", false, true},
};

// The designed window has exactly four option buttons, LONG, HTML, RGB and
// VB from the left, and no other form is one of them.
static_assert(kForms.size() >= kNotationCount);
static_assert(kForms[kLongNotation].name == u"LONG" && kForms[kHtmlNotation].name == u"HTML" &&
              kForms[kRgbNotation].name == u"RGB" && kForms[kVbNotation].name == u"VB");
static_assert(std::ranges::count_if(kForms, &ColourForm::option) == kNotationCount &&
              std::all_of(kForms.begin(), kForms.begin() + kNotationCount,
                          [](const ColourForm& form) { return form.option; }));

// The first style-sheet form, "#rrggbb", which files write unless told
// otherwise.
constexpr std::size_t kDefaultCssForm = kNotationCount;
static_assert(kForms[kDefaultCssForm].css && kForms[kDefaultCssForm].name == u"hex" &&
              std::ranges::none_of(kForms.begin(), kForms.begin() + kDefaultCssForm,
                                   &ColourForm::css));

}  // namespace

std::span<const ColourForm> colourForms() {
    return kForms;
}

const ColourForm& notation(std::size_t option) {
    if (option >= kNotationCount) {
        throw std::out_of_range("the window has four notations");
    }
    return kForms[option];
}

std::vector<const ColourForm*> cssForms() {
    std::vector<const ColourForm*> forms;
    for (const ColourForm& form : kForms) {
        if (form.css) {
            forms.push_back(&form);
        }
    }
    return forms;
}

const ColourForm& defaultCssForm() {
    return kForms[kDefaultCssForm];
}

const ColourForm* cssFormNamed(std::string_view name) {
    for (const ColourForm* form : cssForms()) {
        if (std::equal(form->name.begin(), form->name.end(), name.begin(), name.end())) {
            return form;
        }
    }
    return nullptr;
}

std::optional<Colour> readIn(const ColourForm& form, std::u16string_view text) {
    std::optional<Colour> read;
    attempt([&] { read = form.read(text); });
    return read;
}

}  // namespace colour
