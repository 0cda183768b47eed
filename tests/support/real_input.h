#pragma once

#include <gtest/gtest.h>

#include <QMouseEvent>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <optional>

namespace testing_support {

// Real X input through xdotool (XTest) to a window of this program, on an X
// server (tests/x11/run_on_xvfb.sh, Qt's xcb platform) or on weston's X11
// backend (tests/wayland/run_on_weston.sh --x11, Qt's wayland platform),
// whose window on the X server of WESTON_ON_DISPLAY shows the compositor, so
// that the input reaches the program as the compositor hands it on.
class RealInput {
  public:
    static constexpr int kWaitMs = 10000;

    // Finds where `window`'s client area lies on the X server that carries
    // the input: on X11 where the window system says it is; on weston, which
    // tells no client where its windows are, from the point at which the
    // window sees the pointer when the pointer is in the middle of the
    // compositor's window, which every window that weston opens covers.
    explicit RealInput(QWidget& window) : window_(window) {
        QPoint probe = window.mapToGlobal(window.rect().center());
        if (qEnvironmentVariableIsSet("WESTON_ON_DISPLAY")) {
            const QStringList size = qEnvironmentVariable("WESTON_SIZE").split(u'x');
            EXPECT_EQ(size.size(), 2) << "run on tests/wayland/run_on_weston.sh --x11";
            const QPoint corner(size.value(0).toInt(), size.value(1).toInt());
            probe = corner / 2;
            // weston follows the pointer from when it enters its window.
            xdotool({QStringLiteral("mousemove"), QString::number(corner.x() + 10),
                     QString::number(corner.y() + 10)});
        }
        Seen seen(window.windowHandle());
        // From beside the point onto it, so that the window sees a move.
        xdotool({QStringLiteral("mousemove"), QString::number(probe.x() - 3),
                 QString::number(probe.y() - 3)});
        xdotool(
            {QStringLiteral("mousemove"), QString::number(probe.x()), QString::number(probe.y())});
        found_ = QTest::qWaitFor(
            [&] { return seen.at.has_value() && window.rect().contains(*seen.at); }, kWaitMs);
        // The last move seen is the one that reached the probe.
        found_ = found_ && QTest::qWaitFor(
                               [&] {
                                   const QPoint before = *seen.at;
                                   QTest::qWait(100);
                                   return *seen.at == before;
                               },
                               kWaitMs);
        if (found_) {
            origin_ = probe - *seen.at;
        }
    }

    // Whether the window was found on the display; nothing else works if not.
    bool found() const { return found_; }

    void moveTo(const QWidget* widget, QPoint at) {
        const QPoint onDisplay = origin_ + widget->mapTo(&window_, at);
        xdotool({QStringLiteral("mousemove"), QString::number(onDisplay.x()),
                 QString::number(onDisplay.y())});
    }

    // A click of `button` (1 left, 2 middle, 3 right) at a point of a widget
    // of the window.
    void click(const QWidget* widget, QPoint at, int button) {
        moveTo(widget, at);
        xdotool({QStringLiteral("click"), QString::number(button)});
    }

    // Keys as xdotool names them ("Escape", "ctrl+s"), to whichever window
    // has the keyboard.
    static void key(const QString& keys) { xdotool({QStringLiteral("key"), keys}); }

  private:
    // Where the pointer last was over a window, in its own coordinates.
    class Seen : public QObject {
      public:
        explicit Seen(QWindow* window) : window_(window) { window_->installEventFilter(this); }
        ~Seen() override { window_->removeEventFilter(this); }
        Seen(const Seen&) = delete;
        Seen& operator=(const Seen&) = delete;
        std::optional<QPoint> at;

      protected:
        bool eventFilter(QObject* /*watched*/, QEvent* event) override {
            if (event->type() == QEvent::MouseMove || event->type() == QEvent::Enter) {
                at = static_cast<QSinglePointEvent*>(event)->position().toPoint();
            }
            return false;
        }

      private:
        QWindow* window_;
    };

    // xdotool on the X server that carries the input: the program's own on
    // X11, the one that shows weston where the program runs on weston.
    static void xdotool(const QStringList& arguments) {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        if (environment.contains(QStringLiteral("WESTON_ON_DISPLAY"))) {
            environment.insert(QStringLiteral("DISPLAY"),
                               environment.value(QStringLiteral("WESTON_ON_DISPLAY")));
        }
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral("xdotool"), arguments);
        EXPECT_TRUE(process.waitForFinished(kWaitMs));
        EXPECT_EQ(process.exitCode(), 0) << arguments.join(' ').toStdString();
    }

    QWidget& window_;
    QPoint origin_;
    bool found_ = false;
};

}  // namespace testing_support
