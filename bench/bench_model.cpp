// The model side of every regeneration: the shade pass, the pass with three
// nested slider passes, and the theme emitter.
#include <benchmark/benchmark.h>

#include "palette/emitter.h"
#include "palette/shades.h"
#include "tests/support/fake_platform.h"
#include "window/handlers/form4.h"

namespace {

using colour::Colour;

struct Window {
    testing_support::FakePlatform fakes;
    window::WindowModel model;
    window::Form4 form{model, fakes.platform()};

    void build(Colour colour) {
        palette::BuildPalette(model, fakes.systemColours, colour, model.Text2.Text,
                              model.Text3.Text);
    }
};

// What a drag step costs the model: the sliders already stand at the colour.
void BuildPaletteSettled(benchmark::State& state) {
    Window w;
    const Colour colour = Colour::fromRgb(100, 150, 200);
    w.build(colour);
    for (auto _ : state) {
        w.build(colour);
        benchmark::DoNotOptimize(w.model.T_CODE.Text.data());
    }
}
BENCHMARK(BuildPaletteSettled);

// What a pick costs: every channel differs, so each call runs three nested
// passes before finishing its own.
void BuildPaletteThreeNested(benchmark::State& state) {
    Window w;
    const Colour colours[2] = {Colour::fromRgb(100, 150, 200), Colour::fromRgb(30, 60, 90)};
    int next = 0;
    for (auto _ : state) {
        w.build(colours[next]);
        next ^= 1;
        benchmark::DoNotOptimize(w.model.T_CODE.Text.data());
    }
}
BENCHMARK(BuildPaletteThreeNested);

void EmitBuiltInTheme(benchmark::State& state) {
    Window w;
    for (auto _ : state) {
        palette::NextTheme(w.model);
        benchmark::DoNotOptimize(w.model.T_CODE.Text.data());
    }
}
BENCHMARK(EmitBuiltInTheme);

void EmitCustomTheme(benchmark::State& state) {
    Window w;
    w.model.Color1 = Colour::fromRgb(20, 120, 140);
    w.model.Color2 = Colour::fromRgb(90, 30, 80);
    for (auto _ : state) {
        palette::CustomTheme(w.model);
        benchmark::DoNotOptimize(w.model.T_CODE.Text.data());
    }
}
BENCHMARK(EmitCustomTheme);

}  // namespace
