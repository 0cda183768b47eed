// A benchmark-only way into the program: it opens a window as the program
// does, reports the first frame painted and quits. bench_startup runs it and
// times it from its exec to that report.
//
//   startup_window MODE FD
//
// MODE "shades": the program's window, as main() opens it.
// MODE "bare": a plain QWidget of the same size, the toolkit's own start.
// MODE "shades_without_song": the program's window with the Song face (宋体)
//   of the shade-depth readout drawn in the window's Latin face instead, to
//   show what loading the CJK face costs.
// FD: the file descriptor to write one byte to once the first frame is painted.
#include <unistd.h>

#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QTimer>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "window/view/form4_window.h"

namespace {

// Reports the first frame once it is painted: the window's paint event comes
// before its children's in the same pass, so the report waits for the event
// loop's next turn, when that pass and its flush to the screen are done.
class FirstFrame : public QObject {
  public:
    explicit FirstFrame(int fd) : fd_(fd) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !painted_) {
            painted_ = true;
            QTimer::singleShot(0, this, [this] {
                const char byte = 1;
                if (write(fd_, &byte, 1) != 1) {
                    std::exit(3);
                }
                QCoreApplication::quit();
            });
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    int fd_;
    bool painted_ = false;
};

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 3) {
        return 2;
    }
    const char* mode = argv[1];
    const int fd = std::atoi(argv[2]);

    QApplication application(argc, argv);
    std::unique_ptr<QWidget> window;
    if (std::strcmp(mode, "bare") == 0) {
        window = std::make_unique<QWidget>();
        window->setFixedSize(632, 461);
    } else if (std::strcmp(mode, "shades") == 0) {
        window = std::make_unique<window::Form4Window>();
    } else if (std::strcmp(mode, "shades_without_song") == 0) {
        // The first substitute named wins over those the window adds.
        QFont::insertSubstitution(QStringLiteral("宋体"), QStringLiteral("Liberation Sans"));
        window = std::make_unique<window::Form4Window>();
    } else {
        return 2;
    }
    FirstFrame firstFrame(fd);
    window->installEventFilter(&firstFrame);
    window->show();
    return application.exec();
}
