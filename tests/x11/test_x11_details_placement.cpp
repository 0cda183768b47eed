// Where the details window opens on a real X server with openbox, which
// opens the main window in the middle of the screen: Ctrl+I typed with real
// X input (xdotool), and both frames read back as the window manager made
// them. Run under tests/x11/run_on_xvfb.sh --wm --screen WxHxD; with
// SHADES_BESIDE_AT_NATURAL_SIZE=1 the screen has room for the details
// window at its natural size beside the main window.
#include <gtest/gtest.h>

#include <QScreen>
#include <QTest>
#include <cstdio>
#include <string>

#include "tests/support/other_programs.h"
#include "tests/support/qt_support.h"
#include "view/beside_placement.h"
#include "view/details_window.h"
#include "view/form4_window.h"

namespace window {
namespace {

using testing_support::kX11WaitMs;

QString describe(const QRect& rect) {
    return QStringLiteral("%1,%2 %3x%4")
        .arg(rect.x())
        .arg(rect.y())
        .arg(rect.width())
        .arg(rect.height());
}

// Whether the window manager has framed a shown window: its frame then
// reaches beyond its client area.
bool framed(const QWidget& widget) {
    return widget.isVisible() && widget.frameGeometry() != widget.geometry();
}

TEST(X11DetailsPlacement, OpensBesideTheMainWindowWithinTheScreen) {
    Form4Window form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    ASSERT_TRUE(QTest::qWaitFor([&] { return framed(form); }, kX11WaitMs));
    const QRect main = form.frameGeometry();

    // A ramp cell pressed first, so that the window shows all four pairs.
    QWidget* cell = form.findChild<QWidget*>(QStringLiteral("Label1(20)"));
    const QPoint inWindow = cell->mapTo(&form, cell->rect().center());
    testing_support::xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"),
                              QString::number(form.winId()), QString::number(inWindow.x()),
                              QString::number(inWindow.y()), QStringLiteral("click"),
                              QStringLiteral("1")});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form.model().Text4.Text.empty(); }, kX11WaitMs));
    testing_support::xdotool({QStringLiteral("key"), QStringLiteral("ctrl+i")});
    DetailsWindow* details = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            details = form.findChild<DetailsWindow*>(QStringLiteral("details"));
            return details != nullptr && framed(*details);
        },
        kX11WaitMs));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(details));
    const QRect available = form.screen()->availableGeometry();
    const QRect opened = details->frameGeometry();
    const std::string frames = QStringLiteral("screen %1, main %2, details %3")
                                   .arg(describe(available), describe(main), describe(opened))
                                   .toStdString();
    std::printf("%s\n", frames.c_str());
    SCOPED_TRACE(frames);

    EXPECT_EQ(form.frameGeometry(), main) << "the main window stays where it was";
    EXPECT_TRUE(available.contains(opened));
    // Its frame is the one the placement chose for its natural size in the
    // frame that the window manager gave it.
    const QSize frame = opened.size() - details->size();
    EXPECT_EQ(opened, besideRect(available, main, details->sizeHint() + frame));
    if (qEnvironmentVariableIntValue("SHADES_BESIDE_AT_NATURAL_SIZE") == 1) {
        EXPECT_FALSE(opened.intersects(main));
        EXPECT_EQ(details->size(), details->sizeHint());
    }
}

}  // namespace
}  // namespace window
