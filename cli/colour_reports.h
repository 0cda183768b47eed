#pragma once

#include <array>
#include <string>
#include <string_view>

#include "colour/colour.h"
#include "export/palette_export.h"

// The command line's reports on colours rather than palettes: how readable
// each text colour of the palette is on its colour, and one colour in every
// form with its contrast against white and black.
namespace cli {

enum class ContrastFormat { Csv, Json, Markdown };
enum class DescribeFormat { Text, Json };

// A report's format as --format names it.
template <typename Format>
struct ReportFormat {
    std::string_view name;
    Format format;
};
// Each report's formats, in the order the messages list them.
inline constexpr std::array<ReportFormat<ContrastFormat>, 3> kContrastFormats = {{
    {"csv", ContrastFormat::Csv},
    {"json", ContrastFormat::Json},
    {"md", ContrastFormat::Markdown},
}};
inline constexpr std::array<ReportFormat<DescribeFormat>, 2> kDescribeFormats = {{
    {"text", DescribeFormat::Text},
    {"json", DescribeFormat::Json},
}};

// One row for each colour that the window draws text on (the sixty ramp cells
// and the two previews, with their captions): the text colour, the colour,
// the contrast ratio as shown, the levels it passes and the APCA Lc of the
// text on the colour.
std::string contrastReport(const exporting::Palette& palette, ContrastFormat format);

// Every form the program writes of `colour`, then its contrast as the
// background of white and of black text.
std::string describeReport(colour::Colour colour, DescribeFormat format);

}  // namespace cli
