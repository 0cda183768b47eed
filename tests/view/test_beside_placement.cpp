// Where the program's own windows open beside the main window: the choice
// of side, the fit to the screen, and the fallback that covers least of it.
#include "view/beside_placement.h"

#include <gtest/gtest.h>

#include <ostream>

namespace window {
namespace {

struct PlacementCase {
    const char* name;
    QRect available;
    QRect main;
    QSize wanted;
    QRect placed;
};

void PrintTo(const PlacementCase& c, std::ostream* out) {
    *out << c.name;
}

class BesideRect : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(BesideRect, ChoosesTheSideAndKeepsToTheScreen) {
    const PlacementCase& c = GetParam();
    const QRect placed = besideRect(c.available, c.main, c.wanted);
    EXPECT_EQ(placed, c.placed) << placed.x() << "," << placed.y() << " " << placed.width() << "x"
                                << placed.height();
    EXPECT_TRUE(c.available.contains(placed));
}

// The main window's frame as openbox frames it (636 by 487) where openbox
// opens it, at the middle of the screen; the details window at its natural
// frame size, 543 by 1039. The gap between the two frames is 8 pixels.
const PlacementCase kCases[] = {
    {"RightOfACentredWindowOnAFullHdScreen", QRect(0, 0, 1920, 1080), QRect(642, 296, 636, 487),
     QSize(543, 1039), QRect(1286, 41, 543, 1039)},
    {"LevelWithTheMainWindowWhereTheScreenAllows", QRect(0, 0, 1920, 1080),
     QRect(642, 296, 636, 487), QSize(543, 500), QRect(1286, 296, 543, 500)},
    {"LeftWhereTheRightHasNoRoom", QRect(0, 0, 1920, 1080), QRect(1200, 100, 636, 487),
     QSize(543, 700), QRect(649, 100, 543, 700)},
    {"BelowWhereNeitherSideHasRoom", QRect(0, 0, 1280, 1024), QRect(300, 10, 636, 487),
     QSize(543, 400), QRect(300, 505, 543, 400)},
    {"BelowFromTheScreensEdgeWhenTheMainWindowReachesPastIt", QRect(0, 0, 1000, 1024),
     QRect(500, 10, 636, 487), QSize(543, 400), QRect(457, 505, 543, 400)},
    // 1366 by 768: 365 pixels each side, no room below; against the right
    // edge it covers 178 columns of the main window, as many as against the
    // left, and the right comes first.
    {"AgainstTheEdgeThatCoversLeastOfTheMainWindow", QRect(0, 0, 1366, 768),
     QRect(365, 140, 636, 487), QSize(543, 1039), QRect(823, 0, 543, 768)},
    {"TheEdgeThatCoversLessWhenTheMainWindowIsOffCentre", QRect(0, 0, 1366, 768),
     QRect(300, 140, 636, 487), QSize(543, 600), QRect(823, 140, 543, 600)},
    // A screen right of another, with a panel along its top.
    {"OnASecondScreenBelowItsPanel", QRect(1920, 32, 1920, 1048), QRect(2562, 296, 636, 487),
     QSize(543, 1100), QRect(3206, 32, 543, 1048)},
    // 1366 by 768 at twice the density: the main window alone is taller.
    {"NoLargerThanTheScreen", QRect(0, 0, 683, 384), QRect(23, 0, 636, 487), QSize(543, 1039),
     QRect(140, 0, 543, 384)},
};

INSTANTIATE_TEST_SUITE_P(Placement, BesideRect, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace window
