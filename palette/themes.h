#pragma once

#include "colour/checked.h"
#include "colour/colour.h"
#include "model/window_model.h"

namespace palette {

// Fills all seventeen entries of model.ThemeColors with one theme: 1..9 are
// the built-in sets; any other number derives the set from the two colours,
// 颜色2 feeding entries 0..7 and 颜色1 entries 8..16. A set is eight pairs of
// equal entries and a last entry 16. The colours are not read for 1..9.
void QZ选择风格(window::WindowModel& model, colour::Integer Theme, colour::Colour 颜色1,
                colour::Colour 颜色2);

}  // namespace palette
