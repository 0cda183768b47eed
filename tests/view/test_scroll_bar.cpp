// The scroll bar in the window: which moves raise Scroll and which Change.
#include "view/scroll_bar.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <functional>

#include "tests/support/shown_window.h"

namespace window {
namespace {

using colour::Colour;

// Adds nothing to the shared fixture; TEST_F names a suite after its fixture type, so this gives
// these tests a suite of their own.
struct ScrollBarTest : testing_support::ShownWindow {};

// The prefix field serves as a marker. It is edited before each action, and the generated code
// picks up the new prefix only when it is regenerated, so the text's first letters tell which
// action last caused that. The slider's value could not show this for the release, which leaves it
// unchanged.
TEST_F(ScrollBarTest, DraggingAColourSliderRegeneratesOnEveryStepAndOnceOnRelease) {
    ScrollBarWidget* red = bar("scColor(0)");
    QLineEdit* firstPrefix = control<QLineEdit>("Text2");
    QSignalSpy scrolls(red, &ScrollBarWidget::scrolled);
    QSignalSpy changes(red, &ScrollBarWidget::changed);
    const auto codeStartsWith = [&](const char* prefix) {
        return model.T_CODE.Text.starts_with(QString(prefix).toStdU16String());
    };

    firstPrefix->setText("AA");
    // Taken once, before the drag. Both moves are offsets from this press point, 30 and then 60
    // pixels, not from where the thumb has got to.
    const QPoint thumb = part(red, QStyle::SC_ScrollBarSlider).center();
    QTest::mousePress(red, Qt::LeftButton, {}, thumb);
    QTest::mouseMove(red, thumb + QPoint(30, 0));
    const int firstStep = red->value();
    ASSERT_GT(firstStep, 0);
    EXPECT_EQ(model.scColor[0].Value.get(), firstStep);
    EXPECT_EQ(label("lbRGB(3)")->caption(), QString::number(firstStep));
    EXPECT_TRUE(codeStartsWith("AA1=RGB("));

    firstPrefix->setText("BB");  // an edited prefix takes effect at the next step
    QTest::mouseMove(red, thumb + QPoint(60, 0));
    const int secondStep = red->value();
    ASSERT_GT(secondStep, firstStep);
    EXPECT_EQ(model.scColor[0].Value.get(), secondStep);
    EXPECT_EQ(label("lbRGB(3)")->caption(), QString::number(secondStep));
    EXPECT_TRUE(codeStartsWith("BB1=RGB("));
    // One Scroll for each of the two moves; the press itself raised none.
    EXPECT_EQ(scrolls.count(), 2);
    EXPECT_EQ(changes.count(), 0) << "nothing but Scroll while the thumb is held";

    firstPrefix->setText("CC");
    // Released where the last move ended, so the value stays at the second step and no third
    // Scroll is due.
    QTest::mouseRelease(red, Qt::LeftButton, {}, thumb + QPoint(60, 0));
    EXPECT_EQ(scrolls.count(), 2);
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes[0][0].toInt(), secondStep);
    EXPECT_TRUE(codeStartsWith("CC1=RGB(")) << "the release regenerated";

    // A press on the thumb and a release without a move changes nothing.
    firstPrefix->setText("DD");
    // The thumb has moved since the drag began, so its centre is looked up again; the old point
    // may no longer lie on it.
    const QPoint still = part(red, QStyle::SC_ScrollBarSlider).center();
    QTest::mousePress(red, Qt::LeftButton, {}, still);
    QTest::mouseRelease(red, Qt::LeftButton, {}, still);
    EXPECT_EQ(changes.count(), 1);
    // The field already reads DD, so code still starting with CC shows that nothing was
    // regenerated.
    EXPECT_TRUE(codeStartsWith("CC1=RGB("));
}

TEST_F(ScrollBarTest, EveryOtherMoveOfAColourSliderIsOneChange) {
    struct Move {
        const char* name;
        std::function<void(QScrollBar*)> act;
        int value;
    };
    // The moves run in this order on one slider and their values add up: the arrow takes 0 to 1,
    // the track adds a page of 16 to make 17, and the key adds 1 to make 18. Reordering them would
    // change the expected values.
    const Move moves[] = {
        {"arrow",
         [&](QScrollBar* b) {
             QTest::mouseClick(b, Qt::LeftButton, {},
                               part(b, QStyle::SC_ScrollBarAddLine).center());
         },
         1},
        {"track",
         [&](QScrollBar* b) {
             QTest::mouseClick(b, Qt::LeftButton, {},
                               part(b, QStyle::SC_ScrollBarAddPage).center());
         },
         17},
        {"key",
         [&](QScrollBar* b) {
             b->setFocus(Qt::TabFocusReason);
             QTest::keyClick(b, Qt::Key_Right);
         },
         18},
    };
    ScrollBarWidget* green = bar("scColor(1)");
    QSignalSpy scrolls(green, &ScrollBarWidget::scrolled);
    QSignalSpy changes(green, &ScrollBarWidget::changed);
    int expectedChanges = 0;
    for (const Move& move : moves) {
        SCOPED_TRACE(move.name);
        move.act(green);
        ++expectedChanges;
        // The spies are not cleared between moves, so the expected total grows by one each time,
        // while the Scroll count must stay at zero throughout.
        EXPECT_EQ(changes.count(), expectedChanges);
        EXPECT_EQ(scrolls.count(), 0);
        EXPECT_EQ(model.scColor[1].Value.get(), move.value);
        EXPECT_EQ(label("lbRGB(4)")->caption(), QString::number(move.value));
        // Red and blue are never touched, so after the track click, for example, the preview is
        // RGB(0,17,0).
        EXPECT_EQ(model.Label2[0].BackColor.get(), Colour::fromRgb(0, move.value, 0));
    }
}

TEST_F(ScrollBarTest, DepthSliderShowsTheDepthAndLeavesTheSwatches) {
    ScrollBarWidget* depth = bar("H1");
    depth->setFocus(Qt::TabFocusReason);
    for (int step = 0; step < 37; ++step) {
        QTest::keyClick(depth, Qt::Key_Right);
    }
    EXPECT_EQ(model.H1.Value.get(), 37);
    EXPECT_EQ(model.ShadeDepth, 37);
    EXPECT_EQ(label("Label5")->caption(), "37");
    EXPECT_EQ(model.Label2[20].BackColor.get(), colour::kWhite) << "nothing regenerated";
    // A regeneration would have replaced this text with code lines, as the drag test shows, so
    // finding it intact is a second sign, beside the white swatch, that none ran.
    EXPECT_EQ(model.T_CODE.Text, u"颜色处理结果");
}

}  // namespace
}  // namespace window
