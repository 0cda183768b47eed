#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "cli/colour_reports.h"
#include "colour/colour.h"
#include "colour/contrast_repair.h"
#include "colour/vision.h"
#include "export/palette_export.h"

// The command line of shades-palette read into what it asks for. Options may
// come anywhere, with their value as the next argument or after "=", and
// "--" ends them; every argument is read by the one rule of arguments.h.
namespace cli {

// What the window is asked to show.
struct ShadePass {
    colour::Colour colour;
    std::optional<int> depth;  // the window's start value when not given
};
struct BuiltInTheme {
    int number;
};
struct CustomTheme {
    colour::Colour colour1;
    colour::Colour colour2;
};
using Shown = std::variant<ShadePass, BuiltInTheme, CustomTheme>;

// What the run prints: the palette in an export format, a report on its
// colours or on a pair of colours, or the help or the version, which need no
// window.
enum class Mode { Palette, Contrast, Describe, Suggest, Help, Version };

struct Request {
    Mode mode = Mode::Palette;
    Shown shown = ShadePass{};
    exporting::Format format = exporting::Format::Json;
    ContrastFormat contrastFormat = ContrastFormat::Markdown;
    DescribeFormat describeFormat = DescribeFormat::Text;
    SuggestFormat suggestFormat = SuggestFormat::Text;
    // The text colour and the background that --suggest mends.
    colour::ColourPair pair{};
    // How the palette is seen, where --simulate asks; nothing for the
    // palette as it is.
    std::optional<colour::Simulation> simulation;
    exporting::WriteOptions writeOptions;
    std::optional<std::string> output;  // nothing: standard output
    // A report's colours as typed, where there are several or "-" stands
    // for the lines of standard input: each item is read and reported on
    // its own (cli/batch.h), and `shown` keeps only the depth.
    std::vector<std::string_view> batch;
};

// A bad command line, with what to tell the user.
struct UsageError {
    std::string message;
};

// How many colours an item of a report takes: one, or two for a pair; 0 for
// what takes no batch (the palette formats, the help and the version).
std::size_t coloursPerItem(Mode mode);

// How several items of the request's report join, as its format's row says.
Several severalOf(const Request& request);

// The request of a command line, the program's name left off. Asking for
// help or the version is answered whatever else the command line holds;
// otherwise the first fault found, reading from left to right, is the error.
std::variant<Request, UsageError> parseArguments(std::span<const std::string_view> arguments);

}  // namespace cli
