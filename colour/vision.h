#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "colour/colour.h"

// How colours look to people whose colour vision differs: the lack or the
// weakness of one kind of cone by the model of Machado, Oliveira and
// Fernandes (2009), and the lack of all colour vision as the colour's
// relative luminance in grey. Plain colours in, plain colours out.
namespace colour {

enum class Deficiency { Protanopia, Deuteranopia, Tritanopia, Achromatopsia };

struct DeficiencyName {
    Deficiency deficiency;
    std::string_view key;          // on the command line and in JSON: "protanopia"
    std::u16string_view name;      // the lack, at severity 1: "红色盲"
    std::u16string_view weakness;  // the anomalous form, below 1: "红色弱"
    bool graded;                   // whether it comes in degrees of severity
};

inline constexpr std::array<DeficiencyName, 4> kDeficiencies = {{
    {Deficiency::Protanopia, "protanopia", u"红色盲", u"红色弱", true},
    {Deficiency::Deuteranopia, "deuteranopia", u"绿色盲", u"绿色弱", true},
    {Deficiency::Tritanopia, "tritanopia", u"蓝色盲", u"蓝色弱", true},
    {Deficiency::Achromatopsia, "achromatopsia", u"全色盲", u"全色盲", false},
}};

const DeficiencyName& nameOf(Deficiency deficiency);
// The deficiency of that key, nothing for any other text.
std::optional<Deficiency> deficiencyNamed(std::string_view key);

// One deficiency at one severity, worked out once for the many colours of a
// palette.
class Simulation {
  public:
    // `severity` 0..1 (values outside count as the nearer end, not a number
    // as 1); ignored for achromatopsia. Between the published severities
    // 0.0, 0.1 … 1.0 the matrix is interpolated linearly.
    explicit Simulation(Deficiency deficiency, double severity = 1.0);

    // The colour as seen: for the cone deficiencies the matrix applied to
    // its linear sRGB, each channel clipped to 0..1 and encoded back to a
    // byte (halves up); for achromatopsia the grey whose byte encodes its
    // relative luminance.
    Colour operator()(Colour colour) const;

    Deficiency deficiency() const { return deficiency_; }
    double severity() const { return severity_; }

  private:
    Deficiency deficiency_;
    double severity_;
    std::array<std::array<double, 3>, 3> matrix_{};
};

// How a simulation is named to people: "红色盲" at severity 1, "红色弱
// 0.6" below it, "全色盲" for achromatopsia.
std::u16string simulationName(const Simulation& simulation);

}  // namespace colour
