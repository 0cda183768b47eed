#pragma once

#include <QRectF>

#include "decoration/qt_wayland_decoration.h"

// The title bar that the program's window gets on Wayland compositors that
// leave the decoration to the window: the icon, the title and the two
// buttons the window offers on X11, minimise and close. The window has a
// fixed size, so there is no maximise button and no resize border; Qt's own
// decoration draws a maximise button for every window.
namespace decoration {

class TitleBar final : public QtWaylandClient::QWaylandAbstractDecoration {
  public:
    QMargins margins(MarginsType marginsType = Full) const override;

    bool handleMouse(QtWaylandClient::QWaylandInputDevice* inputDevice, const QPointF& local,
                     const QPointF& global, Qt::MouseButtons buttons,
                     Qt::KeyboardModifiers modifiers) override;
    bool handleTouch(QtWaylandClient::QWaylandInputDevice* inputDevice, const QPointF& local,
                     const QPointF& global, QEventPoint::State state,
                     Qt::KeyboardModifiers modifiers) override;

  protected:
    void paint(QPaintDevice* device) override;

  private:
    enum class Button { None, Minimise, Close };

    // Where the buttons lie in a frame of the given width, in the surface's
    // logical coordinates (the frame's top left at the origin).
    static QRectF buttonRect(Button button, qreal frameWidth);
    QRectF frame() const;
    Button buttonAt(const QPointF& local) const;
    void press(Button button);

    Button pressed_ = Button::None;
};

}  // namespace decoration
