// What one step of a colour-slider drag costs the window: the shade pass, the
// refresh of every changed widget, and painting the window.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QScrollBar>

#include "window/view/form4_window.h"

namespace {

// One drag, alternating between two thumb positions so that every step
// repaints the whole palette.
struct Drag {
    Drag() {
        form.show();
        red = form.findChild<QScrollBar*>(QStringLiteral("scColor(0)"));
        form.findChild<QScrollBar*>(QStringLiteral("scColor(1)"))->setValue(120);
        red->setSliderDown(true);
    }
    ~Drag() { red->setSliderDown(false); }

    void step() {
        position = position == 100 ? 101 : 100;
        red->setSliderPosition(position);
    }

    window::Form4Window form;
    QScrollBar* red = nullptr;
    int position = 100;
};

// The handler and the refresh of the widgets, without painting.
void DragStep(benchmark::State& state) {
    Drag drag;
    for (auto _ : state) {
        drag.step();
    }
}
BENCHMARK(DragStep);

// The same with the window painted at once, as the screen would next show it.
void DragStepPainted(benchmark::State& state) {
    Drag drag;
    for (auto _ : state) {
        drag.step();
        drag.form.repaint();
    }
}
BENCHMARK(DragStepPainted);

}  // namespace

int main(int argc, char** argv) {
    // A benchmark needs no screen of its own.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
