#include "platform/x11_screen_picker.h"

#include <malloc.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <vector>

#include "colour/text_forms.h"

namespace window {
namespace {

// The magnifier shows this many screen pixels a side, the one under the
// pointer in the middle, each as a square of kZoom pixels of the interface.
constexpr int kMagnifiedPixels = 11;
constexpr int kZoom = 10;
constexpr int kMagnifierSide = kMagnifiedPixels * kZoom;
constexpr int kCaptionHeight = 22;
// How far the magnifier keeps from the pointer, so that it never hides the
// pixel being aimed at.
constexpr int kPointerGap = 24;

// One screen as it was when the pick started, at its own density.
struct Shot {
    QRect geometry;  // in the interface's pixels, on the virtual desktop
    QImage image;    // in the screen's own pixels

    // The screen pixel under a point of the virtual desktop.
    QPoint pixelAt(QPointF global) const {
        const QPointF local = (global - geometry.topLeft()) * image.devicePixelRatio();
        return {std::clamp(static_cast<int>(std::floor(local.x())), 0, image.width() - 1),
                std::clamp(static_cast<int>(std::floor(local.y())), 0, image.height() - 1)};
    }
};

}  // namespace

// The frozen screen with the magnifier, holding the pointer and keyboard
// while a pick is open. It watches the program's window, which ends the pick
// when it hides.
class PickOverlay : public QWidget {
  public:
    explicit PickOverlay(QWidget* window) : window_(window) {
        setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                       Qt::X11BypassWindowManagerHint);
        setAttribute(Qt::WA_OpaquePaintEvent);
        setAttribute(Qt::WA_ShowWithoutActivating);
        setObjectName(X11ScreenPicker::kOverlayName);
        setMouseTracking(true);
        setCursor(Qt::CrossCursor);
    }

    ~PickOverlay() override { end(); }

    bool open() const { return static_cast<bool>(done_); }

    void start(ScreenPicker::Done done) {
        done_ = std::move(done);
        if (window_ != nullptr) {
            window_->installEventFilter(this);
        }
        // A window that is only now opening (as with --pick) belongs on the
        // screen that is taken, so that its pixels can be picked too.
        if (window_ != nullptr && window_->isVisible() && window_->windowHandle() != nullptr &&
            !window_->windowHandle()->isExposed()) {
            window_->windowHandle()->installEventFilter(this);
            return;
        }
        takeScreen();
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!open()) {
            return false;
        }
        if (watched == windowHandle() && event->type() == QEvent::Expose &&
            windowHandle()->isExposed() && !grabbed_) {
            takeGrabs();
        } else if (window_ != nullptr && watched == window_->windowHandle() &&
                   event->type() == QEvent::Expose && window_->windowHandle()->isExposed()) {
            window_->windowHandle()->removeEventFilter(this);
            // Taken once the window has drawn what this exposure asks for.
            QTimer::singleShot(0, this, [this] {
                if (open() && !isVisible()) {
                    takeScreen();
                }
            });
        } else if (watched == window_ && event->type() == QEvent::Hide) {
            finish(std::nullopt);
        }
        return false;
    }

    void paintEvent(QPaintEvent* /*event*/) override {
        QPainter painter(this);
        for (const Shot& shot : shots_) {
            painter.drawImage(shot.geometry.topLeft() - geometry().topLeft(), shot.image);
        }
        paintMagnifier(painter);
    }

    void mouseMoveEvent(QMouseEvent* event) override { movePointer(event->globalPosition()); }

    void mousePressEvent(QMouseEvent* event) override {
        movePointer(event->globalPosition());
        if (pressed_ == Qt::NoButton &&
            (event->button() == Qt::LeftButton || event->button() == Qt::RightButton)) {
            pressed_ = event->button();
        }
    }

    // A pick ends when the button is let go, so that the release does not
    // reach whatever lies beneath once the overlay has gone.
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() != pressed_) {
            return;
        }
        movePointer(event->globalPosition());
        if (pressed_ == Qt::LeftButton) {
            finish(colourAtPointer());
        } else {
            finish(std::nullopt);
        }
    }

    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Escape) {
            finish(std::nullopt);
        }
    }

  private:
    void takeScreen() {
        shots_.clear();
        QRect desktop;
        for (QScreen* screen : QGuiApplication::screens()) {
            QImage image = screen->grabWindow(0).toImage();
            if (image.isNull()) {
                continue;
            }
            shots_.push_back({screen->geometry(), std::move(image)});
            desktop |= screen->geometry();
        }
        if (shots_.empty()) {
            finish(std::nullopt);
            return;
        }
        pointer_ = QCursor::pos();
        pressed_ = Qt::NoButton;
        setGeometry(desktop);
        // The grabs need the window on the screen; it is there when exposed.
        create();
        windowHandle()->installEventFilter(this);
        show();
    }

    void takeGrabs() {
        // A modal box that opened meanwhile (a click that reached the window
        // before the frozen screen covered it) blocks the frozen screen's
        // input; with the grabs, neither the box nor the pick would get any,
        // and the user could do nothing. The pick gives way to the box.
        if (QApplication::activeModalWidget() != nullptr) {
            finish(std::nullopt);
            return;
        }
        grabMouse();
        grabKeyboard();
        grabbed_ = true;
        // Qt routes the events to this window from now on; whether the X
        // server granted the grabs only the window's own request tells. Without
        // them the pick could not tell a click from a click elsewhere.
        const bool held = windowHandle()->setMouseGrabEnabled(true) &&
                          windowHandle()->setKeyboardGrabEnabled(true);
        if (!held) {
            finish(std::nullopt);
        }
    }

    void end() {
        if (grabbed_) {
            releaseKeyboard();
            releaseMouse();
            if (windowHandle() != nullptr) {
                windowHandle()->setKeyboardGrabEnabled(false);
                windowHandle()->setMouseGrabEnabled(false);
            }
            grabbed_ = false;
        }
        if (windowHandle() != nullptr) {
            windowHandle()->removeEventFilter(this);
        }
        if (window_ != nullptr) {
            window_->removeEventFilter(this);
            if (window_->windowHandle() != nullptr) {
                window_->windowHandle()->removeEventFilter(this);
            }
        }
        hide();
        shots_.clear();
        // The copies of the screens are megabytes each. Once one such block
        // is freed, the C library raises the size from which it maps blocks
        // of their own and keeps what is freed for reuse, so after a pick the
        // program would stay a screen's size larger, or more when the next
        // allocations split it; the freed memory goes back to the system now.
        malloc_trim(0);
    }

    void finish(std::optional<colour::Colour> picked) {
        end();
        pressed_ = Qt::NoButton;
        // The frozen screen is drawn into a buffer the size of the desktop,
        // shared with the X server, which stays with the window until it is
        // destroyed: some 5 MiB on a small screen, over 30 on a 4K one. It
        // goes once the event that ended the pick is over, and the next pick
        // makes its window anew.
        QTimer::singleShot(0, this, [this] {
            if (!open() && isHidden()) {
                destroy();
            }
        });
        // A pick ends once: a release or a key that was already on its way
        // when the window hid or closed finds it over.
        if (!done_) {
            return;
        }
        ScreenPicker::Done done = std::move(done_);
        done_ = nullptr;
        done(picked);
    }

    const Shot* shotAtPointer() const {
        for (const Shot& shot : shots_) {
            if (shot.geometry.contains(pointer_.toPoint())) {
                return &shot;
            }
        }
        return shots_.empty() ? nullptr : &shots_.front();
    }

    std::optional<colour::Colour> colourAtPointer() const {
        const Shot* shot = shotAtPointer();
        if (shot == nullptr) {
            return std::nullopt;
        }
        const QColor pixel = shot->image.pixelColor(shot->pixelAt(pointer_));
        return colour::Colour::fromRgb(pixel.red(), pixel.green(), pixel.blue());
    }

    // Where the magnifier and its caption stand: below right of the pointer,
    // or on the other side where the screen ends.
    QRect magnifierRect() const {
        const Shot* shot = shotAtPointer();
        const QRect screen = shot != nullptr ? shot->geometry : geometry();
        const QSize size(kMagnifierSide, kMagnifierSide + kCaptionHeight);
        QPoint topLeft = pointer_.toPoint() + QPoint(kPointerGap, kPointerGap);
        if (topLeft.x() + size.width() > screen.right()) {
            topLeft.rx() = pointer_.toPoint().x() - kPointerGap - size.width();
        }
        if (topLeft.y() + size.height() > screen.bottom()) {
            topLeft.ry() = pointer_.toPoint().y() - kPointerGap - size.height();
        }
        return QRect(topLeft - geometry().topLeft(), size);
    }

    void movePointer(QPointF global) {
        const QRect before = magnifierRect();
        pointer_ = global;
        update(before.adjusted(-1, -1, 1, 1));
        update(magnifierRect().adjusted(-1, -1, 1, 1));
    }

    void paintMagnifier(QPainter& painter) const {
        const Shot* shot = shotAtPointer();
        if (shot == nullptr) {
            return;
        }
        const QRect area = magnifierRect();
        const QRect zoomed(area.topLeft(), QSize(kMagnifierSide, kMagnifierSide));
        // The screen's own pixels, each a plain square; the painter draws at
        // the screen's density, so nothing is smoothed or lost.
        const QPoint centre = shot->pixelAt(pointer_);
        const QRect source(centre - QPoint(kMagnifiedPixels / 2, kMagnifiedPixels / 2),
                           QSize(kMagnifiedPixels, kMagnifiedPixels));
        painter.fillRect(zoomed, Qt::black);
        painter.drawImage(zoomed, shot->image.copy(source));

        const QRect middle(
            zoomed.topLeft() + QPoint(kMagnifiedPixels / 2 * kZoom, kMagnifiedPixels / 2 * kZoom),
            QSize(kZoom, kZoom));
        painter.setPen(QPen(Qt::white, 1));
        painter.drawRect(middle.adjusted(-1, -1, 0, 0));
        painter.setPen(QPen(Qt::black, 1));
        painter.drawRect(middle.adjusted(-2, -2, 1, 1));
        painter.drawRect(zoomed.adjusted(0, 0, -1, -1));
        painter.setPen(QPen(Qt::white, 1));
        painter.drawRect(zoomed.adjusted(1, 1, -2, -2));

        const std::optional<colour::Colour> under = colourAtPointer();
        const QRect caption(zoomed.bottomLeft() + QPoint(0, 1),
                            QSize(kMagnifierSide, kCaptionHeight - 1));
        painter.fillRect(caption, QColor(0x20, 0x20, 0x20));
        painter.setPen(Qt::white);
        painter.drawText(caption, Qt::AlignCenter,
                         under ? QString::fromStdU16String(colour::htmlForm(*under)) : QString());
    }

    QPointer<QWidget> window_;
    ScreenPicker::Done done_;
    std::vector<Shot> shots_;
    QPointF pointer_;
    Qt::MouseButton pressed_ = Qt::NoButton;
    bool grabbed_ = false;
};

X11ScreenPicker::X11ScreenPicker(QWidget* window) : window_(window) {}

X11ScreenPicker::~X11ScreenPicker() = default;

void X11ScreenPicker::start(Done done) {
    if (!overlay_) {
        overlay_ = std::make_unique<PickOverlay>(window_);
    }
    overlay_->start(std::move(done));
}

}  // namespace window
