#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "colour/colour.h"
#include "colour/forms.h"
#include "export/atomic_file.h"
#include "model/window_model.h"

// The palette as the window shows it, taken out into the files that design
// tools read. Pure functions over the window state model; no Qt.
namespace exporting {

// One colour of the window under a name that says its place and stays the
// same from version to version.
struct NamedColour {
    std::string name;
    colour::Colour colour;  // always plain: system colours are resolved
    // The colour of the text the window draws on it, for the ramp cells (their
    // contrast cell's colour) and the previews; nothing for the others.
    std::optional<colour::Colour> text = std::nullopt;
    std::u16string caption = {};  // the caption drawn on it, with the text colour
};

// The colours of one role, in the window's order.
struct ColourGroup {
    std::string role;
    std::vector<NamedColour> colours;
};

// Everything an export writes: the groups of the colours shown, and the code
// box's stored text for the code format.
struct Palette {
    std::string title;
    std::vector<ColourGroup> groups;
    std::u16string code;
};

// What the window shows now: the nineteen swatches, the sixty ramp cells, the
// sixty contrast cells, the two previews and, while a theme is shown, its
// seventeen colours in their array order. Reads the model, changes nothing.
Palette paletteOf(const window::WindowModel& model, const colour::SystemColours& systemColours);

enum class Format { Gpl, Css, Json, Ase, Code };

struct FormatInfo {
    Format format;
    std::string_view name;        // as the command line names it: "gpl"
    std::string_view extension;   // with its dot: ".gpl", ".tokens.json"
    std::u16string_view caption;  // the save dialog's filter caption, without the pattern
    bool binary;                  // never written to a terminal
};

// Every format, in the order the save dialog lists them.
std::span<const FormatInfo> formats();
const FormatInfo& formatInfo(Format format);
std::optional<Format> formatNamed(std::string_view name);

// How the formats write their colours. The style sheet writes them in one of
// the style-sheet forms of the registry (colour::cssForms()),
// colour::defaultCssForm() unless told otherwise.
struct WriteOptions {
    const colour::ColourForm* cssNotation = nullptr;  // nullptr: the default
};

// The key under which the design tokens keep what this program adds to a
// colour: the text colour drawn on it, their contrast ratio as shown (two
// decimals, truncated) and the APCA Lc of the text on the colour.
inline constexpr std::string_view kTokenExtension = "org.uishadepalette.shades";

// The format that a file name's extension names, case aside, the longest
// extension first so that "x.tokens.json" is tokens; nothing for a name with
// no known extension. A typed extension decides the format whatever type the
// save dialog has selected.
std::optional<Format> formatOfFileName(std::string_view name);

// The file name once the save dialog's type changed to `format`: the name's
// last extension part gives way to the format's extension, and with it the
// leading parts of a known extension of several parts (".tokens." of
// ".tokens.json"), so that switching types replaces an extension instead of
// piling them up. A name without an extension gets the format's.
std::string nameForFormat(std::string_view name, Format format);

// The whole file, byte for byte, of a palette that paletteOf made: its names
// are ASCII letters, digits and hyphens, each starting with its role and "-".
std::string write(Format format, const Palette& palette, const WriteOptions& options = {});

}  // namespace exporting
