#pragma once

#include <optional>
#include <string>
#include <string_view>

// What shades-palette says of itself: its help, the lists that the help and
// the usage errors give, and the parts of its manual page that the build
// writes from the program's own tables.
namespace cli {

// The whole of "shades-palette --help".
std::string helpText();

// The export formats as --format names them: "gpl、css、json、ase、code".
std::string formatNames();
// The style sheet's notations as --notation names them: "hex、rgb、…".
std::string notationNames();
// The colour-vision deficiencies as --simulate names them, all of them or
// those that --severity grades: "protanopia、deuteranopia、…".
enum class Deficiencies { All, WithSeverity };
std::string deficiencyNames(Deficiencies which);
// The built-in themes' numbers as --theme takes them: "1..9".
std::string themeNumbers();
// Every colour form the command line reads, the last after "或", then an
// example: "… 或 oklch(L C H)，例如 '#4682B4'".
std::string colourFormList();

// The manual page from its source, each token (@COLOUR_FORMS@ and the like)
// replaced by what the program's tables give, a comment line of a token
// alone by the lines it gives. Nothing where a token is missing.
std::optional<std::string> manualPage(std::string_view source);

}  // namespace cli
