#include "export/simulated_palette.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "export/utf8.h"
#include "palette/emitter.h"
#include "palette/shades.h"
#include "tests/support/fake_platform.h"

namespace exporting {
namespace {

using colour::Colour;
using colour::Deficiency;
using colour::Simulation;

struct Exported {
    testing_support::FixedSystemColours system;
    window::WindowModel model;

    Palette shades(Colour colour) {
        palette::BuildPalette(model, system, colour, u"HCol", u"FCol");
        return paletteOf(model, system);
    }
    Palette theme(int number) {
        palette::EmitTheme(model, number, colour::kBlack, colour::kBlack);
        return paletteOf(model, system);
    }
};

std::string firstLine(const std::u16string& code) {
    return toUtf8(code.substr(0, code.find(u'\r')));
}

// Every colour and text colour as the simulation sees it; names, roles and
// captions as they were.
TEST(SimulatedPalette, EveryColourAsSeen) {
    Exported exported;
    const Palette palette = exported.shades(Colour::fromRgb(70, 130, 180));
    const Simulation simulation(Deficiency::Protanopia);
    const Palette seen = simulatedPalette(palette, simulation);
    EXPECT_EQ(seen.title, palette.title + "（模拟红色盲）");
    ASSERT_EQ(seen.groups.size(), palette.groups.size());
    for (std::size_t g = 0; g < palette.groups.size(); ++g) {
        const ColourGroup& group = palette.groups[g];
        ASSERT_EQ(seen.groups[g].role, group.role);
        ASSERT_EQ(seen.groups[g].colours.size(), group.colours.size());
        for (std::size_t c = 0; c < group.colours.size(); ++c) {
            const NamedColour& before = group.colours[c];
            const NamedColour& after = seen.groups[g].colours[c];
            EXPECT_EQ(after.name, before.name);
            EXPECT_EQ(after.colour, simulation(before.colour)) << before.name;
            EXPECT_EQ(after.text.has_value(), before.text.has_value()) << before.name;
            if (before.text) {
                EXPECT_EQ(*after.text, simulation(*before.text)) << before.name;
            }
            EXPECT_EQ(after.caption, before.caption) << before.name;
        }
    }
    EXPECT_EQ(simulatedPalette(palette, Simulation(Deficiency::Deuteranopia, 0.6)).title,
              palette.title + "（模拟绿色弱 0.6）");
}

// The code assigns each colour in the form the window wrote it in, and is
// written again in that form. The expected colours are colorspacious
// 1.1.2's: RGB(237,213,163) with protanopia is RGB(225,212,160), and
// RGB(247,248,242) with deuteranomaly at 0.6 is RGB(249,248,242).
TEST(SimulatedPalette, TheCodeAssignsTheColoursAsSeen) {
    Exported shades;
    const Palette shadePalette = shades.shades(Colour::fromRgb(70, 130, 180));
    ASSERT_EQ(firstLine(shadePalette.code), "HCol1=RGB(237,213,163)");
    const Palette seenShades = simulatedPalette(shadePalette, Simulation(Deficiency::Protanopia));
    EXPECT_EQ(firstLine(seenShades.code), "HCol1=RGB(225,212,160)");
    const auto breaks = [](const std::u16string& code) {
        return std::count(code.begin(), code.end(), u'\r');
    };
    EXPECT_EQ(breaks(seenShades.code), breaks(shadePalette.code)) << "the same lines and breaks";

    Exported theme;
    const Palette themePalette = theme.theme(2);
    ASSERT_EQ(firstLine(themePalette.code),
              "qz颜色(0)=&H00F2F8F7&'qz颜色(0)=15923447'qz颜色(0)=RGB(247,248,242)");
    const Palette seenTheme =
        simulatedPalette(themePalette, Simulation(Deficiency::Deuteranopia, 0.6));
    EXPECT_EQ(firstLine(seenTheme.code),
              "qz颜色(0)=&H00F2F8F9&'qz颜色(0)=15923449'qz颜色(0)=RGB(249,248,242)");

    // What is no colour in one of those forms stays as it stands.
    Palette odd = themePalette;
    odd.code = u"a=RGB(1,2,3) 'b=&H1&'c=12x\rd=";
    EXPECT_EQ(toUtf8(simulatedPalette(odd, Simulation(Deficiency::Tritanopia)).code),
              "a=RGB(1,2,3) 'b=&H1&'c=12x\rd=");
}

}  // namespace
}  // namespace exporting
