// Another client on the test's X server, standing for the rest of the
// desktop:
//
//   x11_client paint RRGGBB X Y W H   shows a window of that colour there
//                                     and says "shown" once it is on the
//                                     screen; it stays until ended
//   x11_client grab                   takes the pointer and the keyboard
//                                     and lets them go; exits 0 when the X
//                                     server granted both, 1 when not
//   x11_client hold                   takes both, says "held" and keeps
//                                     them until ended
#include <QApplication>
#include <QPainter>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <cstdio>

namespace {

constexpr Qt::WindowFlags kUnmanaged =
    Qt::Window | Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint;

class Patch : public QWidget {
  public:
    explicit Patch(QColor colour) : colour_(colour) { setWindowFlags(kUnmanaged); }

  protected:
    void paintEvent(QPaintEvent* /*event*/) override {
        QPainter(this).fillRect(rect(), colour_);
        if (!told_) {
            told_ = true;
            // Said once the frame has reached the server, not while drawing it.
            QTimer::singleShot(50, [] {
                std::puts("shown");
                std::fflush(stdout);
            });
        }
    }

  private:
    QColor colour_;
    bool told_ = false;
};

int paint(const QStringList& arguments) {
    Patch patch(QColor(QLatin1Char('#') + arguments.at(0)));
    patch.setGeometry(arguments.at(1).toInt(), arguments.at(2).toInt(), arguments.at(3).toInt(),
                      arguments.at(4).toInt());
    patch.show();
    return QApplication::exec();
}

enum class Grab { Probe, Hold };

int grab(Grab kind) {
    QWidget probe;
    probe.setWindowFlags(kUnmanaged);
    probe.setGeometry(0, 0, 1, 1);
    probe.show();
    for (int i = 0; i < 200 && !probe.windowHandle()->isExposed(); ++i) {
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    const bool pointer = probe.windowHandle()->setMouseGrabEnabled(true);
    const bool keyboard = probe.windowHandle()->setKeyboardGrabEnabled(true);
    std::printf("pointer %s, keyboard %s\n", pointer ? "grabbed" : "refused",
                keyboard ? "grabbed" : "refused");
    if (kind == Grab::Hold && pointer && keyboard) {
        std::puts("held");
        std::fflush(stdout);
        return QApplication::exec();
    }
    return pointer && keyboard ? 0 : 1;
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QStringList arguments = QApplication::arguments().mid(1);
    const QString mode = arguments.isEmpty() ? QString() : arguments.takeFirst();
    if (mode == QLatin1String("paint") && arguments.size() == 5) {
        return paint(arguments);
    }
    if (mode == QLatin1String("grab") && arguments.isEmpty()) {
        return grab(Grab::Probe);
    }
    if (mode == QLatin1String("hold") && arguments.isEmpty()) {
        return grab(Grab::Hold);
    }
    std::fputs("usage: x11_client paint RRGGBB X Y W H | x11_client grab | x11_client hold\n",
               stderr);
    return 2;
}
