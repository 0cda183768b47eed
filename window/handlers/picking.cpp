#include "window/handlers/form4.h"

// Inspecting and picking colour cells.
namespace window {

void Form4::cellMouseDown(CellArray /*array*/, int /*index*/) {}
void Form4::cellDblClick(CellArray /*array*/, int /*index*/) {}

}  // namespace window
