#pragma once

#include <string>

#include "colour/colour.h"
#include "model/window_model.h"

namespace palette {

// Cell i (0..59) of the ramp lightens the base colour by 252 - 10 (i + 1):
// +242 at cell 0, ten less at each cell after it, -348 at cell 59, so that the
// sixty cells step evenly from far above the base to far below it, and no
// cell repeats the base colour itself.
inline constexpr int kRampOffsetStart = 252;
inline constexpr int kRampOffsetStep = 10;

constexpr int rampOffset(int cell) {
    return kRampOffsetStart - kRampOffsetStep * (cell + 1);
}

// Rewrites everything in the window that derives from one base colour, in a
// fixed order: the swatches Label2(2..20), both previews with their captions,
// the channel readout, the three slider positions, the sixty cells
// Label1/Label3 with their tool tips, and ten code lines in T_CODE whose two
// groups start with firstPrefix and secondPrefix; then records in
// model.painted that the window shows the shades of `baseColour` at the depth
// swatch 20 was built with, and no theme.
//
// Writing the slider positions raises their Change handling, which may run
// this generator again for the colour composed from the sliders (at most
// three nested passes, red, green, blue). The outer pass then finishes, so
// the end state is the palette of `baseColour` with this call's prefixes.
//
// `baseColour` must be a plain colour, as every caller guarantees.
void BuildPalette(window::WindowModel& model, const colour::SystemColours& system,
                  colour::Colour baseColour, const std::u16string& firstPrefix,
                  const std::u16string& secondPrefix);

}  // namespace palette
