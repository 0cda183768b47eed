#pragma once

#include <string>
#include <string_view>

#include "handlers/form4_handlers.h"

// What the window calls its colour cells where it names them to the user:
// to screen readers and in the details window.
namespace window {

// "色格" and 14 for Label1(14); the previews count from 1, as colour 1 and
// colour 2.
struct CellName {
    std::u16string_view kind;
    int number;
};
CellName cellName(CellRef cell);

// "色格 14".
std::u16string cellNameText(CellName name);

}  // namespace window
