#pragma once

#include <string>

#include "colour/colour.h"
#include "export/palette_export.h"

// The command line's reports on colours rather than palettes: how readable
// each text colour of the palette is on its colour, and one colour in every
// form with its contrast against white and black.
namespace cli {

enum class ContrastFormat { Csv, Json, Markdown };
enum class DescribeFormat { Text, Json };

// One row for each colour that the window draws text on (the sixty ramp cells
// and the two previews, with their captions): the text colour, the colour,
// the contrast ratio as shown, the levels it passes and the APCA Lc of the
// text on the colour.
std::string contrastReport(const exporting::Palette& palette, ContrastFormat format);

// Every form the program writes of `colour`, then its contrast as the
// background of white and of black text.
std::string describeReport(colour::Colour colour, DescribeFormat format);

}  // namespace cli
