#include "colour/vision.h"

#include <cstdint>
#include <string>

#include <gtest/gtest.h>

namespace colour {
namespace {

constexpr Colour hex(std::uint32_t rrggbb) {
    return Colour::fromRgb(static_cast<int>(rrggbb >> 16), static_cast<int>((rrggbb >> 8) & 0xFF),
                           static_cast<int>(rrggbb & 0xFF));
}

// The expected colours are colorspacious 1.1.2's sRGB1+CVD (which applies
// the same published matrices to linear sRGB), clipped and rounded; rows at
// severities between the published ones check the interpolation, and rows
// whose channels fall far outside sRGB (blue with tritanopia, red with
// protanopia) the clipping.
TEST(Vision, ColoursAsColorspaciousSeesThem) {
    struct Case {
        std::uint32_t colour;
        Deficiency deficiency;
        double severity;
        std::uint32_t seen;
    };
    const Case cases[] = {
        {0x4682B4, Deficiency::Protanopia, 1.0, 0x6C83B6},
        {0x4682B4, Deficiency::Deuteranopia, 1.0, 0x5D78B3},
        {0x4682B4, Deficiency::Tritanopia, 1.0, 0x008E93},
        {0xFF0000, Deficiency::Protanopia, 1.0, 0x6D5F00},
        {0xFF0000, Deficiency::Deuteranopia, 0.6, 0xBB7D00},
        {0x00FF80, Deficiency::Tritanopia, 0.35, 0x59FA9F},
        {0x0000FF, Deficiency::Tritanopia, 1.0, 0x006B96},
        {0x2A0F3C, Deficiency::Protanopia, 0.3, 0x1D153C},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(nameOf(c.deficiency).key) + " " + std::to_string(c.severity) +
                     " of " + std::to_string(c.colour));
        EXPECT_EQ(Simulation(c.deficiency, c.severity)(hex(c.colour)), hex(c.seen));
    }
}

// WCAG's relative luminance of the colour, as a grey: red's 0.2126 encodes
// to 127.1, steel blue's 0.2064 to 125.4.
TEST(Vision, AchromatopsiaIsTheLuminanceInGrey) {
    const Simulation achromatopsia(Deficiency::Achromatopsia, 0.3);
    EXPECT_EQ(achromatopsia(hex(0xFF0000)), hex(0x7F7F7F));
    EXPECT_EQ(achromatopsia(hex(0x4682B4)), hex(0x7D7D7D));
    EXPECT_EQ(achromatopsia(kWhite), kWhite);
    EXPECT_EQ(achromatopsia(kBlack), kBlack);
}

// Each published matrix leaves grey grey (its rows sum to 1 within a
// millionth), and severity 0 is the identity: neither may move a byte.
TEST(Vision, GreysAndSeverityZeroStayAsTheyAre) {
    for (const DeficiencyName& entry : kDeficiencies) {
        SCOPED_TRACE(std::string(entry.key));
        for (const double severity : {0.0, 0.05, 0.5, 0.95, 1.0}) {
            const Simulation simulation(entry.deficiency, severity);
            for (int grey = 0; grey < 256; ++grey) {
                ASSERT_EQ(simulation(Colour::fromRgb(grey, grey, grey)),
                          Colour::fromRgb(grey, grey, grey))
                    << "grey " << grey << " at " << severity;
            }
        }
        if (!entry.graded) {
            continue;
        }
        const Simulation none(entry.deficiency, 0.0);
        for (std::int32_t value = 0; value <= Colour::kMaxPlain; value += 4099) {
            ASSERT_EQ(none(Colour(value)), Colour(value)) << value;
        }
    }
}

TEST(Vision, NamesAndKeys) {
    EXPECT_EQ(simulationName(Simulation(Deficiency::Protanopia)), u"红色盲");
    EXPECT_EQ(simulationName(Simulation(Deficiency::Deuteranopia, 0.6)), u"绿色弱 0.6");
    EXPECT_EQ(simulationName(Simulation(Deficiency::Tritanopia, 0.25)), u"蓝色弱 0.25");
    EXPECT_EQ(simulationName(Simulation(Deficiency::Achromatopsia, 0.5)), u"全色盲");
    for (const DeficiencyName& entry : kDeficiencies) {
        EXPECT_EQ(deficiencyNamed(entry.key), entry.deficiency);
        EXPECT_EQ(&nameOf(entry.deficiency), &entry);
    }
    EXPECT_FALSE(deficiencyNamed("Protanopia").has_value());
    EXPECT_FALSE(deficiencyNamed("protanomaly").has_value());
}

}  // namespace
}  // namespace colour
