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
#include <QCursor>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>
#include <QWindow>
#include <optional>
#include <set>

#include "platform/chinese_texts.h"
#include "tests/support/qt_support.h"
#include "view/form4_window.h"

namespace window {
namespace {

constexpr int kWaitMs = 10000;

// Real input on the X server that carries it: the program's own on X11,
// the one that shows weston where the program runs on weston.
void xdotool(const QStringList& arguments) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (environment.contains(QStringLiteral("WESTON_ON_DISPLAY"))) {
        environment.insert(QStringLiteral("DISPLAY"),
                           environment.value(QStringLiteral("WESTON_ON_DISPLAY")));
    }
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral("xdotool"), arguments);
    ASSERT_TRUE(process.waitForFinished(kWaitMs));
    ASSERT_EQ(process.exitCode(), 0) << arguments.join(' ').toStdString();
}

// Where the pointer last was over a window, in its own coordinates.
class PointerSeen : public QObject {
  public:
    explicit PointerSeen(QWindow* window) : window_(window) { window_->installEventFilter(this); }
    ~PointerSeen() override { window_->removeEventFilter(this); }
    std::optional<QPoint> at;

  protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        if (event->type() == QEvent::MouseMove || event->type() == QEvent::Enter) {
            at = static_cast<QSinglePointEvent*>(event)->position().toPoint();
        }
        return false;
    }

  private:
    QWindow* window_;
};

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
        ASSERT_NO_FATAL_FAILURE(findWindowOnTheDisplay());
    }

    // Where the window's client area lies on the X server that carries the
    // input: on X11 where the window system says it is; on weston, which
    // tells no client where its window is, from the point the window sees
    // the pointer at when it lies in the middle of the compositor's window,
    // which every window that weston opens on it covers.
    void findWindowOnTheDisplay() {
        QPoint probe = form.mapToGlobal(form.rect().center());
        if (qEnvironmentVariableIsSet("WESTON_ON_DISPLAY")) {
            const QStringList size = qEnvironmentVariable("WESTON_SIZE").split(u'x');
            ASSERT_EQ(size.size(), 2) << "run on tests/wayland/run_on_weston.sh --x11";
            const QPoint corner(size[0].toInt(), size[1].toInt());
            probe = corner / 2;
            // weston follows the pointer from when it enters its window.
            xdotool({QStringLiteral("mousemove"), QString::number(corner.x() + 10),
                     QString::number(corner.y() + 10)});
        }
        PointerSeen seen(form.windowHandle());
        // From beside the point onto it, so that the window sees a move.
        xdotool({QStringLiteral("mousemove"), QString::number(probe.x() - 3),
                 QString::number(probe.y() - 3)});
        xdotool(
            {QStringLiteral("mousemove"), QString::number(probe.x()), QString::number(probe.y())});
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return seen.at.has_value() && form.rect().contains(*seen.at); }, kWaitMs));
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                const QPoint before = *seen.at;
                QTest::qWait(100);
                return *seen.at == before;
            },
            kWaitMs));
        origin = probe - *seen.at;
    }

    void rightClick(QWidget* widget, QPoint at) {
        const QPoint onDisplay = origin + widget->mapTo(&form, at);
        xdotool({QStringLiteral("mousemove"), QString::number(onDisplay.x()),
                 QString::number(onDisplay.y()), QStringLiteral("click"), QStringLiteral("3")});
    }

    const window::ChineseTexts texts;
    Form4Window form;
    QPoint origin;
};

TEST_F(BoxMenusTest, TheFirstRightClickIntoABoxOffersWhatItsSelectionAllows) {
    for (const BoxCase& box : kBoxes) {
        SCOPED_TRACE(box.name);
        // The focus elsewhere, so that the right click is what brings it.
        form.findChild<QWidget*>(QStringLiteral("Command1"))->setFocus(Qt::TabFocusReason);
        QWidget* edit = form.findChild<QWidget*>(QLatin1String(box.name));
        ASSERT_FALSE(edit->hasFocus());
        rightClick(edit, edit->rect().center());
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
