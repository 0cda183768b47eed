// What a press on a ramp cell asks of the contrast repair: the suggestions
// for the details window's four pairs (the cell's colour with its contrast
// cell, with white and with black text, and colour 1 as text on colour 2) in
// one call. Each palette's sixty cells are pressed in turn, so that the
// figure is the mean press of that palette; the slowest single press is the
// other figure, which a frame of 16.7 ms must hold.
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <string>
#include <vector>

#include "colour/contrast_repair.h"
#include "palette/shades.h"
#include "tests/support/handled_window.h"

namespace {

using colour::Colour;
using colour::ColourPair;

constexpr std::array<Colour, 5> kPalettes = {
    Colour::fromRgb(0x46, 0x82, 0xB4), Colour::fromRgb(0xFF, 0x00, 0x00),
    Colour::fromRgb(0x80, 0x80, 0x80), Colour::fromRgb(0x00, 0xFF, 0x80),
    Colour::fromRgb(0x2A, 0x0F, 0x3C)};
// Colour 1 and colour 2, picked once before the presses.
constexpr Colour kColour1 = Colour::fromRgb(0x46, 0x82, 0xB4);
constexpr Colour kColour2 = Colour::fromRgb(0xFF, 0x80, 0x00);

// The four pairs of each of the palette's sixty ramp cells.
std::vector<std::array<ColourPair, 4>> pressesOf(Colour base) {
    testing_support::HandledWindow window;
    palette::BuildPalette(window.model, window.fakes.systemColours, base, window.model.Text2.Text,
                          window.model.Text3.Text);
    std::vector<std::array<ColourPair, 4>> presses;
    for (std::size_t cell = 0; cell < window.model.Label1.size(); ++cell) {
        const Colour colour = window.model.Label1[cell].BackColor.get();
        const Colour contrast = window.model.Label3[cell].BackColor.get();
        presses.push_back({{{contrast, colour},
                            {colour::kWhite, colour},
                            {colour::kBlack, colour},
                            {kColour1, kColour2}}});
    }
    return presses;
}

void PressEveryRampCell(benchmark::State& state) {
    const auto presses = pressesOf(kPalettes[static_cast<std::size_t>(state.range(0))]);
    std::size_t next = 0;
    double slowest = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(colour::suggestionsFor(presses[next]));
        const std::chrono::duration<double, std::milli> took =
            std::chrono::steady_clock::now() - start;
        slowest = std::max(slowest, took.count());
        next = (next + 1) % presses.size();
    }
    state.counters["slowest_press_ms"] = slowest;
    state.SetLabel("palette " + std::to_string(state.range(0)));
}
BENCHMARK(PressEveryRampCell)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
