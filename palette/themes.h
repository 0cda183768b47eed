#pragma once

#include <array>

#include "colour/checked.h"
#include "colour/colour.h"
#include "model/window_model.h"

namespace palette {

// The built-in themes are numbered 1 to kBuiltInThemeCount; the theme button
// cycles through them, and the command line's --theme takes their numbers.
inline constexpr colour::Integer kBuiltInThemeCount = 9;

constexpr bool isBuiltInTheme(colour::Integer theme) {
    return theme >= 1 && theme <= kBuiltInThemeCount;
}

// Fills all seventeen entries of model.ThemeColors with one theme: the
// built-in sets by their numbers; any other number derives the set from the
// two colours, 颜色2 feeding entries 0..7 and 颜色1 entries 8..16. A set is
// eight pairs of equal entries and a last entry 16. The colours are not read
// for a built-in theme.
void QZ选择风格(window::WindowModel& model, colour::Integer Theme, colour::Colour 颜色1,
                colour::Colour 颜色2);

}  // namespace palette
