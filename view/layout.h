#pragma once

#include <array>

#include <QRect>

// Where every control of the window lies, as designed.
namespace window::layout {

// The design is in twips, 15 to a pixel at 96 dots per inch. Qt's own
// scaling takes the pixels on to high-density screens.
constexpr int kTwipsPerPixel = 15;

struct Twips {
    int left;
    int top;
    int width;
    int height;
};

inline QRect toPixels(Twips twips) {
    return QRect(twips.left / kTwipsPerPixel, twips.top / kTwipsPerPixel,
                 twips.width / kTwipsPerPixel, twips.height / kTwipsPerPixel);
}

constexpr int kClientWidth = 9480;
constexpr int kClientHeight = 6915;

// The ramp: thirteen cells to a row, each upper cell with its contrast cell
// right under it. Cells overlap their neighbours by one pixel so that their
// borders coincide.
constexpr int kRampColumns = 13;
enum class RampHalf { Upper, Lower };
inline Twips rampCell(int index, RampHalf half) {
    const int column = index % kRampColumns;
    const int row = index / kRampColumns;
    const int lower = half == RampHalf::Lower ? 360 : 0;
    return {60 + 720 * column, 60 + 720 * row + lower, 735, 375};
}

// The numbered swatches run as a serpentine from the colour-1 preview,
// leftwards, rightwards, leftwards; swatch 20 spans the first three columns
// of the last row (the zeros).
constexpr std::array<std::array<int, 7>, 3> kSwatchRows = {{
    {8, 7, 6, 5, 4, 3, 2},
    {9, 10, 11, 12, 13, 14, 15},
    {20, 0, 0, 19, 18, 17, 16},
}};
constexpr std::array<int, 3> kSwatchTops = {3780, 4320, 4860};
constexpr int kWideSwatch = 20;

inline Twips swatch(int index) {
    for (std::size_t row = 0; row < kSwatchRows.size(); ++row) {
        for (std::size_t k = 0; k < kSwatchRows[row].size(); ++k) {
            if (kSwatchRows[row][k] == index) {
                const int width = index == kWideSwatch ? 1815 : 615;
                return {1680 + 600 * static_cast<int>(k), kSwatchTops[row], width, 555};
            }
        }
    }
    return {};
}

constexpr std::array<Twips, 2> kPreviews = {{{5880, 3780, 1815, 735}, {7680, 3780, 1755, 735}}};
constexpr std::array<Twips, 2> kText1 = {{{5880, 4500, 1815, 315}, {7680, 4500, 1755, 315}}};
constexpr std::array<Twips, 6> kLbRgb = {{
    {5880, 3000, 270, 240},
    {5880, 3240, 270, 240},
    {5880, 3480, 270, 240},
    {9060, 3000, 330, 240},
    {9060, 3240, 330, 240},
    {9060, 3480, 330, 240},
}};
constexpr std::array<Twips, 3> kScColor = {{
    {6180, 3000, 2880, 225},
    {6180, 3240, 2880, 240},
    {6180, 3480, 2880, 240},
}};
constexpr std::array<Twips, 4> kOption1 = {{
    {6300, 4860, 855, 255},
    {7140, 4860, 675, 255},
    {7860, 4860, 675, 255},
    {8580, 4860, 615, 255},
}};
constexpr std::array<Twips, 4> kCommands = {{
    {8160, 6360, 1215, 495},  // Command1
    {8160, 5820, 1215, 495},  // Command2
    {8160, 5340, 1215, 435},  // Command3
    {1680, 6180, 1215, 495},  // Command4
}};
constexpr Twips kText2 = {120, 3840, 1275, 375};
constexpr Twips kText3 = {120, 4200, 1275, 375};
constexpr Twips kTCode = {120, 4560, 1275, 795};
constexpr Twips kLabel5 = {540, 5400, 1095, 255};
constexpr Twips kH1 = {540, 5760, 2955, 315};
constexpr Twips kLabel4 = {3660, 5460, 3435, 1095};
constexpr Twips kText4 = {4620, 5460, 1515, 375};
constexpr Twips kText6 = {4620, 5820, 1515, 375};
constexpr Twips kText5 = {4620, 6180, 1515, 375};

constexpr int kColourPageStep = 16;
constexpr int kDepthPageStep = 1;

}  // namespace window::layout
