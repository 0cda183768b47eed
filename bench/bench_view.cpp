// What one step of a colour-slider drag costs in the real window, against
// the least the toolkit needs to show the same step.
//
// The window: a mouse move on the thumb of scColor(0) delivered to the
// scroll bar, its Scroll event, the handler, the shade pass, the refresh of
// the widgets and the repaint of what changed, as the event loop does it.
// The floor: the same mouse move on a plain scroll bar whose value change
// sets precomputed colours, captions, tool tips and code text straight into
// plain widgets of the same kind, repainted the same way. The model: the
// handler and the shade pass alone, on a window state without widgets. And
// a press with the details window open, against the same without it, and a
// drag step and a press with the colour-vision window open, against the
// same without it.
#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextDocument>
#include <array>
#include <cstdlib>
#include <memory>
#include <vector>

#include "bench/side_by_side.h"
#include "colour/contrast.h"
#include "colour/forms.h"
#include "colour/text_forms.h"
#include "handlers/form4_handlers.h"
#include "palette/shades.h"
#include "tests/support/handled_window.h"
#include "tests/support/scroll_bar_part.h"
#include "view/display_text.h"
#include "view/form4_window.h"
#include "view/label_widget.h"
#include "view/palette_picture.h"
#include "view/shared_icons_style.h"

namespace {

using colour::Colour;
using window::Label;
using window::LabelWidget;
using window::memberName;

// The other two channels stay put while the red slider is dragged.
constexpr int kGreen = 120;
constexpr int kBlue = 0;

// The labels that a drag step rewrites: the ramp's upper and lower cells and
// the previews with the swatches (141 cells), then the channel readout.
constexpr int kCells = 2 * window::kRampCells + window::kSwatchCells;
constexpr int kReadouts = 6;

template <typename Widget = QWidget>
Widget* control(QWidget& window, const QString& name) {
    auto* widget = window.findChild<Widget*>(name);
    if (widget == nullptr) {
        qFatal("no control %s", qPrintable(name));
    }
    return widget;
}

// The labels of the window in the order above.
std::vector<LabelWidget*> drawnLabels(QWidget& window) {
    std::vector<LabelWidget*> labels;
    for (const char* array : {"Label1", "Label3"}) {
        for (int i = 0; i < window::kRampCells; ++i) {
            labels.push_back(control<LabelWidget>(window, memberName(array, i)));
        }
    }
    for (int i = 0; i < window::kSwatchCells; ++i) {
        labels.push_back(control<LabelWidget>(window, memberName("Label2", i)));
    }
    for (int i = 0; i < kReadouts; ++i) {
        labels.push_back(control<LabelWidget>(window, memberName("lbRGB", i)));
    }
    return labels;
}

std::vector<const Label*> modelLabels(const window::WindowModel& model) {
    std::vector<const Label*> labels;
    for (const auto* array : {&model.Label1, &model.Label3}) {
        for (const Label& label : *array) {
            labels.push_back(&label);
        }
    }
    for (const Label& label : model.Label2) {
        labels.push_back(&label);
    }
    for (const Label& label : model.lbRGB) {
        labels.push_back(&label);
    }
    return labels;
}

void processEvents() {
    QCoreApplication::processEvents();
}

// A mouse event as the platform hands it to the widget under the pointer.
void sendMouse(QWidget* widget, QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(at), QPointF(widget->mapToGlobal(at)), button, buttons,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// A drag of a scroll bar's thumb from 0 to 255 and back, pixel by pixel, as
// the mouse moves that change the bar's value: one step per Scroll event.
class Drag {
  public:
    explicit Drag(QScrollBar* bar) : bar_(bar) {
        bar_->setValue(0);
        processEvents();
        press_ = testing_support::scrollBarPart(bar_, QStyle::SC_ScrollBarSlider).center();
        sendMouse(bar_, QEvent::MouseButtonPress, press_, Qt::LeftButton);
        if (!bar_->isSliderDown()) {
            qFatal("the press missed the thumb of %s", qPrintable(bar_->objectName()));
        }
        int last = bar_->value();
        int x = press_.x();
        for (int direction : {+1, -1}) {
            while (direction > 0 ? last < bar_->maximum() : last > bar_->minimum()) {
                x += direction;
                if (x < press_.x() - bar_->width() || x > press_.x() + bar_->width()) {
                    qFatal("the drag never reached the end of %s", qPrintable(bar_->objectName()));
                }
                moveTo(x);
                if (bar_->value() != last) {
                    last = bar_->value();
                    path_.push_back({x, last});
                }
            }
        }
        processEvents();
    }
    ~Drag() { sendMouse(bar_, QEvent::MouseButtonRelease, at(next_), Qt::NoButton); }

    struct Step {
        int x;
        int value;
    };
    const std::vector<Step>& path() const { return path_; }

    // The next step of the drag, back and forth for as long as it is asked.
    void step() {
        next_ = (next_ + 1) % path_.size();
        moveTo(path_[next_].x);
        processEvents();
    }
    int expectedValue() const { return path_[next_].value; }

  private:
    QPoint at(std::size_t step) const { return {path_[step].x, press_.y()}; }
    void moveTo(int x) { sendMouse(bar_, QEvent::MouseMove, {x, press_.y()}, Qt::LeftButton); }

    QScrollBar* bar_;
    QPoint press_;
    std::vector<Step> path_;
    std::size_t next_ = 0;
};

// What one label shows, in the widgets' own types.
struct LabelFrame {
    QColor back;
    QColor text;
    QString caption;
    QString toolTip;
};

// Everything a drag step shows, for one position of the red slider.
struct Frame {
    std::vector<LabelFrame> labels;  // cells, then readouts
    QString code;
};

std::vector<Frame> precomputedFrames(const colour::SystemColours& system) {
    std::vector<Frame> frames;
    window::WindowModel model;
    for (int red = 0; red <= 255; ++red) {
        palette::BuildPalette(model, system, Colour::fromRgb(red, kGreen, kBlue), model.Text2.Text,
                              model.Text3.Text);
        Frame frame;
        for (const Label* label : modelLabels(model)) {
            frame.labels.push_back({window::toQColor(label->BackColor.get(), system),
                                    window::toQColor(label->ForeColor.get(), system),
                                    window::displayText(label->Caption),
                                    window::displayText(label->ToolTipText)});
        }
        frame.code = window::displayText(model.T_CODE.Text);
        frames.push_back(std::move(frame));
    }
    return frames;
}

// A label with values set directly, drawn as the window's labels are drawn.
class PlainLabel : public QWidget {
  public:
    PlainLabel(LabelWidget::Design design, QColor border, QWidget* parent)
        : QWidget(parent), design_(design), border_(border) {
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

    void display(const LabelFrame& frame) {
        setToolTip(frame.toolTip);
        if (frame.back != back_ || frame.text != text_ || frame.caption != caption_) {
            back_ = frame.back;
            text_ = frame.text;
            caption_ = frame.caption;
            update();
        }
    }

  protected:
    void paintEvent(QPaintEvent* /*event*/) override {
        QPainter painter(this);
        window::paintLabel(painter, rect(), design_, {back_, border_, text_}, caption_);
    }

  private:
    LabelWidget::Design design_;
    QColor border_;
    QColor back_ = Qt::white;
    QColor text_;
    QString caption_;
};

// The floor: the widgets a drag step changes, laid out and styled as in the
// window, with a plain scroll bar whose moves show precomputed frames.
class FloorWindow : public QWidget {
  public:
    explicit FloorWindow(window::Form4Window& form)
        : frames_(precomputedFrames(form.systemColours())) {
        setFixedSize(form.size());
        setFont(form.font());
        const QColor border = window::toQColor(colour::kWindowText, form.systemColours());
        const std::vector<LabelWidget*> shown = drawnLabels(form);
        for (int i = 0; i < static_cast<int>(shown.size()); ++i) {
            LabelWidget::Design design;
            if (i >= kCells) {
                design.border = LabelWidget::Border::None;
            }
            auto* label = new PlainLabel(design, border, this);
            label->setGeometry(shown[static_cast<std::size_t>(i)]->geometry());
            label->setFont(shown[static_cast<std::size_t>(i)]->font());
            labels_.push_back(label);
        }

        const auto* codeBox = control<QPlainTextEdit>(form, QStringLiteral("T_CODE"));
        code_ = new QPlainTextEdit(this);
        code_->setGeometry(codeBox->geometry());
        code_->setFont(codeBox->font());
        code_->setPalette(codeBox->palette());
        code_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        code_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        code_->document()->setDocumentMargin(codeBox->document()->documentMargin());

        const auto* red = control<QScrollBar>(form, QStringLiteral("scColor(0)"));
        bar_ = new QScrollBar(Qt::Horizontal, this);
        bar_->setGeometry(red->geometry());
        bar_->setRange(red->minimum(), red->maximum());
        bar_->setSingleStep(red->singleStep());
        bar_->setPageStep(red->pageStep());
        bar_->setFocusPolicy(red->focusPolicy());
        connect(bar_, &QScrollBar::valueChanged, this, &FloorWindow::showFrame);
        showFrame(0);
    }

    QScrollBar* bar() { return bar_; }

    // Label `index` (cells first, as in drawnLabels) shown as for `red`.
    void showLabel(int index, int red) {
        const auto i = static_cast<std::size_t>(index);
        labels_[i]->display(frames_[static_cast<std::size_t>(red)].labels[i]);
    }

  private:
    void showFrame(int red) {
        const Frame& frame = frames_[static_cast<std::size_t>(red)];
        for (std::size_t i = 0; i < labels_.size(); ++i) {
            labels_[i]->display(frame.labels[i]);
        }
        if (frame.code != shownCode_) {
            shownCode_ = frame.code;
            code_->setPlainText(frame.code);
        }
    }

    std::vector<Frame> frames_;
    std::vector<PlainLabel*> labels_;
    QPlainTextEdit* code_ = nullptr;
    QScrollBar* bar_ = nullptr;
    QString shownCode_;
};

// The window state and handlers alone, with the platform's services faked.
struct ModelOnly : testing_support::HandledWindow {
    ModelOnly() {
        model.scColor[1].Value.set(kGreen);
        model.scColor[2].Value.set(kBlue);
    }
    void scroll(int red) {
        model.scColor[0].Value.setByUser(red);
        form.scColorScroll(0);
    }
};

void showWindow(QWidget& window) {
    window.show();
    processEvents();
}

void checkSameDrag(const Drag& a, const Drag& b) {
    if (a.path().size() != b.path().size()) {
        qFatal("the window's and the floor's drags differ");
    }
}

// What the colour details cost for the whole palette a step shows: every
// form of each colour with text on it (the sixty ramp cells and the two
// previews), and the contrast of its text with it, ratio, levels and APCA,
// as shown. Gives the length of all the texts, so that nothing is left out.
// With Details::Contrasts, the contrasts alone, which the cells' accessible
// descriptions need.
enum class Details { FormsAndContrasts, Contrasts };
std::size_t paletteDetails(const window::WindowModel& model, const colour::SystemColours& system,
                           Details details) {
    std::size_t written = 0;
    const auto describe = [&](const Label& label) {
        const Colour back = colour::Get颜色的值(label.BackColor.get(), system);
        const Colour text = colour::Get颜色的值(label.ForeColor.get(), system);
        if (details == Details::FormsAndContrasts) {
            const colour::WrittenColour forms(back);
            for (const colour::ColourForm& form : colour::colourForms()) {
                written += form.write(forms).size();
            }
        }
        const double ratio = colour::contrastRatio(text, back);
        written += colour::ratioText(ratio).size();
        written += colour::contrastLevels(ratio).aaNormal ? 1 : 0;
        written += colour::apcaText(colour::apcaContrast(text, back)).size();
    };
    for (const Label& cell : model.Label1) {
        describe(cell);
    }
    describe(model.Label2[0]);
    describe(model.Label2[1]);
    return written;
}

// One drag step: the real window, the floor and the model side by side.
void DragStep(benchmark::State& state) {
    window::Form4Window form;
    showWindow(form);
    control<QScrollBar>(form, QStringLiteral("scColor(1)"))->setValue(kGreen);
    FloorWindow floor(form);
    showWindow(floor);
    ModelOnly model;

    Drag windowDrag(control<QScrollBar>(form, QStringLiteral("scColor(0)")));
    Drag floorDrag(floor.bar());
    checkSameDrag(windowDrag, floorDrag);
    std::size_t modelStep = 0;

    std::vector<bench::Version> versions = {
        {"window", bench::timed([&] { windowDrag.step(); })},
        {"floor", bench::timed([&] { floorDrag.step(); })},
        {"model", bench::timed([&] {
             modelStep = (modelStep + 1) % windowDrag.path().size();
             model.scroll(windowDrag.path()[modelStep].value);
         })},
        {"details", bench::timed([&] {
             benchmark::DoNotOptimize(
                 paletteDetails(form.model(), form.systemColours(), Details::FormsAndContrasts));
         })},
        {"contrasts", bench::timed([&] {
             benchmark::DoNotOptimize(
                 paletteDetails(form.model(), form.systemColours(), Details::Contrasts));
         })},
    };
    const bench::Means means = bench::runSideBySide(state, versions);
    bench::reportRatio(state, means, "window", "floor");
    bench::reportRatio(state, means, "model", "window");
    // The forms and contrasts of a whole palette against a drag step.
    bench::reportRatio(state, means, "details", "window");
    bench::reportRatio(state, means, "contrasts", "window");
    state.counters["steps_per_sweep"] = static_cast<double>(windowDrag.path().size());
    if (form.model().scColor[0].Value.get() != windowDrag.expectedValue() ||
        model.model.T_CODE.Text != form.model().T_CODE.Text) {
        state.SkipWithError("the drags ended in different states");
    }
}
BENCHMARK(DragStep)->Unit(benchmark::kMicrosecond);

// The refresh and repaint of a growing number of ramp cells, for the cost of
// one more cell. Each step shows the next of two colours in the first `count`
// cells (upper cells first, then lower ones) and nothing else.
constexpr std::array<int, 4> kCellCounts = {15, 30, 60, 120};
constexpr int kLookA = 40;  // red of the two looks
constexpr int kLookB = 41;

void CellsShown(benchmark::State& state) {
    window::Form4Window form;
    showWindow(form);
    FloorWindow floor(form);
    showWindow(floor);

    // Two window states that differ in every cell.
    std::array<std::unique_ptr<window::WindowModel>, 2> looks;
    for (std::size_t k = 0; k < looks.size(); ++k) {
        looks[k] = std::make_unique<window::WindowModel>();
        palette::BuildPalette(*looks[k], form.systemColours(),
                              Colour::fromRgb(k == 0 ? kLookA : kLookB, kGreen, kBlue),
                              std::u16string(window::kDefaultFirstPrefix),
                              std::u16string(window::kDefaultSecondPrefix));
    }
    const std::vector<const Label*> lookA = modelLabels(*looks[0]);
    const std::vector<const Label*> lookB = modelLabels(*looks[1]);
    std::vector<Label*> cells;
    for (auto* array : {&form.model().Label1, &form.model().Label3}) {
        for (Label& label : *array) {
            cells.push_back(&label);
        }
    }

    // Each step turns the first `count` cells to the other look, so that
    // exactly that many change whichever step ran before.
    std::vector<bool> windowLook(cells.size(), false);
    std::vector<bool> floorLook(cells.size(), false);
    std::vector<bench::Version> versions;
    for (const int count : kCellCounts) {
        const auto cellCount = static_cast<std::size_t>(count);
        versions.push_back({"window_" + std::to_string(count), bench::timed([&, cellCount] {
                                for (std::size_t i = 0; i < cellCount; ++i) {
                                    windowLook[i] = !windowLook[i];
                                    *cells[i] = windowLook[i] ? *lookB[i] : *lookA[i];
                                }
                                form.refresh();
                                processEvents();
                            })});
        versions.push_back({"floor_" + std::to_string(count), bench::timed([&, count] {
                                for (int i = 0; i < count; ++i) {
                                    const auto at = static_cast<std::size_t>(i);
                                    floorLook[at] = !floorLook[at];
                                    floor.showLabel(i, floorLook[at] ? kLookB : kLookA);
                                }
                                processEvents();
                            })});
    }
    const bench::Means means = bench::runSideBySide(state, versions);

    // The least-squares line through the times over the counts: its slope is
    // the cost of one more cell, its intercept what a step costs regardless.
    for (const char* kind : {"window", "floor"}) {
        double sx = 0, sy = 0, sxx = 0, sxy = 0;
        for (int count : kCellCounts) {
            const double y = means[std::string(kind) + "_" + std::to_string(count)] * 1e6;
            sx += count;
            sy += y;
            sxx += double(count) * count;
            sxy += count * y;
        }
        const double n = kCellCounts.size();
        const double slope = (n * sxy - sx * sy) / (n * sxx - sx * sx);
        state.counters[std::string(kind) + "_per_cell_us"] = slope;
        state.counters[std::string(kind) + "_fixed_us"] = (sy - slope * sx) / n;
    }
}
BENCHMARK(CellsShown)->Unit(benchmark::kMicrosecond);

// A press on a ramp cell with the details window open, against the same
// press with it closed: the press, the inspector, the details window's
// every form and pair and the repaint, all within the press's own event.
// Beside them a drag step with the details window open and closed, which
// the window's following must leave alone: a drag changes nothing it shows.
constexpr double kFrameUs = 1e6 / 60;

// A press on one of two cells in turn, so that every press shows another
// colour.
void press(window::Form4Window& form, bool& second) {
    second = !second;
    QWidget* cell = control(form, memberName("Label1", second ? 40 : 10));
    const QPoint at = cell->rect().center();
    sendMouse(cell, QEvent::MouseButtonPress, at, Qt::LeftButton);
    sendMouse(cell, QEvent::MouseButtonRelease, at, Qt::NoButton);
    processEvents();
}

// Two windows, one with a window of its own open beside it (opened by the
// action of that name), the other with none, each with a drag of its red
// slider and presses on its cells.
struct OpenAndClosed {
    OpenAndClosed(QLatin1String action, const char* opened) {
        for (window::Form4Window* form : {&closed, &open}) {
            showWindow(*form);
            control<QScrollBar>(*form, QStringLiteral("scColor(1)"))->setValue(kGreen);
        }
        control<QAction>(open, action)->trigger();
        processEvents();
        if (!control<QWidget>(open, QLatin1String(opened))->isVisible()) {
            qFatal("the window %s did not open", opened);
        }
        closedDrag =
            std::make_unique<Drag>(control<QScrollBar>(closed, QStringLiteral("scColor(0)")));
        openDrag = std::make_unique<Drag>(control<QScrollBar>(open, QStringLiteral("scColor(0)")));
        checkSameDrag(*closedDrag, *openDrag);
    }

    void pressOpen() { press(open, openSecond); }
    void pressClosed() { press(closed, closedSecond); }

    window::Form4Window closed;
    window::Form4Window open;
    std::unique_ptr<Drag> closedDrag;
    std::unique_ptr<Drag> openDrag;
    bool closedSecond = false;
    bool openSecond = false;
};

void PressWithDetailsOpen(benchmark::State& state) {
    OpenAndClosed windows(window::kDetailsActionName, "details");
    window::Form4Window& open = windows.open;
    std::vector<bench::Version> versions = {
        {"press_details", bench::timed([&] { windows.pressOpen(); })},
        {"press", bench::timed([&] { windows.pressClosed(); })},
        {"drag_details", bench::timed([&] { windows.openDrag->step(); })},
        {"drag", bench::timed([&] { windows.closedDrag->step(); })},
    };
    const bench::Means means = bench::runSideBySide(state, versions);
    bench::reportRatio(state, means, "press_details", "press");
    bench::reportRatio(state, means, "drag_details", "drag");
    state.counters["press_details/frame"] = means["press_details"] * 1e6 / kFrameUs;
    // The details window shows the last press's colour.
    const QString shown = control<QLineEdit>(open, QStringLiteral("formText(1)"))->text();
    if (shown != QString::fromStdU16String(colour::htmlForm(open.model().Label4.BackColor.get()))) {
        state.SkipWithError("the details window did not follow the presses");
    }
}
BENCHMARK(PressWithDetailsOpen)->Unit(benchmark::kMicrosecond);

// A drag step with the colour-vision window open, against the same step with
// it closed: the window draws every cell again twice, as it is and as seen,
// and finds the pairs that lose a level, within the step's own event. And a
// press, which changes no cell: the window only finds that out.
void VisionWindowOpen(benchmark::State& state) {
    OpenAndClosed windows(window::kVisionActionName, "vision");
    window::Form4Window& open = windows.open;
    std::vector<bench::Version> versions = {
        {"drag_vision", bench::timed([&] { windows.openDrag->step(); })},
        {"drag", bench::timed([&] { windows.closedDrag->step(); })},
        {"press_vision", bench::timed([&] { windows.pressOpen(); })},
        {"press", bench::timed([&] { windows.pressClosed(); })},
    };
    const bench::Means means = bench::runSideBySide(state, versions);
    bench::reportRatio(state, means, "drag_vision", "drag");
    bench::reportRatio(state, means, "press_vision", "press");
    state.counters["drag_vision/frame"] = means["drag_vision"] * 1e6 / kFrameUs;
    // The window shows the palette of the last step.
    if (control<window::PalettePicture>(open, QStringLiteral("original"))->cells() !=
        window::shownCells(open.model(), open.systemColours())) {
        state.SkipWithError("the colour-vision window did not follow the drag");
    }
}
BENCHMARK(VisionWindowOpen)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    // A benchmark needs no screen of its own.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    // As the program does.
    window::useApplicationStyle();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
