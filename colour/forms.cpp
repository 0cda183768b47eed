#include "colour/forms.h"

#include <algorithm>
#include <array>
#include <stdexcept>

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
std::u16string writeLong(Colour colour) {
    return decimalForm(colour.value());
}

// "HTML": the box keeps what the user typed, so the reader works on a copy.
Colour readHtml(std::u16string_view text) {
    std::u16string copy(text);
    return HexToLong(copy);
}

// The window's notations come first, in the order of their option buttons;
// every other form follows them.
constexpr std::array kForms = {
    ColourForm{u"LONG", writeLong, readLong, "0..16777215 的十进制数", u"11829830", true},
    ColourForm{u"HTML", htmlForm, readHtml, "#RRGGBB", u"#4682B4", true},
    ColourForm{u"RGB", callForm, RgbToLong, "RGB(r,g,b)", u"RGB(70,130,180)", true},
    ColourForm{u"VB", literalForm, vbToLong, "&H00BBGGRR&", u"&H00B48246&", true},
};

// The designed window has exactly four option buttons, LONG, HTML, RGB and
// VB from the left, and no other form is one of them.
static_assert(kForms.size() >= kNotationCount);
static_assert(kForms[kLongNotation].name == u"LONG" && kForms[kHtmlNotation].name == u"HTML" &&
              kForms[kRgbNotation].name == u"RGB" && kForms[kVbNotation].name == u"VB");
static_assert(std::ranges::count_if(kForms, &ColourForm::option) == kNotationCount &&
              std::all_of(kForms.begin(), kForms.begin() + kNotationCount,
                          [](const ColourForm& form) { return form.option; }));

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

std::optional<Colour> readIn(const ColourForm& form, std::u16string_view text) {
    std::optional<Colour> read;
    attempt([&] { read = form.read(text); });
    return read;
}

}  // namespace colour
