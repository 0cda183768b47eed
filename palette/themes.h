#pragma once

#include <array>

#include "colour/checked.h"
#include "colour/colour.h"
#include "model/window_model.h"

namespace palette {

// Fills all seventeen entries of model.ThemeColors with one theme: 1..9 are
// the built-in sets; any other number derives the set from the two colours,
// 颜色2 feeding entries 0..7 and 颜色1 entries 8..16. A set is eight pairs of
// equal entries and a last entry 16. The colours are not read for 1..9.
// The seventeen entries of one theme as QZ选择风格 stores them, computed
// without touching any window: the export names a palette by the theme whose
// entries it shows.
std::array<colour::Colour, window::kThemeEntries> themeEntries(colour::Integer Theme,
                                                               colour::Colour 颜色1,
                                                               colour::Colour 颜色2);

void QZ选择风格(window::WindowModel& model, colour::Integer Theme, colour::Colour 颜色1,
                colour::Colour 颜色2);

}  // namespace palette
