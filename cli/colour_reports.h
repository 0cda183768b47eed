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

// How the reports of several colours in one run join (cli/batch.h): as a
// JSON array, as blocks one after another, each under a heading that names
// its colour, or as the rows of one table with the colour in a first column.
enum class Several { JsonArray, Blocks, HeadedBlocks, CsvRows };

// A report's format as --format names it, and how several of it join.
template <typename Format>
struct ReportFormat {
    std::string_view name;
    Format format;
    Several several;
};
// Each report's formats, in the order the messages list them.
inline constexpr std::array<ReportFormat<ContrastFormat>, 3> kContrastFormats = {{
    {"csv", ContrastFormat::Csv, Several::CsvRows},
    {"json", ContrastFormat::Json, Several::JsonArray},
    {"md", ContrastFormat::Markdown, Several::HeadedBlocks},
}};
inline constexpr std::array<ReportFormat<DescribeFormat>, 2> kDescribeFormats = {{
    {"text", DescribeFormat::Text, Several::Blocks},
    {"json", DescribeFormat::Json, Several::JsonArray},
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
