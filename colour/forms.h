#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "colour/colour.h"
#include "colour/css_forms.h"
#include "colour/form_text.h"

// The registry of the text forms in which the program writes colours and
// reads them back: the window's four notations, which its option buttons
// Option1(0..3) choose, and any further form that the program writes and
// reads elsewhere (the command line, the menus). Everything that lists the
// forms takes them from here: the model's option buttons, the window's
// buttons and tab order, the command line's reading, usage message and
// manual page, the tests' tables, the fuzzers and the soak.
//
// Adding a form the window does not offer as an option: write its writer and
// reader in forms.cpp (or a file of its own in colour/), built where they
// serve from the parts of colour/form_parts.h (numbers to fixed decimals, a
// style sheet's tokens), add its row at the end of the table in forms.cpp,
// and give its reading cases in tests/colour/test_forms.cpp. Nothing else
// changes; the table's own tests check its example, its round trip and its
// place, and the consumers' check measures its numbers in the colorjs.io
// space of its name.
namespace colour {

struct ColourForm {
    // Its name; for the window's notations the caption of the option button.
    std::u16string_view name;
    // The text of a colour in this form. Every colour has one; the forms that
    // name channels take them from LongToRgb of the colour. Where one colour
    // is written in several forms, one WrittenColour of it serves them all.
    FormText (*write)(const WrittenColour& colour);
    // The colour of a text, or a colour::Failure where the form cannot read
    // it: FailureKind::Unreadable for a text in another form. For the
    // window's notations, whose readers fail only by Overflow, a failure
    // means that the colour being typed keeps its previous value, and a text
    // they take for no colour reads as they were designed to read it (0, or
    // kUnreadable), so that the window shows black. Every reader is linear
    // in the length of its text, and `read(write(c)) == c` for every plain
    // colour c.
    Colour (*read)(std::u16string_view text);
    // How the command line and its manual page name the form (UTF-8).
    std::string_view pattern;
    // The form's text of kExampleColour, written by `write` and read back.
    std::u16string_view example;
    // Whether the window offers it as one of its option buttons.
    bool option;
    // Whether style sheets read it: the style-sheet export writes its colours
    // in any such form, named by `name` (ASCII, the name of the style sheet's
    // function, "hex" for "#rrggbb").
    bool css;
};

// The colour that every row's example shows: steel blue, 0x00B48246.
inline constexpr Colour kExampleColour{0xB48246};

// Every form, the window's notations first, in the order of their option
// buttons: row i is Option1(i).
std::span<const ColourForm> colourForms();

// The window's notations. The designed window has exactly these four option
// buttons, which forms.cpp holds against the table.
inline constexpr std::size_t kNotationCount = 4;
inline constexpr std::size_t kLongNotation = 0;
inline constexpr std::size_t kHtmlNotation = 1;
inline constexpr std::size_t kRgbNotation = 2;
inline constexpr std::size_t kVbNotation = 3;
// The notation of option button Option1(option), option < kNotationCount.
const ColourForm& notation(std::size_t option);

// The forms that style sheets read, in the table's order.
std::vector<const ColourForm*> cssForms();
// The style-sheet form that files write unless told otherwise: "hex",
// "#rrggbb", the first of cssForms().
const ColourForm& defaultCssForm();
// The style-sheet form of that name, nothing for any other name.
const ColourForm* cssFormNamed(std::string_view name);

// The reading of `text` in `form`, nothing where the form cannot read it.
std::optional<Colour> readIn(const ColourForm& form, std::u16string_view text);

}  // namespace colour
