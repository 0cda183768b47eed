#pragma once

#include <string>

#include "colour/colour.h"
#include "model/window_model.h"

namespace palette {

// The offset of ramp cell i (0..59) from the base colour: 242 for cell 0 down
// to -348 for cell 59 in steps of 10, and no cell at 0.
constexpr int rampOffset(int cell) {
    return 252 - 10 * (cell + 1);
}

// Rewrites everything in the window that derives from one base colour, in a
// fixed order: the swatches Label2(2..20), both previews with their captions,
// the channel readout, the three slider positions, the sixty cells
// Label1/Label3 with their tool tips, and ten code lines in T_CODE whose two
// groups start with firstPrefix and secondPrefix.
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
