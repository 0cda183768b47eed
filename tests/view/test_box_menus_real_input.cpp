// The boxes' context menus opened by one real right click into a box that
// does not have the focus yet, as a user opens them: the menu shows the box
// as the focus left it, its whole text selected where the box selects it on
// entry, so that "剪切", "复制" and "删除" are offered at once. Real X input
// through xdotool, on an X server (tests/x11/run_on_xvfb.sh, xcb) or on
// weston's X11 backend (tests/wayland/run_on_weston.sh --x11, Wayland),
// whose window on the X server of WESTON_ON_DISPLAY shows the compositor.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <memory>
#include <set>

#include "platform/chinese_texts.h"
#include "tests/support/qt_support.h"
#include "tests/support/real_input.h"
#include "view/form4_window.h"

namespace window {
namespace {

constexpr int kWaitMs = testing_support::RealInput::kWaitMs;

struct BoxCase {
    const char* name;
    bool selectsOnEntry;  // the prefix boxes have no focus handling
};

const BoxCase kBoxes[] = {
    {"Text1(0)", true}, {"Text1(1)", true}, {"Text2", false}, {"Text3", false},
    {"T_CODE", true},   {"Text4", true},    {"Text5", true},  {"Text6", true},
};

// A box's standard entries that act on its selection, by their Chinese
// captions less their underlined letter and keys.
const QStringList kOnSelection = {QStringLiteral("剪切"), QStringLiteral("复制"),
                                  QStringLiteral("删除")};

QString caption(const QAction* action) {
    QString text = action->text();
    text.truncate(text.indexOf(u'\t') < 0 ? text.size() : text.indexOf(u'\t'));
    text.truncate(text.indexOf(u'(') < 0 ? text.size() : text.indexOf(u'('));
    return text;
}

struct BoxMenusTest : ::testing::Test {
    void SetUp() override {
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        // Every box has a text: the inspector's from a pressed cell.
        form.model().Label1[7].BackColor.set(colour::Colour::fromRgb(0x46, 0x82, 0xB4));
        form.refresh();
        QTest::mouseClick(form.findChild<QWidget*>(QStringLiteral("Label1(7)")), Qt::LeftButton);
        ASSERT_FALSE(form.model().Text4.Text.empty());
        input = std::make_unique<testing_support::RealInput>(form);
        ASSERT_TRUE(input->found()) << "the window never saw the pointer";
    }

    const window::ChineseTexts texts;
    Form4Window form;
    std::unique_ptr<testing_support::RealInput> input;
};

TEST_F(BoxMenusTest, TheFirstRightClickIntoABoxOffersWhatItsSelectionAllows) {
    for (const BoxCase& box : kBoxes) {
        SCOPED_TRACE(box.name);
        // The focus elsewhere, so that the right click is what brings it.
        form.findChild<QWidget*>(QStringLiteral("Command1"))->setFocus(Qt::TabFocusReason);
        QWidget* edit = form.findChild<QWidget*>(QLatin1String(box.name));
        ASSERT_FALSE(edit->hasFocus());
        input->click(edit, edit->rect().center(), 3);
        QMenu* menu = nullptr;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                return menu != nullptr && menu->isVisible();
            },
            kWaitMs));
        EXPECT_TRUE(edit->hasFocus());
        std::set<QString> enabled;
        std::set<QString> offered;
        for (const QAction* action : menu->actions()) {
            if (kOnSelection.contains(caption(action))) {
                offered.insert(caption(action));
                if (action->isEnabled()) {
                    enabled.insert(caption(action));
                }
            }
        }
        EXPECT_EQ(offered.size(), 3u);
        const std::set<QString> expected =
            box.selectsOnEntry ? std::set<QString>(kOnSelection.begin(), kOnSelection.end())
                               : std::set<QString>();
        EXPECT_EQ(enabled, expected);
        menu->close();
        ASSERT_TRUE(
            QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; }, kWaitMs));
    }
}

}  // namespace
}  // namespace window
