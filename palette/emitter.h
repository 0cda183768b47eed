#pragma once

#include <string_view>

#include "colour/checked.h"
#include "colour/colour.h"
#include "model/window_model.h"

namespace palette {

// Shows a theme and writes it out as code: QZ选择风格 fills ThemeColors, then
// Label1(0..16) are painted with the seventeen colours and captioned with
// their index and two text forms, and T_CODE is replaced by seventeen array
// lines. A cell that refuses its entry (a value that is no colour) stops the
// pass there with an InvalidPropertyValue failure: that cell keeps its
// colours with an empty caption, and later cells and lines are not written.
// model.painted.theme records the theme, its two colours and the cells
// painted, those before a refusing cell.
void EmitTheme(window::WindowModel& model, colour::Integer theme, colour::Colour colour1,
               colour::Colour colour2);

// The next built-in theme, cycling through them all in ThemeCounter.
void NextTheme(window::WindowModel& model);

// The theme derived from Color1 and Color2; fails as EmitTheme does.
void CustomTheme(window::WindowModel& model);

}  // namespace palette
