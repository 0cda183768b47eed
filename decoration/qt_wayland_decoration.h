#pragma once

// Qt's interface for the title bars that its Wayland platform draws itself
// (client-side decorations), as Qt 6.4's Wayland client library defines and
// exports it. Debian 12 ships that library without its private headers, so
// the two classes a decoration plugin derives from are declared here, member
// for member in the library's order, which fixes their virtual tables. The
// declarations hold for Qt 6.4 only: the plugin is built against 6.4 alone,
// and the program offers it only to a Qt 6.4 at run time.
//
// Not run through moc: the meta objects are the library's own.

#include <QEventPoint>
#include <QMargins>
#include <QObject>
#include <QPointF>
#include <QString>
#include <QStringList>

class QPaintDevice;
class QWindow;

namespace QtWaylandClient {

class QWaylandWindow;
class QWaylandInputDevice;

// The decoration of one window. Qt paints it into the window's surface
// around the contents and hands it the pointer and touch events that fall
// outside the contents (and those inside, which it passes on by answering
// false).
class QWaylandAbstractDecoration : public QObject {
    Q_OBJECT
  public:
    enum MarginsType { Full, ShadowsExcluded, ShadowsOnly };

    QWaylandAbstractDecoration();
    ~QWaylandAbstractDecoration() override;

    void setWaylandWindow(QWaylandWindow* window);
    QWaylandWindow* waylandWindow() const;

    // Asks for a repaint of the decoration.
    void update();
    bool isDirty() const;

    virtual QMargins margins(MarginsType marginsType = Full) const = 0;

    QWindow* window() const;

    virtual bool handleMouse(QWaylandInputDevice* inputDevice, const QPointF& local,
                             const QPointF& global, Qt::MouseButtons buttons,
                             Qt::KeyboardModifiers modifiers) = 0;
    virtual bool handleTouch(QWaylandInputDevice* inputDevice, const QPointF& local,
                             const QPointF& global, QEventPoint::State state,
                             Qt::KeyboardModifiers modifiers) = 0;

  protected:
    virtual void paint(QPaintDevice* device) = 0;

    // The buttons held down, as the last event left them; the three tests
    // below compare an event's buttons with them.
    void setMouseButtons(Qt::MouseButtons buttons);

    void startMove(QWaylandInputDevice* inputDevice, Qt::MouseButtons buttons);
    void showWindowMenu(QWaylandInputDevice* inputDevice);

    bool isLeftClicked(Qt::MouseButtons newButtons);
    bool isRightClicked(Qt::MouseButtons newButtons);
    bool isLeftReleased(Qt::MouseButtons newButtons);
};

// What Qt loads from a plugin of the wayland-decoration-client type.
class QWaylandDecorationPlugin : public QObject {
    Q_OBJECT
  public:
    explicit QWaylandDecorationPlugin(QObject* parent = nullptr);
    ~QWaylandDecorationPlugin() override;

    virtual QWaylandAbstractDecoration* create(const QString& key,
                                               const QStringList& paramList) = 0;
};

}  // namespace QtWaylandClient
