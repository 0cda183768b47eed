#pragma once

#include <QRect>
#include <QSize>

class QWidget;

// Where the program's own windows (the details window and any other that
// works beside the main window) open: beside the main window, never over
// it, so that the user can go on pressing its cells and watch them follow.
namespace window {

// The frame, title bar and borders included, that a window of the frame
// size `wanted` takes beside the frame `main` within `available`, the part
// of the screen that windows may cover. The window keeps to `available`,
// smaller than it wants if it must, and goes to the right of the main window
// where the room there takes it whole, else to its left, else below it, else
// against the edge of `available` where it covers least of the main window.
// Beside it, it starts level with the main window's top, or as near to it as
// the screen lets it.
QRect besideRect(const QRect& available, const QRect& main, QSize wanted);

// Gives `window` its natural size within the screen of `main` and, where
// the window system lets a program place its windows (X11), puts it beside
// `main` by besideRect. On Wayland the compositor places every window; there
// the window opens as a window of its own, unrelated to `main`, so that the
// compositor places it as it places new windows rather than over the main
// window as it places a window's dependants, and a tiling compositor tiles
// it under the main window, which floats, having a fixed size. Either way
// the window keeps the program running no longer than `main` does. To be
// called each time before `window` is shown.
void placeBeside(QWidget& window, const QWidget& main);

}  // namespace window
