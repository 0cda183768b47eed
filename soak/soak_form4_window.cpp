// A soak of the real window: random user actions delivered to it as Qt
// events through its QWindow, as a window system delivers them (presses,
// double-clicks, drags, keys and typing on every control, Tab, clicks
// anywhere), with every message box answered as soon as it opens. Along the
// way and at the end, every label, box and scroll bar must show what the
// model holds, and over the actions after the first tenth the resident memory
// may grow by at most 1 MiB.
//
//   soak_form4_window [--actions N] [--seed S] [--no-memory-bound]
//
// The memory bound means nothing under a tool that keeps memory of its own,
// such as valgrind; --no-memory-bound leaves it out.
//
// Exits 0 when every check held, 1 otherwise. Runs on any Qt platform; the
// offscreen one needs no display (QT_QPA_PLATFORM=offscreen).
#include <unistd.h>
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "tests/support/scroll_bar_part.h"
#include "view/display_text.h"
#include "view/form4_window.h"
#include "view/label_widget.h"
#include "view/scroll_bar.h"
#include "view/text_boxes.h"

namespace {

using window::Form4Window;
using window::LabelWidget;
using window::memberName;
using window::WindowModel;

constexpr long kAllowedGrowth = 1024 * 1024;  // bytes, after the first tenth of the actions

long residentBytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

// Plays the user in front of the modal message boxes: each box is answered
// with OK from inside its own event loop as soon as it is shown.
class MessageBoxAnswerer : public QObject {
  public:
    int answered = 0;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            if (auto* box = qobject_cast<QMessageBox*>(watched)) {
                QTimer::singleShot(0, box, [this, box = QPointer<QMessageBox>(box)] {
                    if (box) {
                        ++answered;
                        box->button(QMessageBox::Ok)->click();
                    }
                });
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

class Soak {
  public:
    Soak(Form4Window& form, unsigned seed) : form_(form), random_(seed) {
        for (std::size_t i = 0; i < window::kRampCells; ++i) {
            cells_.push_back(label(memberName("Label1", i)));
            cells_.push_back(label(memberName("Label3", i)));
        }
        for (std::size_t i = 0; i < window::kSwatchCells; ++i) {
            cells_.push_back(label(memberName("Label2", i)));
        }
        for (std::size_t i = 0; i < 3; ++i) {
            bars_.push_back(widget<QScrollBar>(memberName("scColor", i)));
        }
        bars_.push_back(widget<QScrollBar>(QStringLiteral("H1")));
        for (const char* name : {"Text1(0)", "Text1(1)", "Text2", "Text3", "Text5", "Text6"}) {
            lines_.push_back(widget<QLineEdit>(QLatin1String(name)));
        }
        for (const char* name : {"T_CODE", "Text4"}) {
            areas_.push_back(widget<QPlainTextEdit>(QLatin1String(name)));
        }
        for (std::size_t i = 0; i < 4; ++i) {
            buttons_.push_back(widget<QAbstractButton>(memberName("Option1", i)));
            buttons_.push_back(widget<QAbstractButton>(QStringLiteral("Command%1").arg(i + 1)));
        }
    }

    void act() {
        switch (below(13)) {
            case 0:
            case 1:
                return click(pick(cells_), randomButton());
            case 2:
                return doubleClick(pick(cells_), randomButton());
            case 3:
                return click(pick(buttons_), Qt::LeftButton);
            case 4:
                return clickAnywhere();
            case 5:
                return clickBar(pick(bars_));
            case 6:
                return dragThumb(pick(bars_));
            case 7:
                return keyOnBar(pick(bars_));
            case 8:
            case 9:
                return typeInto(pick(lines_));
            case 10:
                return typeInto(pick(areas_));
            case 11:
                return QTest::keyClick(window(), Qt::Key_Tab,
                                       below(2) == 0 ? Qt::NoModifier : Qt::ShiftModifier);
            default:
                return click(pick(lines_), Qt::LeftButton);
        }
    }

    // Whether every widget shows what the model holds; says what differs.
    bool showsTheModel() {
        const WindowModel& m = form_.model();
        bool same = true;
        const auto expect = [&same](bool holds, const QString& what) {
            if (!holds) {
                std::fprintf(stderr, "The window does not show the model: %s\n", qPrintable(what));
                same = false;
            }
        };
        const auto expectLabel = [&](const QString& name, const window::Label& model) {
            LabelWidget* shown = label(name);
            expect(
                shown->shown() == model && shown->caption() == window::displayText(model.Caption),
                name);
            expect(mostlyShows(shown, model.BackColor.get()), name + QStringLiteral(" colour"));
        };
        for (std::size_t i = 0; i < window::kRampCells; ++i) {
            expectLabel(memberName("Label1", i), m.Label1[i]);
            expectLabel(memberName("Label3", i), m.Label3[i]);
        }
        for (std::size_t i = 0; i < window::kSwatchCells; ++i) {
            expectLabel(memberName("Label2", i), m.Label2[i]);
        }
        for (std::size_t i = 0; i < m.lbRGB.size(); ++i) {
            expectLabel(memberName("lbRGB", i), m.lbRGB[i]);
        }
        expectLabel(QStringLiteral("Label4"), m.Label4);
        expect(label(QStringLiteral("Label5"))->shown() == m.Label5, QStringLiteral("Label5"));

        for (std::size_t i = 0; i < 3; ++i) {
            expect(bars_[i]->value() == m.scColor[i].Value.get(), memberName("scColor", i));
        }
        expect(bars_[3]->value() == m.H1.Value.get(), QStringLiteral("H1"));
        const window::TextBox* lineModels[] = {&m.Text1[0], &m.Text1[1], &m.Text2,
                                               &m.Text3,    &m.Text5,    &m.Text6};
        for (std::size_t i = 0; i < lines_.size(); ++i) {
            expect(lines_[i]->text() == QString::fromStdU16String(lineModels[i]->Text),
                   lines_[i]->objectName());
        }
        const window::TextBox* areaModels[] = {&m.T_CODE, &m.Text4};
        for (std::size_t i = 0; i < areas_.size(); ++i) {
            expect(areas_[i]->toPlainText() == window::DisplayedText(areaModels[i]->Text).text(),
                   areas_[i]->objectName());
        }
        for (std::size_t i = 0; i < m.Option1.size(); ++i) {
            expect(buttons_[2 * i]->isChecked() == m.Option1[i].Value, memberName("Option1", i));
        }
        expect(form_.windowTitle() == QString::fromStdU16String(m.Form4.Caption),
               QStringLiteral("Caption"));
        return same;
    }

  private:
    QWindow* window() { return form_.windowHandle(); }

    template <typename Widget>
    Widget* widget(const QString& name) {
        auto* found = form_.findChild<Widget*>(name);
        if (found == nullptr) {
            std::fprintf(stderr, "The window has no control %s\n", qPrintable(name));
            std::exit(1);
        }
        return found;
    }
    LabelWidget* label(const QString& name) { return widget<LabelWidget>(name); }

    int below(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random_); }
    template <typename T>
    T pick(const std::vector<T>& from) {
        return from[static_cast<std::size_t>(below(static_cast<int>(from.size())))];
    }
    Qt::MouseButton randomButton() {
        static constexpr Qt::MouseButton kButtons[] = {Qt::LeftButton, Qt::LeftButton,
                                                       Qt::RightButton, Qt::MiddleButton};
        return kButtons[below(4)];
    }

    // A point inside a widget, in the window's coordinates.
    QPoint inside(QWidget* widget) {
        const QRect area = widget->rect();
        return widget->mapTo(&form_, QPoint(below(area.width()), below(area.height())));
    }

    void click(QWidget* widget, Qt::MouseButton button) {
        QTest::mouseClick(window(), button, {}, inside(widget));
    }
    void doubleClick(QWidget* widget, Qt::MouseButton button) {
        QTest::mouseDClick(window(), button, {}, inside(widget));
    }
    void clickAnywhere() {
        QTest::mouseClick(window(), randomButton(), {},
                          QPoint(below(form_.width()), below(form_.height())));
    }

    void clickBar(QScrollBar* bar) { QTest::mouseClick(window(), Qt::LeftButton, {}, inside(bar)); }

    // Press on the thumb, a few steps along the bar, release.
    void dragThumb(QScrollBar* bar) {
        QPoint at = bar->mapTo(
            &form_, testing_support::scrollBarPart(bar, QStyle::SC_ScrollBarSlider).center());
        QTest::mousePress(window(), Qt::LeftButton, {}, at);
        for (int steps = 1 + below(5); steps > 0; --steps) {
            at.setX(bar->mapTo(&form_, QPoint(below(bar->width()), 0)).x());
            QTest::mouseMove(window(), at);
        }
        QTest::mouseRelease(window(), Qt::LeftButton, {}, at);
    }

    void keyOnBar(QScrollBar* bar) {
        static constexpr Qt::Key kKeys[] = {Qt::Key_Left,     Qt::Key_Right, Qt::Key_PageUp,
                                            Qt::Key_PageDown, Qt::Key_Home,  Qt::Key_End};
        bar->setFocus(Qt::TabFocusReason);
        QTest::keyClick(window(), kKeys[below(6)]);
    }

    // Clicks into a box, often selects all first so that texts stay short,
    // types a few characters and sometimes Enter.
    void typeInto(QWidget* box) {
        click(box, Qt::LeftButton);
        if (QApplication::focusWidget() != box) {
            return;  // a message box or a refusal took the focus elsewhere
        }
        if (below(4) != 0) {
            QTest::keyClick(window(), Qt::Key_A, Qt::ControlModifier);
        }
        static const QString kTyped =
            QStringLiteral("0123456789ABCDEFabcdef#&Hh,.+- ()RGB颜色") + QChar(0xFF10);
        for (int length = below(12); length > 0; --length) {
            const QChar typed = kTyped[below(static_cast<int>(kTyped.size()))];
            if (typed.unicode() < 0x80) {
                QTest::keyClick(box, typed.toLatin1());
            } else {
                // QTest knows keys only for Latin-1; an input method sends the text alone.
                QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(typed),
                                    Qt::NoModifier);
            }
        }
        if (below(3) == 0) {
            QTest::keyClick(window(), Qt::Key_Return);
        }
    }

    // Whether most of a label's pixels show its background colour; captions
    // and borders take the rest.
    bool mostlyShows(QWidget* widget, colour::Colour colour) {
        if (widget->objectName().startsWith(QStringLiteral("lbRGB(")) && colour.isSystem()) {
            return true;
        }
        const QImage image = widget->grab().toImage();
        const QColor want = window::toQColor(colour, form_.systemColours());
        long matching = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                matching += image.pixelColor(x, y) == want;
            }
        }
        return 2 * matching > static_cast<long>(image.width()) * image.height();
    }

    Form4Window& form_;
    std::mt19937 random_;
    std::vector<LabelWidget*> cells_;
    std::vector<QScrollBar*> bars_;
    std::vector<QLineEdit*> lines_;
    std::vector<QPlainTextEdit*> areas_;
    std::vector<QAbstractButton*> buttons_;
};

// The offscreen platform says so each time a window asks it for something it
// does without; everything else Qt says is shown.
void showMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (!message.startsWith(QStringLiteral("This plugin does not support"))) {
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
    }
}

}  // namespace

int main(int argc, char* argv[]) {
    long actions = 100000;
    unsigned seed = 1;
    bool memoryBound = true;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--no-memory-bound") {
            memoryBound = false;
        } else if (option == "--actions" && i + 1 < argc) {
            actions = std::strtol(argv[++i], nullptr, 10);
        } else if (option == "--seed" && i + 1 < argc) {
            seed = static_cast<unsigned>(std::strtoul(argv[++i], nullptr, 10));
        }
    }

    qInstallMessageHandler(showMessage);
    QApplication application(argc, argv);
    MessageBoxAnswerer answerer;
    application.installEventFilter(&answerer);

    bool held = true;
    {
        Form4Window form;
        form.show();
        if (!QTest::qWaitForWindowActive(&form)) {
            std::fprintf(stderr, "The window did not become active\n");
            return 1;
        }
        Soak soak(form, seed);
        const long warmUp = actions / 10;
        const long checkEvery = std::max(1L, actions / 10);
        long before = residentBytes();
        const auto start = std::chrono::steady_clock::now();
        for (long done = 1; done <= actions; ++done) {
            soak.act();
            QApplication::processEvents();
            if (done == warmUp) {
                before = residentBytes();
            }
            if (done % checkEvery == 0 && !soak.showsTheModel()) {
                std::fprintf(stderr, "after %ld actions\n", done);
                held = false;
            }
        }
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const long after = residentBytes();
        held = soak.showsTheModel() && held;
        const long growth = after - before;
        std::printf(
            "%ld actions (seed %u) in %.0f s, %d message boxes answered; resident memory %.1f MiB "
            "after %ld actions, %.1f MiB at the end: %+ld KiB over the last %ld actions\n",
            actions, seed, seconds, answerer.answered, before / 1048576.0, warmUp,
            after / 1048576.0, growth / 1024, actions - warmUp);
        if (memoryBound && growth > kAllowedGrowth) {
            std::fprintf(stderr, "The resident memory grew by more than 1 MiB\n");
            held = false;
        }
    }
    std::printf("%s\n", held ? "Every check held." : "A check failed.");
    return held ? 0 : 1;
}
