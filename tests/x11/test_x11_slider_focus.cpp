// The focus on the three colour sliders and the depth slider, reached with
// the real Tab key (xdotool) on a real X server with a window manager, and
// read back from the screen: a slider with the focus shows it, and keeps
// its size and its place. Run under tests/x11/run_on_xvfb.sh --wm.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QScreen>
#include <QTest>

#include "tests/support/other_programs.h"
#include "tests/support/qt_support.h"
#include "view/form4_window.h"

namespace window {
namespace {

using testing_support::kX11WaitMs;

// What the X server shows of a widget, read from the screen itself.
QImage onScreen(const QWidget* widget) {
    const QPoint at = widget->mapToGlobal(QPoint(0, 0));
    return widget->screen()
        ->grabWindow(0, at.x(), at.y(), widget->width(), widget->height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// The screen's picture of a widget once it has stopped changing.
QImage settled(const QWidget* widget) {
    QImage last = onScreen(widget);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            QTest::qWait(50);
            const QImage now = onScreen(widget);
            const bool same = now == last;
            last = now;
            return same;
        },
        kX11WaitMs));
    return last;
}

TEST(X11SliderFocus, EachSliderShowsTheFocusThatTabBringsItAndKeepsItsPlace) {
    Form4Window form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    // Each slider after the control before it in the window's Tab order.
    const std::pair<const char*, const char*> steps[] = {
        {"Text1(1)", "scColor(0)"},
        {"scColor(0)", "scColor(1)"},
        {"scColor(1)", "scColor(2)"},
        {"Command4", "H1"},
    };
    for (const auto& [before, slider] : steps) {
        SCOPED_TRACE(slider);
        QWidget* bar = form.findChild<QWidget*>(QLatin1String(slider));
        form.findChild<QWidget*>(QLatin1String(before))->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !bar->hasFocus(); }, kX11WaitMs));
        const QRect place = bar->geometry();
        const QImage without = settled(bar);

        testing_support::xdotool({QStringLiteral("key"), QStringLiteral("Tab")});
        ASSERT_TRUE(QTest::qWaitFor([&] { return bar->hasFocus(); }, kX11WaitMs));
        EXPECT_TRUE(QTest::qWaitFor([&] { return onScreen(bar) != without; }, 2000))
            << "the screen shows no focus on the slider";
        EXPECT_EQ(bar->geometry(), place);
    }
}

}  // namespace
}  // namespace window
