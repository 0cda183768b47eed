#pragma once

#include <QScrollBar>

namespace window {

// A horizontal scroll bar of 0..255 that raises the window's two scroll-bar
// events: Scroll on every step of a thumb drag, and Change once for any
// other move (an arrow, a click in the track, a key, the wheel) and once at
// the end of a drag that moved the thumb. Qt, tracking the thumb, reports a
// drag's steps as value changes and nothing more on release; this class tells
// the two apart so that neither event is lost or doubled.
class ScrollBarWidget : public QScrollBar {
    Q_OBJECT

  public:
    ScrollBarWidget(int pageStep, QWidget* parent);

    // Shows the model's position without raising anything: a position the
    // model wrote has already run its Change handling in the model.
    void apply(int value);

  signals:
    void scrolled(int value);
    void changed(int value);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    // Draws the bar, and over its outermost pixels, while it has the
    // keyboard focus, a frame in the colour in which the style marks the
    // focused boxes and buttons: Qt's styles draw no focus on a scroll bar.
    void paintEvent(QPaintEvent* event) override;

  private:
    bool movedInDrag_ = false;
};

}  // namespace window
