#pragma once

#include "colour/vision.h"
#include "export/palette_export.h"

namespace exporting {

// The palette as someone with a colour-vision deficiency sees it, for the
// files a design tool loads to look at a design through their eyes: every
// colour and every text colour simulated, each colour that the code text
// assigns (in the call form, the literal form or the decimal form) written
// again in its form as simulated, and the simulation named in the title
// ("色阶 #4682B4 深度 0（模拟红色盲）"). Names, roles and captions stay: the
// words drawn on a cell read the same to everyone.
Palette simulatedPalette(const Palette& palette, const colour::Simulation& simulation);

}  // namespace exporting
