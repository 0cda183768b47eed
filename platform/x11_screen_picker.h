#pragma once

#include <QPointer>
#include <QString>
#include <memory>

#include "handlers/platform.h"

class QWidget;

namespace window {

class PickOverlay;

// A pick by the program itself, where it can read the screen (X11). The
// screen is taken as it stands when the pick starts and shown again, frozen,
// by a frameless window over every screen that holds the pointer and the
// keyboard: the pointer is a cross, a magnifier beside it shows the pixels
// around it and the #RRGGBB form of the one under it, a left click takes
// that pixel, Escape or a right click cancels. The program's own window is
// part of the screen like any other.
//
// The grabs end with the pick, whatever ends it: the user, the program's
// window hiding or closing (the pick is then cancelled), or the picker going
// away with the window (then `done` is not called, as its owner is gone).
class X11ScreenPicker : public ScreenPicker {
  public:
    // The object name of the frozen screen's window while a pick is open.
    static constexpr QLatin1String kOverlayName{"pickOverlay"};

    explicit X11ScreenPicker(QWidget* window);
    ~X11ScreenPicker() override;

    void start(Done done) override;

  private:
    QPointer<QWidget> window_;
    std::unique_ptr<PickOverlay> overlay_;  // made at the first pick
};

}  // namespace window
