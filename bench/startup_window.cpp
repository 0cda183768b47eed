// A benchmark-only way into the program: it opens a window as the program
// does and reports once the first frame is on the screen. bench_startup runs
// it and times it from its exec to that report.
//
//   startup_window MODE FD
//
// MODE "shades": the program's window, as main() opens it.
// MODE "bare": a plain QWidget of the same size, the toolkit's own start.
// MODE "latin_face", "song_face": the bare window with one label showing the
//   depth readout's first caption in the depth readout's 12-point bold, in
//   the Latin face or in the CJK face that stands in for the Song face
//   (宋体): the difference between the two is what loading that face costs.
// FD: where to write, once the first frame is on the screen, the peak
//   resident memory so far in kibibytes, as a line of text.
//
// After the report the window runs on for a moment, as it would for the
// user, so that the process's own peak memory covers what the window loads
// just after its first frame.
#include <unistd.h>

#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QTimer>
#include <QWindow>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>

#include "tests/support/fake_platform.h"
#include "view/form4_window.h"
#include "view/label_widget.h"

namespace {

constexpr int kRunOnMilliseconds = 100;

// The peak resident memory of this process so far, in kibibytes.
long peakKiB() {
    std::ifstream status("/proc/self/status");
    std::string field;
    while (status >> field) {
        if (field == "VmHWM:") {
            long kib = 0;
            status >> kib;
            return kib;
        }
        status.ignore(1 << 12, '\n');
    }
    return 0;
}

// Catches the first expose of the window, when the toolkit paints the whole
// window and puts it on the screen. The expose is handed on at once, so that
// the report follows the end of that frame.
class FirstFrame : public QObject {
  public:
    explicit FirstFrame(int fd) : fd_(fd) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Expose) {
            return false;
        }
        watched->removeEventFilter(this);
        QCoreApplication::sendEvent(watched, event);
        const std::string report = std::to_string(peakKiB()) + "\n";
        if (write(fd_, report.data(), report.size()) != static_cast<ssize_t>(report.size())) {
            std::exit(3);
        }
        close(fd_);
        QTimer::singleShot(kRunOnMilliseconds, qApp, &QCoreApplication::quit);
        return true;
    }

  private:
    int fd_;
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
    const auto faceWindow = [](const QString& family) {
        auto bare = std::make_unique<QWidget>();
        bare->setFixedSize(632, 461);
        static const testing_support::FixedSystemColours system;
        auto* label = new window::LabelWidget(
            system, {window::LabelWidget::Border::None, window::LabelWidget::Fill::Transparent},
            bare.get());
        label->setGeometry(36, 360, 73, 17);
        QFont face(family);
        face.setPointSize(12);
        face.setBold(true);
        face.setStyleStrategy(QFont::StyleStrategy(QFont::PreferNoShaping | QFont::NoFontMerging));
        label->setFont(face);
        window::Label caption;
        caption.Caption = u"1";
        label->apply(caption);
        return bare;
    };
    if (std::strcmp(mode, "bare") == 0) {
        window = std::make_unique<QWidget>();
        window->setFixedSize(632, 461);
    } else if (std::strcmp(mode, "shades") == 0) {
        window = std::make_unique<window::Form4Window>();
    } else if (std::strcmp(mode, "latin_face") == 0) {
        window = faceWindow(QStringLiteral("Liberation Sans"));
    } else if (std::strcmp(mode, "song_face") == 0) {
        window = faceWindow(QStringLiteral("Noto Serif CJK SC"));
    } else {
        return 2;
    }
    FirstFrame firstFrame(fd);
    window->winId();
    window->windowHandle()->installEventFilter(&firstFrame);
    window->show();
    return application.exec();
}
