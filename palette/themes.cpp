/*
 * Turns a theme number and two colours into the seventeen entries of model.ThemeColors. Nine slot
 * colours come either from a constant table or from lightening the two given colours, and both
 * sources then go through the same step that spreads slots over entries. Nothing is painted here:
 * EmitTheme calls in first and then reads ThemeColors back entry by entry.
 */
#include "palette/themes.h"

#include <array>

namespace palette {
namespace {

using colour::Colour;

// A theme is nine slots: slot k fills entries 2k and 2k + 1, slot 8 entry 16.
constexpr int kSlots = 9;
using ThemeSlots = std::array<Colour, kSlots>;

constexpr Colour rgb(int red, int green, int blue) {
    return Colour::fromRgb(red, green, blue);
}

// A row's position is its theme number less one, so moving a row renumbers the themes. A surplus
// row fails to compile, but a missing one would leave a value-initialised row at the end.
constexpr std::array<ThemeSlots, kBuiltInThemeCount> kBuiltInThemes = {{
    {rgb(248, 246, 242), rgb(233, 227, 211), rgb(226, 215, 182), rgb(239, 233, 215),
     rgb(251, 244, 223), rgb(239, 213, 133), rgb(203, 166, 57), rgb(237, 224, 187),
     rgb(204, 168, 62)},
    {rgb(247, 248, 242), rgb(231, 233, 211), rgb(222, 226, 182), rgb(237, 239, 215),
     rgb(249, 251, 223), rgb(230, 239, 133), rgb(190, 203, 57), rgb(233, 237, 187),
     rgb(192, 204, 62)},
    {rgb(242, 248, 243), rgb(211, 233, 213), rgb(182, 226, 186), rgb(215, 239, 217),
     rgb(223, 251, 225), rgb(133, 239, 142), rgb(57, 203, 70), rgb(187, 237, 191),
     rgb(62, 204, 74)},
    {rgb(242, 248, 247), rgb(211, 233, 231), rgb(182, 226, 222), rgb(215, 239, 237),
     rgb(223, 251, 249), rgb(133, 239, 230), rgb(57, 203, 190), rgb(187, 237, 233),
     rgb(62, 204, 192)},
    {rgb(243, 242, 248), rgb(213, 211, 233), rgb(186, 182, 226), rgb(217, 215, 239),
     rgb(225, 223, 251), rgb(142, 133, 239), rgb(70, 57, 203), rgb(191, 187, 237),
     rgb(74, 62, 204)},
    {rgb(248, 242, 247), rgb(233, 211, 231), rgb(226, 182, 222), rgb(239, 215, 237),
     rgb(251, 223, 249), rgb(239, 133, 230), rgb(203, 57, 190), rgb(237, 187, 233),
     rgb(204, 62, 192)},
    {rgb(248, 242, 242), rgb(233, 211, 211), rgb(226, 182, 182), rgb(239, 215, 215),
     rgb(251, 223, 223), rgb(239, 133, 133), rgb(203, 57, 57), rgb(237, 187, 187),
     rgb(204, 62, 62)},
    {rgb(250, 253, 254), rgb(228, 243, 252), rgb(199, 230, 249), rgb(237, 247, 253),
     rgb(225, 247, 255), rgb(67, 208, 255), rgb(63, 112, 233), rgb(63, 226, 246),
     rgb(23, 139, 211)},
    {rgb(231, 243, 232), rgb(225, 219, 225), rgb(179, 189, 179), rgb(226, 238, 226),
     rgb(223, 251, 223), rgb(108, 255, 108), rgb(26, 228, 26), rgb(217, 244, 217),
     rgb(188, 184, 188)},
}};

// Each half of a derived set lightens its colour by these offsets, in the
// order of its pairs; the third pair is the colour itself.
ThemeSlots derivedSlots(Colour colour1, Colour colour2) {
    // The second colour comes first: slots 0..3 become entries 0..7. Slots 6 and 8 both hold
    // colour1 itself, so entries 12, 13 and 16 are equal in a derived set.
    return {colour::LightenColor(colour2, 180),
            colour::LightenColor(colour2, 50),
            colour2,
            colour::LightenColor(colour2, 80),
            colour::LightenColor(colour1, 180),
            colour::LightenColor(colour1, 50),
            colour1,
            colour::LightenColor(colour1, 80),
            colour1};
}

// The seventeen entries of one theme as QZ选择风格 stores them.
std::array<Colour, window::kThemeEntries> themeEntries(colour::Integer Theme, Colour 颜色1,
                                                       Colour 颜色2) {
    // The range check guards the index: theme 1 reads row 0 and theme 9 row 8, while 0, negative
    // numbers and 10 take the derived branch. Only the chosen branch is evaluated.
    const ThemeSlots slots = isBuiltInTheme(Theme)
                                 ? kBuiltInThemes[static_cast<std::size_t>(Theme - 1)]
                                 : derivedSlots(颜色1, 颜色2);
    std::array<Colour, window::kThemeEntries> entries{};
    // Stops after slot 7, which fills entries 14 and 15; a pair for slot 8 would also write entry
    // 17, past the end.
    for (std::size_t k = 0; k + 1 < kSlots; ++k) {
        entries[2 * k] = slots[k];
        entries[2 * k + 1] = slots[k];
    }
    entries[16] = slots[kSlots - 1];
    return entries;
}

}  // namespace

void QZ选择风格(window::WindowModel& model, colour::Integer Theme, Colour 颜色1, Colour 颜色2) {
    // The set is complete before it is assigned, so an exception while deriving it would leave the
    // previous ThemeColors whole.
    model.ThemeColors = themeEntries(Theme, 颜色1, 颜色2);
}

}  // namespace palette
