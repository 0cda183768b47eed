// The window on a screen of twice the usual density: the layout keeps its
// size in logical pixels, and every cell is drawn at the screen's own
// density, neither blurred nor shifted.
#include <gtest/gtest.h>

#include <QImage>
#include <QScrollBar>
#include <QTest>

#include "tests/support/qt_support.h"
#include "tests/support/twice_the_density.h"
#include "view/form4_window.h"
#include "view/label_widget.h"

namespace window {
namespace {

using testing_support::kScale;
using testing_support::kScaleSet;

struct Form4WindowScaledTest : ::testing::Test {
    void SetUp() override {
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        const std::array<std::pair<const char*, int>, 3> channels = {
            {{"scColor(0)", 70}, {"scColor(1)", 130}, {"scColor(2)", 180}}};
        for (const auto& [name, value] : channels) {
            form.findChild<QScrollBar*>(name)->setValue(value);
        }
    }

    LabelWidget* cell(const QString& name) {
        auto* widget = form.findChild<LabelWidget*>(name);
        EXPECT_NE(widget, nullptr) << name.toStdString();
        return widget;
    }

    // The window as the screen shows it, at twice the density.
    QImage twice() { return form.grab().toImage(); }
    // The same window drawn at the usual density, for comparison.
    QImage once() {
        QImage image(form.size(), QImage::Format_RGB32);
        image.setDevicePixelRatio(1);
        form.render(&image);
        return image;
    }

    Form4Window form;
};

// Where a cell's caption has ink: every pixel of its inside (within the
// border) that is not its background, as a box of logical pixels, grown by
// one for the glyphs' soft edges.
QRect captionBox(const QImage& image, QRect inside, int scale, QColor background) {
    QRect box;
    for (int y = inside.top() * scale; y < (inside.bottom() + 1) * scale; ++y) {
        for (int x = inside.left() * scale; x < (inside.right() + 1) * scale; ++x) {
            if (image.pixelColor(x, y) != background) {
                box |= QRect(x / scale, y / scale, 1, 1);
            }
        }
    }
    return box.isNull() ? box : box.adjusted(-1, -1, 1, 1);
}

TEST_F(Form4WindowScaledTest, TheLayoutKeepsItsLogicalSizeAndTheScreenDoublesIt) {
    ASSERT_TRUE(kScaleSet);
    EXPECT_EQ(form.devicePixelRatio(), kScale);
    EXPECT_EQ(form.size(), QSize(632, 461));
    EXPECT_EQ(cell("Label1(14)")->geometry(), QRect(52, 52, 49, 25));
    EXPECT_EQ(cell("Label2(20)")->geometry(), QRect(112, 324, 121, 37));
    const QImage image = twice();
    EXPECT_EQ(image.size(), form.size() * kScale);
    EXPECT_EQ(image.devicePixelRatio(), kScale);
}

TEST_F(Form4WindowScaledTest, EachCellIsItsUsualPictureWithEveryPixelDoubled) {
    const QImage doubled = twice();
    const QImage usual = once();
    for (const char* name : {"Label1(0)", "Label1(14)", "Label3(30)", "Label1(59)", "Label3(59)",
                             "Label2(2)", "Label2(8)", "Label2(20)", "Label2(0)", "Label2(1)"}) {
        SCOPED_TRACE(name);
        LabelWidget* label = cell(name);
        const QRect area = label->geometry();
        const QRect inside = area.adjusted(1, 1, -1, -1);
        const QColor background = toQColor(label->shown().BackColor.get(), form.systemColours());
        const QRect caption = (captionBox(doubled, inside, kScale, background) |
                               captionBox(usual, inside, 1, background)) &
                              inside;
        ASSERT_FALSE(caption.isNull()) << "every cell here has a caption";

        // The border is exactly two device pixels wide on every side, and
        // everything away from the caption is the usual pixel, doubled; the
        // pixels where a box lies over the cell are the box's.
        int compared = 0;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                if (caption.contains(x, y) || form.childAt(x, y) != label) {
                    continue;
                }
                const QColor expected = usual.pixelColor(x, y);
                for (int dy = 0; dy < kScale; ++dy) {
                    for (int dx = 0; dx < kScale; ++dx) {
                        const QPoint at(x * kScale + dx, y * kScale + dy);
                        ASSERT_EQ(doubled.pixelColor(at), expected)
                            << "device pixel " << at.x() << "," << at.y();
                    }
                }
                ++compared;
            }
        }
        EXPECT_GE(compared, area.width() + area.height()) << "at least the border";
        EXPECT_EQ(usual.pixelColor(area.topLeft()),
                  toQColor(colour::kWindowText, form.systemColours()));
    }
}

TEST_F(Form4WindowScaledTest, CaptionsAreDrawnAtTheScreensOwnDensity) {
    const QImage doubled = twice();
    for (const char* name : {"Label1(14)", "Label2(20)", "Label2(0)"}) {
        SCOPED_TRACE(name);
        LabelWidget* label = cell(name);
        const QRect inside = label->geometry().adjusted(1, 1, -1, -1);
        const QColor background = toQColor(label->shown().BackColor.get(), form.systemColours());
        // A caption scaled up from the usual density would be made of whole
        // blocks of two by two device pixels; one drawn for this screen has
        // edges that run through them.
        bool finerThanABlock = false;
        for (int y = inside.top(); y <= inside.bottom() && !finerThanABlock; ++y) {
            for (int x = inside.left(); x <= inside.right() && !finerThanABlock; ++x) {
                const QColor corner = doubled.pixelColor(x * kScale, y * kScale);
                finerThanABlock = doubled.pixelColor(x * kScale + 1, y * kScale) != corner ||
                                  doubled.pixelColor(x * kScale, y * kScale + 1) != corner ||
                                  doubled.pixelColor(x * kScale + 1, y * kScale + 1) != corner;
            }
        }
        EXPECT_TRUE(finerThanABlock);
        EXPECT_FALSE(captionBox(doubled, inside, kScale, background).isNull());
    }
}

}  // namespace
}  // namespace window
