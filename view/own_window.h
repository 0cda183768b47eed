#pragma once

#include <QWidget>

// The program's own windows beside the main window (the colour details, the
// colour-vision simulation) open, close and give back their memory the same
// way.
namespace window {

// A window of the program's own, not modal, that works beside the main
// window `main`: it opens beside it (placeBeside), Escape closes it from
// whichever of its controls has the focus, and once closed it gives back its
// native window and the buffer it was drawn into, opening anew the next
// time. What it shows stays in its widgets meanwhile.
class OwnWindow : public QWidget {
  public:
    explicit OwnWindow(QWidget* main);

  protected:
    // Shows the window with the focus in it: a minimised one comes back as
    // it was, a closed one opens anew beside the main window, wherever that
    // is now.
    void showBeside();

    void hideEvent(QHideEvent* event) override;
};

}  // namespace window
