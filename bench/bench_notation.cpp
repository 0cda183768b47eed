// The readers of typed colours on pasted texts of up to 64 KiB, each shape at
// four lengths so that the fitted complexity shows whether a reader stays
// linear in its text.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <string>

#include "colour/failure.h"
#include "colour/forms.h"
#include "colour/notation.h"

namespace {

using colour::kHtmlNotation;
using colour::kLongNotation;
using colour::kRgbNotation;
using colour::kVbNotation;

// `unit` repeated to the benchmark's length in code units.
std::u16string filled(std::u16string_view unit, std::size_t length) {
    std::u16string text;
    // The last copy may overshoot the length by up to one unit less one, so this room spares the
    // loop a reallocation.
    text.reserve(length + unit.size());
    // The unit must not be empty, or the text would never grow and the loop never end.
    while (text.size() < length) {
        text += unit;
    }
    // Cuts the last copy: ten digits to a length of 1024 make 103 copies, 1030 code units, of
    // which 6 go.
    text.resize(length);
    return text;
}

void readTyped(benchmark::State& state, std::size_t notation, std::u16string_view prefix,
               std::u16string_view unit) {
    // Built before the timed loop, so that only the reading is measured. The prefix comes on top
    // of the length.
    const std::u16string text =
        std::u16string(prefix) + filled(unit, static_cast<std::size_t>(state.range(0)));
    const colour::ColourForm& reader = colour::notation(notation);
    for (auto _ : state) {
        colour::attempt([&] { benchmark::DoNotOptimize(reader.read(text)); });
    }
    // The fit counts the filled part alone; the prefix is the same at each length and does not
    // change the growth.
    state.SetComplexityN(state.range(0));
}

// The lengths are 1024, 4096, 16384 and 65536. Complexity() without an argument lets the library
// choose the curve that fits best.
#define TYPED_TEXT(name, notation, prefix, unit)               \
    BENCHMARK_CAPTURE(readTyped, name, notation, prefix, unit) \
        ->RangeMultiplier(4)                                   \
        ->Range(1 << 10, 1 << 16)                              \
        ->Complexity()

TYPED_TEXT(long_digits, kLongNotation, u"", u"1234567890");
TYPED_TEXT(long_fraction, kLongNotation, u"0.", u"1234567890");
TYPED_TEXT(long_exponent, kLongNotation, u"1e", u"1234567890");
TYPED_TEXT(long_blanks, kLongNotation, u"", u" \t\n");
TYPED_TEXT(long_hex_digits, kLongNotation, u"&H", u"0123456789ABCDEF");
TYPED_TEXT(html_digits, kHtmlNotation, u"#", u"0123456789ABCDEF");
// At length 1024 this is "RGB(" and 512 pieces, with no closing bracket.
TYPED_TEXT(rgb_pieces, kRgbNotation, u"RGB(", u"0,");
TYPED_TEXT(rgb_one_piece, kRgbNotation, u"", u"1234567890");
TYPED_TEXT(rgb_blanks, kRgbNotation, u"", u" ");
TYPED_TEXT(vb_literal, kVbNotation, u"&H", u"0123456789ABCDEF");

// Calls the function directly instead of through a notation's reader, at the same four lengths.
void Code16To10Sum(benchmark::State& state) {
    const std::u16string text = filled(u"0", static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        colour::attempt([&] { benchmark::DoNotOptimize(colour::code16To10Sum(text)); });
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(Code16To10Sum)->RangeMultiplier(4)->Range(1 << 10, 1 << 16)->Complexity();

}  // namespace
