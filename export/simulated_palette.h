#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "colour/contrast.h"
#include "colour/contrast_repair.h"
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

// A pair of colours, text on background, that passes a level in normal vision
// and fails it as the simulation sees it: the ratio of the two simulated
// colours is lower. Ratios as shown, in hundredths.
struct LostPair {
    std::size_t pair;  // its place among the pairs asked about
    int hundredths;
    int seenHundredths;
    colour::ContrastLevels lost;  // set for each level passed and then failed
};

// The pairs that lose a level as the simulation sees them, in their order.
std::vector<LostPair> pairsLostTo(const colour::Simulation& simulation,
                                  std::span<const colour::ColourPair> pairs);

}  // namespace exporting
