// The colour-vision window on a screen of twice the usual density: every
// cell of both pictures fills whole device pixels, its border two of them
// wide with no blended edge, and no text is cut short.
#include <gtest/gtest.h>

#include <QAction>
#include <QImage>
#include <QLabel>
#include <QScrollBar>
#include <QTest>

#include "tests/support/qt_support.h"
#include "tests/support/twice_the_density.h"
#include "view/form4_window.h"
#include "view/vision_window.h"

namespace window {
namespace {

using testing_support::kScale;
using testing_support::kScaleSet;

struct VisionWindowScaledTest : ::testing::Test {
    void SetUp() override {
        ASSERT_TRUE(kScaleSet);
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        const std::array<std::pair<const char*, int>, 3> channels = {
            {{"scColor(0)", 70}, {"scColor(1)", 130}, {"scColor(2)", 180}}};
        for (const auto& [name, value] : channels) {
            form.findChild<QScrollBar*>(name)->setValue(value);
        }
        form.findChild<QAction*>(kVisionActionName)->trigger();
        vision = form.findChild<VisionWindow*>("vision");
        ASSERT_NE(vision, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(vision));
    }

    Form4Window form;
    VisionWindow* vision = nullptr;
};

QColor qColour(colour::Colour colour) {
    const colour::Rgb rgb = colour::LongToRgb(colour);
    return {rgb.red, rgb.green, rgb.blue};
}

// Each contrast cell, the last drawn of its column: its outer ring of one
// logical pixel in the border's colour (shared with its neighbours, so read
// where no later cell lies over it: the top-left corner), and its inside
// its own colour wherever its caption cannot reach, the first logical column
// inside the border.
TEST_F(VisionWindowScaledTest, EveryCellFillsWholeDevicePixels) {
    for (const char* name : {"original", "seen"}) {
        SCOPED_TRACE(name);
        auto* picture = vision->findChild<PalettePicture*>(name);
        ASSERT_NE(picture, nullptr);
        const QImage image = picture->grab().toImage();
        ASSERT_EQ(image.devicePixelRatio(), kScale);
        const ShownCells& cells = picture->cells();
        const QColor border = qColour(cells.border);
        int wrong = 0;
        for (int i = 0; i < kRampCells; ++i) {
            const QRect area = picture->cellArea({CellArray::Label3, i});
            const QColor inside = qColour(cells.Label3[static_cast<std::size_t>(i)].back);
            for (int d = 0; d < kScale; ++d) {
                // The top-left ring pixels and the column inside the border.
                wrong +=
                    image.pixelColor(area.left() * kScale + d, area.top() * kScale + d) != border
                        ? 1
                        : 0;
                for (int y = (area.top() + 1) * kScale; y < area.bottom() * kScale; ++y) {
                    wrong += image.pixelColor((area.left() + 1) * kScale + d, y) != inside ? 1 : 0;
                }
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}

TEST_F(VisionWindowScaledTest, NoTextIsCutShort) {
    for (QLabel* label : vision->findChildren<QLabel*>()) {
        if (!label->isVisible()) {
            continue;
        }
        SCOPED_TRACE(label->text().toStdString());
        if (label->wordWrap()) {
            EXPECT_GE(label->height(), label->heightForWidth(label->width()));
        } else {
            EXPECT_GE(label->width(), label->sizeHint().width());
            EXPECT_GE(label->height(), label->sizeHint().height());
        }
    }
}

}  // namespace
}  // namespace window
