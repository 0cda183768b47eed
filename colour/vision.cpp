/*
 * Turns a colour into the one seen with a given colour vision deficiency, and names that
 * simulation. The constructor does the work that depends on severity: it picks a table and blends
 * two neighbouring matrices into one, which the call operator then applies to colour after colour.
 * Achromatopsia has no table, so its matrix stays zero and the call operator takes a separate path
 * through luminance. Names and keys come from kDeficiencies, which is indexed by enumerator and
 * whose order is checked at compile time.
 */
#include "colour/vision.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>

#include "colour/colour_spaces.h"
#include "colour/contrast.h"

namespace colour {
namespace {

using Matrix = std::array<std::array<double, 3>, 3>;
using Severities = std::array<Matrix, 11>;

// The matrices of Machado, Oliveira and Fernandes, "A Physiologically-based
// Model for Simulation of Color Vision Deficiency", IEEE Transactions on
// Visualization and Computer Graphics 15(6), 2009, doi:10.1109/TVCG.2009.113:
// the table of their supplementary page (CVD_Simulation.html, at the
// authors' institute, UFRGS), for linear RGB at severities 0.0, 0.1 … 1.0,
// six decimals as published. Row i gives output channel i (red, green,
// blue) from the input's red, green and blue.
constexpr Severities kProtanomaly = {{
    {{{1.000000, 0.000000, -0.000000},
      {0.000000, 1.000000, 0.000000},
      {-0.000000, -0.000000, 1.000000}}},
    {{{0.856167, 0.182038, -0.038205},
      {0.029342, 0.955115, 0.015544},
      {-0.002880, -0.001563, 1.004443}}},
    {{{0.734766, 0.334872, -0.069637},
      {0.051840, 0.919198, 0.028963},
      {-0.004928, -0.004209, 1.009137}}},
    {{{0.630323, 0.465641, -0.095964},
      {0.069181, 0.890046, 0.040773},
      {-0.006308, -0.007724, 1.014032}}},
    {{{0.539009, 0.579343, -0.118352},
      {0.082546, 0.866121, 0.051332},
      {-0.007136, -0.011959, 1.019095}}},
    {{{0.458064, 0.679578, -0.137642},
      {0.092785, 0.846313, 0.060902},
      {-0.007494, -0.016807, 1.024301}}},
    {{{0.385450, 0.769005, -0.154455},
      {0.100526, 0.829802, 0.069673},
      {-0.007442, -0.022190, 1.029632}}},
    {{{0.319627, 0.849633, -0.169261},
      {0.106241, 0.815969, 0.077790},
      {-0.007025, -0.028051, 1.035076}}},
    {{{0.259411, 0.923008, -0.182420},
      {0.110296, 0.804340, 0.085364},
      {-0.006276, -0.034346, 1.040622}}},
    {{{0.203876, 0.990338, -0.194214},
      {0.112975, 0.794542, 0.092483},
      {-0.005222, -0.041043, 1.046265}}},
    {{{0.152286, 1.052583, -0.204868},
      {0.114503, 0.786281, 0.099216},
      {-0.003882, -0.048116, 1.051998}}},
}};
// The index is the severity in tenths, as in the table above. Each row adds up to 1 within
// rounding (0.367322 + 0.860646 - 0.227968 = 1 in the last matrix), so a grey keeps its shade; a
// mistyped digit would tint it.
constexpr Severities kDeuteranomaly = {{
    {{{1.000000, 0.000000, -0.000000},
      {0.000000, 1.000000, 0.000000},
      {-0.000000, -0.000000, 1.000000}}},
    {{{0.866435, 0.177704, -0.044139},
      {0.049567, 0.939063, 0.011370},
      {-0.003453, 0.007233, 0.996220}}},
    {{{0.760729, 0.319078, -0.079807},
      {0.090568, 0.889315, 0.020117},
      {-0.006027, 0.013325, 0.992702}}},
    {{{0.675425, 0.433850, -0.109275},
      {0.125303, 0.847755, 0.026942},
      {-0.007950, 0.018572, 0.989378}}},
    {{{0.605511, 0.528560, -0.134071},
      {0.155318, 0.812366, 0.032316},
      {-0.009376, 0.023176, 0.986200}}},
    {{{0.547494, 0.607765, -0.155259},
      {0.181692, 0.781742, 0.036566},
      {-0.010410, 0.027275, 0.983136}}},
    {{{0.498864, 0.674741, -0.173604},
      {0.205199, 0.754872, 0.039929},
      {-0.011131, 0.030969, 0.980162}}},
    {{{0.457771, 0.731899, -0.189670},
      {0.226409, 0.731012, 0.042579},
      {-0.011595, 0.034333, 0.977261}}},
    {{{0.422823, 0.781057, -0.203881},
      {0.245752, 0.709602, 0.044646},
      {-0.011843, 0.037423, 0.974421}}},
    {{{0.392952, 0.823610, -0.216562},
      {0.263559, 0.690210, 0.046232},
      {-0.011910, 0.040281, 0.971630}}},
    {{{0.367322, 0.860646, -0.227968},
      {0.280085, 0.672501, 0.047413},
      {-0.011820, 0.042940, 0.968881}}},
}};
// These coefficients do not move steadily: the first one falls to 0.895720 at severity 0.2 and
// climbs to 1.278864 at 0.9. Blending only the first and last matrices would therefore give other
// colours, and all eleven steps are needed.
constexpr Severities kTritanomaly = {{
    {{{1.000000, 0.000000, -0.000000},
      {0.000000, 1.000000, 0.000000},
      {-0.000000, -0.000000, 1.000000}}},
    {{{0.926670, 0.092514, -0.019184},
      {0.021191, 0.964503, 0.014306},
      {0.008437, 0.054813, 0.936750}}},
    {{{0.895720, 0.133330, -0.029050},
      {0.029997, 0.945400, 0.024603},
      {0.013027, 0.104707, 0.882266}}},
    {{{0.905871, 0.127791, -0.033662},
      {0.026856, 0.941251, 0.031893},
      {0.013410, 0.148296, 0.838294}}},
    {{{0.948035, 0.089490, -0.037526},
      {0.014364, 0.946792, 0.038844},
      {0.010853, 0.193991, 0.795156}}},
    {{{1.017277, 0.027029, -0.044306},
      {-0.006113, 0.958479, 0.047634},
      {0.006379, 0.248708, 0.744913}}},
    {{{1.104996, -0.046633, -0.058363},
      {-0.032137, 0.971635, 0.060503},
      {0.001336, 0.317922, 0.680742}}},
    {{{1.193214, -0.109812, -0.083402},
      {-0.058496, 0.979410, 0.079086},
      {-0.002346, 0.403492, 0.598854}}},
    {{{1.257728, -0.139648, -0.118081},
      {-0.078003, 0.975409, 0.102594},
      {-0.003316, 0.501214, 0.502102}}},
    {{{1.278864, -0.125333, -0.153531},
      {-0.084748, 0.957674, 0.127074},
      {-0.000989, 0.601151, 0.399838}}},
    {{{1.255528, -0.076749, -0.178779},
      {-0.078411, 0.930809, 0.147602},
      {0.004733, 0.691367, 0.303900}}},
}};

// Each deficiency's row sits at its enumerator, so that nameOf finds it.
constexpr bool namesInEnumOrder() {
    for (std::size_t i = 0; i < kDeficiencies.size(); ++i) {
        if (static_cast<std::size_t>(kDeficiencies[i].deficiency) != i) {
            return false;
        }
    }
    return true;
}
// Swapping two rows of kDeficiencies stops the build here. The check walks the rows, not the
// enumerators, so a new enumerator needs its row added by hand.
static_assert(namesInEnumOrder());

// A null result means that no matrix exists for the deficiency, and the constructor tests for it.
// The tables are static, so the pointer is never to be freed.
const Severities* severitiesOf(Deficiency deficiency) {
    switch (deficiency) {
        case Deficiency::Protanopia:
            return &kProtanomaly;
        case Deficiency::Deuteranopia:
            return &kDeuteranomaly;
        case Deficiency::Tritanopia:
            return &kTritanomaly;
        case Deficiency::Achromatopsia:
            break;
    }
    return nullptr;
}

}  // namespace

// The enumerator is the index and is not range-checked, so the value must be one of the four
// declared. The reference is to a static table and stays valid.
const DeficiencyName& nameOf(Deficiency deficiency) {
    return kDeficiencies[static_cast<std::size_t>(deficiency)];
}

// The match is exact, case included: "Protanopia" finds nothing.
std::optional<Deficiency> deficiencyNamed(std::string_view key) {
    for (const DeficiencyName& entry : kDeficiencies) {
        if (entry.key == key) {
            return entry.deficiency;
        }
    }
    return std::nullopt;
}

// Not-a-number is caught first because std::clamp would let it through, and converting it to an
// index below would be undefined.
Simulation::Simulation(Deficiency deficiency, double severity)
    : deficiency_(deficiency),
      severity_(std::isnan(severity) ? 1.0 : std::clamp(severity, 0.0, 1.0)) {
    const Severities* severities = severitiesOf(deficiency);
    // The matrix stays all zero here, which would turn every colour black, so the call operator
    // must keep branching off for the same deficiency.
    if (!severities) {
        return;
    }
    // Between two published severities, the straight line from one matrix
    // to the next.
    const double tenths = severity_ * 10.0;
    // The cap at 9 keeps low + 1 inside the eleven matrices. Severity 1 gives tenths 10, low 9 and
    // fraction 1, which is exactly the last matrix.
    const auto low = static_cast<std::size_t>(std::min(std::floor(tenths), 9.0));
    const double fraction = tenths - static_cast<double>(low);
    for (std::size_t row = 0; row < 3; ++row) {
        for (std::size_t column = 0; column < 3; ++column) {
            // For protanopia at 0.25, low is 2 and fraction 0.5, so the first coefficient lies
            // midway between 0.734766 and 0.630323, at about 0.682545.
            matrix_[row][column] = (1.0 - fraction) * (*severities)[low][row][column] +
                                   fraction * (*severities)[low + 1][row][column];
        }
    }
}

Colour Simulation::operator()(Colour colour) const {
    if (deficiency_ == Deficiency::Achromatopsia) {
        const double grey = relativeLuminance(colour);
        return nearestColour(srgbFromLinear({grey, grey, grey}));
    }
    const Rgb rgb = LongToRgb(colour);
    // The matrices hold for linear light, so the bytes are decoded first and encoded again only
    // after the sum.
    const std::array<double, 3> in = {linearByte(rgb.red), linearByte(rgb.green),
                                      linearByte(rgb.blue)};
    std::array<double, 3> out{};
    for (std::size_t row = 0; row < 3; ++row) {
        // Sums can leave the range: for protanopia at severity 1, pure green gives red 1.052583,
        // clipped to 1, and pure blue gives -0.204868, clipped to 0.
        out[row] = std::clamp(
            matrix_[row][0] * in[0] + matrix_[row][1] * in[1] + matrix_[row][2] * in[2], 0.0, 1.0);
    }
    return nearestColour(srgbFromLinear({out[0], out[1], out[2]}));
}

std::u16string simulationName(const Simulation& simulation) {
    const DeficiencyName& name = nameOf(simulation.deficiency());
    // Comparing with exactly 1.0 works because the constructor stores that very value for anything
    // larger and for not-a-number.
    if (!name.graded || simulation.severity() == 1.0) {
        return std::u16string(name.name);
    }
    // The shortest decimal that reads back as the severity: 0.6, not
    // 0.59999999999999998.
    char digits[32];
    // std::to_chars ignores the locale and writes no terminator, so written.ptr marks the end. The
    // shortest form of a double takes at most 24 characters, so 32 are enough.
    const auto written = std::to_chars(digits, digits + sizeof digits, simulation.severity());
    return std::u16string(name.weakness) + u' ' + std::u16string(digits, written.ptr);
}

}  // namespace colour
