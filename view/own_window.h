#pragma once

#include <QWidget>

#include "view/faces.h"

class QAbstractScrollArea;
class QLabel;

// The program's own windows beside the main window (the colour details, the
// colour-vision simulation) open, close and give back their memory the same
// way.
namespace window {

// A window of the program's own, not modal, that works beside the main
// window `main`: it opens beside it (placeBeside), Escape closes it from
// whichever of its controls has the focus, and once closed it gives back its
// native window and the buffer it was drawn into, opening anew the next
// time. What it shows stays in its widgets meanwhile. Its text is a
// desktop's usual size, where the designed window keeps to its measured 8
// points.
class OwnWindow : public QWidget {
  public:
    OwnWindow(const Families& families, QWidget* main);

  protected:
    // Shows the window with the focus in it: a minimised one comes back as
    // it was, a closed one opens anew beside the main window, wherever that
    // is now.
    void showBeside();

    void hideEvent(QHideEvent* event) override;
};

// A label of such a window that shows program text as it stands, never as
// rich text, under the object name `name`.
QLabel* textLabel(const QString& name, QWidget* parent);
// Shows `text` and says the same to screen readers.
void setSpoken(QLabel* label, const QString& text);
// Names a scrolled part of such a window for screen readers, which meet its
// viewport and its bars (and the bars' containers) as controls of their own.
void nameScrolledParts(QAbstractScrollArea& area, const QString& name);

}  // namespace window
