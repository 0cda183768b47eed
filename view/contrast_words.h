#pragma once

#include <string>

#include "colour/contrast.h"

// How the window words a contrast: the ratio as "4.49:1" and the names of the
// levels it passes or fails.
namespace window {

// "4.49:1", on the shown, truncated figure.
std::u16string ratioCaption(double ratio);

enum class LevelOutcome { Passed, Failed };
// The levels with that outcome, in the order normal text AA, AAA, large text
// AA, AAA, graphics, joined by "、": "大字 AA、图形与控件". Empty where none.
std::u16string levelNames(const colour::ContrastLevels& levels, LevelOutcome outcome);

// What a screen reader hears of a pair: "对比度 4.49:1，通过 大字 AA、图形与控件",
// or "对比度 1.00:1，未达任何等级".
std::u16string contrastSentence(double ratio);

}  // namespace window
