#include "window/handlers/form4.h"

// The command buttons, Enter in the input boxes and the press on the window.
namespace window {

void Form4::command1Click() {}
void Form4::command2Click() {}
void Form4::command3Click() {}
void Form4::command4Click() {}
void Form4::text1KeyPress(int /*index*/, Integer& /*keyCode*/) {}
void Form4::formMouseDown() {}

}  // namespace window
