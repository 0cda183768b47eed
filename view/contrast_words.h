#pragma once

#include <string>

#include "colour/contrast.h"

// How the window words a contrast: the ratio as "4.49:1", and the sentence a
// screen reader hears, with the levels' names of colour/contrast.h.
namespace window {

// "4.49:1", on the shown, truncated figure.
std::u16string ratioCaption(double ratio);

// What a screen reader hears of a pair: "对比度 4.49:1，通过 大字 AA、图形与控件",
// or "对比度 1.00:1，未达任何等级".
std::u16string contrastSentence(double ratio);

}  // namespace window
