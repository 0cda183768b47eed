#include "view/beside_placement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QMargins>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <array>

namespace window {
namespace {

// The room between the two frames, so that their edges read as two windows.
constexpr int kGap = 8;

// `start` moved as little as needed for a length `length` to lie within
// [low, high); towards `low` where it cannot.
int within(int start, int length, int low, int high) {
    return std::max(low, std::min(start, high - length));
}

qint64 area(const QRect& rect) {
    return rect.isEmpty() ? 0 : qint64{rect.width()} * rect.height();
}

// Whether the window system takes a program's position for its windows.
// Wayland compositors place every window themselves.
bool programPlaces() {
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

// Brings the layouts of a hidden window up to date with what its widgets
// now hold. Qt settles them only once the window shows; before that a
// window asked for its size answers with the sizes its widgets had when
// they were last laid out. Each layout is settled before the one around it.
void settleLayouts(QWidget& window) {
    const QList<QWidget*> widgets = window.findChildren<QWidget*>();
    for (auto it = widgets.rbegin(); it != widgets.rend(); ++it) {
        if (QLayout* layout = (*it)->layout()) {
            layout->activate();
        }
    }
    if (QLayout* layout = window.layout()) {
        layout->activate();
    }
}

QMargins frameOf(const QWidget& window) {
    const QRect frame = window.frameGeometry();
    const QRect client = window.geometry();
    return {client.left() - frame.left(), client.top() - frame.top(),
            frame.right() - client.right(), frame.bottom() - client.bottom()};
}

// Sizes `window` to its natural size, framed by `frame`, within the screen of
// `main`, and where the program places its windows, puts it beside `main`.
void placeFramed(QWidget& window, const QWidget& main, const QMargins& frame) {
    const QScreen* screen = main.screen();
    const QRect available =
        screen != nullptr ? screen->availableGeometry() : QRect(QPoint(), window.sizeHint());
    const QSize natural = window.sizeHint().expandedTo(window.minimumSizeHint());
    const QRect placed = besideRect(available, main.frameGeometry(), natural.grownBy(frame));
    window.resize(placed.size().shrunkBy(frame).expandedTo(window.minimumSize()));
    if (programPlaces()) {
        window.move(placed.topLeft());
    }
}

// Once the window manager has framed a window placed beside the main window,
// places it again if its frame turned out other than the main window's (a
// resizable window may have a handle to resize it by), and then goes.
class FramedCheck : public QObject {
  public:
    FramedCheck(QWidget& window, const QWidget& main, QWindow& handle)
        : QObject(&handle), window_(window), main_(main), estimate_(frameOf(main)) {
        handle.installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* handle = static_cast<QWindow*>(watched);
        if (event->type() == QEvent::Expose && handle->isExposed()) {
            handle->removeEventFilter(this);
            const QMargins frame = frameOf(window_);
            if (frame != estimate_) {
                placeFramed(window_, main_, frame);
            }
            deleteLater();
        }
        return false;
    }

  private:
    QWidget& window_;
    const QWidget& main_;
    QMargins estimate_;
};

}  // namespace

QRect besideRect(const QRect& available, const QRect& main, QSize wanted) {
    const QSize size = wanted.boundedTo(available.size());
    const int w = size.width();
    const int h = size.height();
    const int left = available.left();
    const int top = available.top();
    const int right = available.left() + available.width();
    const int bottom = available.top() + available.height();
    // Level with the main window, beside it; from its left edge, under it.
    const int level = within(main.top(), h, top, bottom);
    const int aligned = within(main.left(), w, left, right);

    const int toTheRight = main.left() + main.width() + kGap;
    if (toTheRight + w <= right) {
        return {toTheRight, level, w, h};
    }
    const int toTheLeft = main.left() - kGap - w;
    if (toTheLeft >= left) {
        return {toTheLeft, level, w, h};
    }
    const int below = main.top() + main.height() + kGap;
    if (below + h <= bottom) {
        return {aligned, below, w, h};
    }
    // No side has the room: against the edge where the least of the main
    // window is covered, in the same order of preference.
    const std::array<QRect, 4> edges = {{
        {right - w, level, w, h},
        {left, level, w, h},
        {aligned, bottom - h, w, h},
        {aligned, top, w, h},
    }};
    return *std::min_element(edges.begin(), edges.end(), [&](const QRect& a, const QRect& b) {
        return area(a & main) < area(b & main);
    });
}

void placeBeside(QWidget& window, const QWidget& main) {
    window.ensurePolished();
    settleLayouts(window);
    // The window's frame is not known before the window manager has framed
    // it; until then it is taken to be framed as the main window is.
    placeFramed(window, main, frameOf(main));
    // A window beside the main window ends with it: closing the main window
    // ends the program, whichever of them is still open.
    window.setAttribute(Qt::WA_QuitOnClose, false);
    window.createWinId();
    QWindow* handle = window.windowHandle();
    if (handle == nullptr) {
        return;
    }
    if (programPlaces()) {
        new FramedCheck(window, main, *handle);
    } else {
        handle->setTransientParent(nullptr);
    }
}

}  // namespace window
