#pragma once

#include "model/window_model.h"

namespace window {

// Reads the two typed colours into Color1 (from `first`) and Color2 (from
// `second`) in the notation of the first selected Option1 member, "LONG" when
// none is. The boxes keep their texts. A colour whose reading fails, or whose
// value lies above 0xFFFFFF and so could never be shown, keeps its previous
// value; negative results are stored as they are, for the callers to turn
// into black.
void ReadInputColors(WindowModel& model, const TextBox& first, const TextBox& second);

}  // namespace window
