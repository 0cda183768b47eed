// The model side of every regeneration, without widgets: the shade pass with
// the sliders already at the colour (a drag step), the same call with all
// three channels different (a pick: three nested passes), the theme emitter,
// and the reading of typed colours in each notation.
#include <benchmark/benchmark.h>

#include <array>
#include <string>

#include "bench/side_by_side.h"
#include "colour/forms.h"
#include "handlers/form4_handlers.h"
#include "handlers/input_colours.h"
#include "palette/emitter.h"
#include "palette/shades.h"
#include "tests/support/handled_window.h"

namespace {

using colour::Colour;

struct Window : testing_support::HandledWindow {
    void build(Colour colour) {
        palette::BuildPalette(model, fakes.systemColours, colour, model.Text2.Text,
                              model.Text3.Text);
    }
    // The sliders stand at the colour, as they do when the user has just
    // moved one, so that the pass runs no nested pass.
    void settle(Colour colour) {
        const colour::Rgb channels = colour::LongToRgb(colour);
        model.scColor[0].Value.setByUser(channels.red);
        model.scColor[1].Value.setByUser(channels.green);
        model.scColor[2].Value.setByUser(channels.blue);
    }
};

// Two colours that differ in every channel: each version alternates between
// them, so that every pass writes new texts, as every step of a drag does.
constexpr std::array<Colour, 2> kColours = {Colour::fromRgb(100, 150, 200),
                                            Colour::fromRgb(30, 60, 90)};

// One pass, a pick's call with three nested passes, and the two theme
// actions, side by side.
void ModelPasses(benchmark::State& state) {
    Window settled;
    Window picked;
    Window themes;
    themes.model.Color1 = Colour::fromRgb(20, 120, 140);
    themes.model.Color2 = Colour::fromRgb(90, 30, 80);
    std::size_t settledNext = 0;
    std::size_t pickedNext = 0;

    std::vector<bench::Version> versions = {
        {"pass", bench::timed([&] {
             settledNext ^= 1;
             settled.settle(kColours[settledNext]);
             settled.build(kColours[settledNext]);
         })},
        {"nested", bench::timed([&] {
             pickedNext ^= 1;
             picked.build(kColours[pickedNext]);
         })},
        {"builtin_theme", bench::timed([&] { palette::NextTheme(themes.model); })},
        {"custom_theme", bench::timed([&] { palette::CustomTheme(themes.model); })},
    };
    const bench::Means means = bench::runSideBySide(state, versions);
    bench::reportRatio(state, means, "nested", "pass");
    bench::reportRatio(state, means, "builtin_theme", "pass");
    bench::reportRatio(state, means, "custom_theme", "pass");
    if (settled.model.T_CODE.Text.size() != picked.model.T_CODE.Text.size()) {
        state.SkipWithError("a pass and a pick of the same colours wrote different code");
    }
}
BENCHMARK(ModelPasses)->Unit(benchmark::kMicrosecond);

// ReadInputColors for two typed colours in each notation, as the generate
// button reads them.
void ReadInputColorsIn(benchmark::State& state, std::size_t notation, std::u16string first,
                       std::u16string second) {
    Window w;
    testing_support::selectNotation(w.model, notation);
    w.model.Text1[0].Text = std::move(first);
    w.model.Text1[1].Text = std::move(second);
    for (auto _ : state) {
        window::ReadInputColors(w.model, w.model.Text1[0], w.model.Text1[1]);
        benchmark::DoNotOptimize(w.model.Color1);
        benchmark::DoNotOptimize(w.model.Color2);
    }
}
BENCHMARK_CAPTURE(ReadInputColorsIn, LONG, colour::kLongNotation, u"11829830", u"4620980");
BENCHMARK_CAPTURE(ReadInputColorsIn, HTML, colour::kHtmlNotation, u"#4682B4", u"B48246");
BENCHMARK_CAPTURE(ReadInputColorsIn, RGB, colour::kRgbNotation, u"70,130,180", u"180,130,70");
BENCHMARK_CAPTURE(ReadInputColorsIn, VB, colour::kVbNotation, u"&H00B48246&", u"&H4682B4");

}  // namespace
