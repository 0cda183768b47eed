#pragma once

#include <array>
#include <string>
#include <string_view>

#include "colour/colour.h"
#include "colour/contrast_repair.h"
#include "export/palette_export.h"

// The command line's reports on colours rather than palettes: how readable
// each text colour of the palette is on its colour, and one colour in every
// form with its contrast against white and black.
namespace cli {

enum class ContrastFormat { Csv, Json, Markdown };
enum class DescribeFormat { Text, Json };
enum class SuggestFormat { Text, Json };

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
inline constexpr std::array<ReportFormat<SuggestFormat>, 2> kSuggestFormats = {{
    {"text", SuggestFormat::Text, Several::Blocks},
    {"json", SuggestFormat::Json, Several::JsonArray},
}};

// A level's least ratio as people write it: 450 as "4.5", 700 as "7".
std::string ratioFigure(int hundredths);

// One row for each colour that the window draws text on (the sixty ramp cells
// and the two previews, with their captions): the text colour, the colour,
// the contrast ratio as shown, the levels it passes and the APCA Lc of the
// text on the colour; in JSON also the suggestions of suggestReport for each
// level the pair fails.
std::string contrastReport(const exporting::Palette& palette, ContrastFormat format);

// Every form the program writes of `colour`, then its contrast as the
// background of white and of black text, and how it looks with each
// colour-vision deficiency at its full severity.
std::string describeReport(colour::Colour colour, DescribeFormat format);

// A text colour on a background: their ratio as shown, the levels they pass,
// and for each level they fail the nearest passing text colour and the
// nearest passing background (colour::suggestionsFor), or that lightness
// alone cannot reach it, with the best ratio it can.
std::string suggestReport(const colour::ColourPair& pair, SuggestFormat format);

}  // namespace cli
