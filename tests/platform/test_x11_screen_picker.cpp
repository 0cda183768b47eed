// The pick from the screen on a real X server, with real input through
// XTest (xdotool) and another client painting the screen beside the window.
// Run by tests/x11/run_on_xvfb.sh; the paths of the program and of the other
// client come from the build.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMap>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>

#include "colour/text_forms.h"
#include "platform/x11_screen_picker.h"
#include "tests/support/handled_window.h"
#include "tests/support/qt_support.h"
#include "view/form4_window.h"
#include "view/label_widget.h"

namespace window {
namespace {

using colour::Colour;

// The other client's patch of colour, away from where the window opens.
constexpr Colour kPatchColour = Colour::fromRgb(0x12, 0x34, 0x56);
const QRect kPatch(1100, 850, 120, 120);

void xdotool(const QStringList& arguments) {
    ASSERT_EQ(QProcess::execute(QStringLiteral("xdotool"), arguments), 0)
        << arguments.join(QLatin1Char(' ')).toStdString();
}

// Whether another client can take the pointer and the keyboard now.
bool grabsAreFree() {
    QProcess probe;
    probe.start(QStringLiteral(SHADES_X11_CLIENT), {QStringLiteral("grab")});
    EXPECT_TRUE(probe.waitForFinished(10000));
    return probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 0;
}

// The program's window beside another client's patch of colour.
struct PaintedScreen : ::testing::Test {
    static void SetUpTestSuite() {
        patch_ = new QProcess;
        patch_->start(QStringLiteral(SHADES_X11_CLIENT),
                      {QStringLiteral("paint"), QStringLiteral("123456"),
                       QString::number(kPatch.x()), QString::number(kPatch.y()),
                       QString::number(kPatch.width()), QString::number(kPatch.height())});
        ASSERT_TRUE(patch_->waitForReadyRead(10000));
        ASSERT_EQ(patch_->readLine().trimmed(), "shown");
    }
    static void TearDownTestSuite() {
        patch_->kill();
        patch_->waitForFinished();
        delete patch_;
    }

    void SetUp() override {
        QGuiApplication::clipboard()->setText(QStringLiteral("copied before"));
        form_.show();
        form_.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form_));
    }

    template <typename Widget = QWidget>
    Widget* control(const char* name) {
        return testing_support::findControl<Widget>(form_, QLatin1String(name));
    }

    static bool pickOpen() { return QWidget::mouseGrabber() != nullptr; }

    // Starts a pick with the shortcut, as the user types it, and waits until
    // the picker holds the pointer and the keyboard.
    void startWithShortcut() {
        xdotool({QStringLiteral("key"), QStringLiteral("--clearmodifiers"),
                 QStringLiteral("ctrl+shift+c")});
        ASSERT_TRUE(QTest::qWaitFor([] { return pickOpen(); }, 5000));
        EXPECT_FALSE(grabsAreFree()) << "the picker holds the pointer and the keyboard";
    }

    static void clickAt(QPoint global, int button) {
        xdotool({QStringLiteral("mousemove"), QString::number(global.x()),
                 QString::number(global.y()), QStringLiteral("click"), QString::number(button)});
    }

    QPoint centreOf(const char* name) {
        QWidget* widget = control(name);
        return widget->mapToGlobal(widget->rect().center());
    }

    // What the window shows after a pick of `picked` into colour 1: the
    // inspector, the input box and the ramp of the palette generated from
    // it, the same as pressing and double-clicking a cell of that colour.
    void expectPickedIntoColourOne(Colour picked) {
        const WindowModel& model = form_.model();
        EXPECT_EQ(model.PickCount, 1);
        EXPECT_EQ(model.Color1, picked);
        EXPECT_EQ(control<QLineEdit>("Text1(0)")->text(),
                  QString::fromStdU16String(colour::callForm(picked)));
        EXPECT_EQ(control<LabelWidget>("Label4")->shown().BackColor.get(), picked);
        EXPECT_EQ(control<QPlainTextEdit>("Text4")->toPlainText(), QString::number(picked.value()));
        EXPECT_EQ(control<QLineEdit>("Text5")->text(),
                  QString::fromStdU16String(colour::callForm(picked)));
        EXPECT_EQ(control<QLineEdit>("Text6")->text(),
                  QString::fromStdU16String(colour::htmlForm(picked)));

        testing_support::HandledWindow byCell;
        byCell.model.Label1[0].BackColor.set(picked);
        byCell.form.cellMouseDown(CellArray::Label1, 0);
        byCell.form.cellDblClick(CellArray::Label1, 0);
        EXPECT_TRUE(model.Label1 == byCell.model.Label1);
        EXPECT_TRUE(model.Label3 == byCell.model.Label3);
        EXPECT_EQ(model.T_CODE.Text, byCell.model.T_CODE.Text);
        for (int i : {0, 31, 59}) {
            const std::string name = "Label1(" + std::to_string(i) + ")";
            EXPECT_EQ(control<LabelWidget>(name.c_str())->shown(), model.Label1[i]) << name;
        }
    }

    void expectNothingChanged() {
        const WindowModel untouched;
        EXPECT_TRUE(form_.model() == untouched);
        EXPECT_EQ(control<QLineEdit>("Text1(0)")->text(), QStringLiteral("颜色1"));
        EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("copied before"));
    }

    Form4Window form_;
    static QProcess* patch_;
};

QProcess* PaintedScreen::patch_ = nullptr;

// Where the focus is when the user types the shortcut: the box must not keep
// it for itself.
struct FocusCase {
    const char* name;
    const char* focus;  // a control, or nothing for the window's own
};

class PickWithFocus : public PaintedScreen, public ::testing::WithParamInterface<FocusCase> {};

TEST_P(PickWithFocus, ALeftClickOnAnotherClientPicksItsColour) {
    if (GetParam().focus != nullptr) {
        control(GetParam().focus)->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return control(GetParam().focus)->hasFocus(); }));
    }
    startWithShortcut();
    clickAt(kPatch.center(), 1);
    ASSERT_TRUE(QTest::qWaitFor([] { return !pickOpen(); }, 5000));
    EXPECT_TRUE(grabsAreFree());

    expectPickedIntoColourOne(kPatchColour);
}

INSTANTIATE_TEST_SUITE_P(X11, PickWithFocus,
                         ::testing::Values(FocusCase{"OnTheWindow", nullptr},
                                           FocusCase{"InALineBox", "Text1(1)"},
                                           FocusCase{"InTheCodeBox", "T_CODE"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PaintedScreen, PixelsOfTheProgramsOwnWindowArePickedToo) {
    const Colour shown = Colour::fromRgb(200, 40, 90);
    form_.model().Label1[14].BackColor.set(shown);
    form_.refresh();
    QTest::qWait(100);
    startWithShortcut();
    clickAt(centreOf("Label1(14)"), 1);
    ASSERT_TRUE(QTest::qWaitFor([] { return !pickOpen(); }, 5000));
    EXPECT_TRUE(grabsAreFree());
    EXPECT_EQ(form_.model().PickCount, 1);
    EXPECT_EQ(control<QLineEdit>("Text1(0)")->text(), QStringLiteral("RGB(200,40,90)"));
}

// How many pixels of the screen show the patch's colour outside the patch.
int patchColourElsewhere() {
    const QImage screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    int count = 0;
    for (int y = 0; y < screen.height(); ++y) {
        for (int x = 0; x < screen.width(); ++x) {
            const QRgb pixel = screen.pixel(x, y) & RGB_MASK;
            count += !kPatch.contains(x, y) && pixel == 0x123456 ? 1 : 0;
        }
    }
    return count;
}

TEST_F(PaintedScreen, TheMagnifierShowsThePixelsAroundThePointerEnlarged) {
    ASSERT_EQ(patchColourElsewhere(), 0);
    startWithShortcut();
    xdotool({QStringLiteral("mousemove"), QString::number(kPatch.center().x()),
             QString::number(kPatch.center().y())});
    // Eleven by eleven of the patch's pixels, ten times as large, beside it.
    EXPECT_TRUE(QTest::qWaitFor([] { return patchColourElsewhere() > 80 * 80; }, 5000))
        << patchColourElsewhere();
    xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
    ASSERT_TRUE(QTest::qWaitFor([] { return !pickOpen(); }, 5000));
    EXPECT_TRUE(QTest::qWaitFor([] { return patchColourElsewhere() == 0; }, 5000));
}

// The ways of leaving a pick without a colour.
struct CancelCase {
    const char* name;
    std::function<void(PaintedScreen&)> cancel;
};

class CancelledPick : public PaintedScreen, public ::testing::WithParamInterface<CancelCase> {};

// Whether a window of the frozen screen still holds its native window, and
// with it a buffer the size of the desktop.
bool anOverlayKeepsItsWindow() {
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::any_of(windows.begin(), windows.end(), [](const QWidget* window) {
        return window->objectName() == X11ScreenPicker::kOverlayName &&
               window->testAttribute(Qt::WA_WState_Created);
    });
}

TEST_P(CancelledPick, ChangesNothingAndFreesTheGrabsAndTheScreensBuffer) {
    startWithShortcut();
    EXPECT_TRUE(anOverlayKeepsItsWindow());
    GetParam().cancel(*this);
    ASSERT_TRUE(QTest::qWaitFor([] { return !pickOpen(); }, 5000));
    EXPECT_TRUE(grabsAreFree());
    EXPECT_TRUE(QTest::qWaitFor([] { return !anOverlayKeepsItsWindow(); }, 5000));
    QTest::qWait(100);
    expectNothingChanged();
}

INSTANTIATE_TEST_SUITE_P(
    X11, CancelledPick,
    ::testing::Values(CancelCase{"Escape",
                                 [](PaintedScreen&) {
                                     xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
                                 }},
                      CancelCase{
                          "RightClick",
                          [](PaintedScreen&) { PaintedScreen::clickAt(kPatch.center(), 3); }},
                      CancelCase{"WindowClosing", [](PaintedScreen& test) { test.form_.close(); }},
                      // The release of a button held while the window closes
                      // reaches a pick that has already ended.
                      CancelCase{"WindowClosingWhileAButtonIsHeld",
                                 [](PaintedScreen& test) {
                                     xdotool({QStringLiteral("mousedown"), QStringLiteral("3")});
                                     QTest::qWait(100);
                                     QWidget* overlay = nullptr;
                                     for (QWidget* window : QApplication::topLevelWidgets()) {
                                         if (window->objectName() ==
                                             X11ScreenPicker::kOverlayName) {
                                             overlay = window;
                                         }
                                     }
                                     ASSERT_NE(overlay, nullptr);
                                     test.form_.close();
                                     QTest::mouseRelease(overlay, Qt::RightButton);
                                     xdotool({QStringLiteral("mouseup"), QStringLiteral("3")});
                                 }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PaintedScreen, APickThatCannotHaveThePointerEndsWithNothing) {
    QProcess holder;  // as another program's open menu would
    holder.start(QStringLiteral(SHADES_X11_CLIENT), {QStringLiteral("hold")});
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return holder.readAllStandardOutput().contains("held"); }, 10000));
    form_.pickFromScreen();
    QTest::qWait(300);
    EXPECT_FALSE(pickOpen());
    const QWidget* overlay = nullptr;
    for (const QWidget* window : QApplication::topLevelWidgets()) {
        overlay = window != &form_ && window->isVisible() ? window : overlay;
    }
    EXPECT_EQ(overlay, nullptr) << "nothing of the pick stays on the screen";
    expectNothingChanged();
    holder.kill();
    holder.waitForFinished();

    // Once the pointer is free, the next pick works.
    startWithShortcut();
    clickAt(kPatch.center(), 1);
    ASSERT_TRUE(QTest::qWaitFor([] { return !pickOpen(); }, 5000));
    EXPECT_EQ(form_.model().Color1, kPatchColour);
}

// A click that reached the window before the frozen screen covered it
// opened a modal box (Command4's two): the pick gives way to the box rather
// than hold the pointer and the keyboard that the box cannot have, and the
// user's Escape closes each box.
TEST_F(PaintedScreen, AModalBoxThatOpensBeforeThePickHasTheInputEndsThePick) {
    int closedByEscape = 0;
    bool pickHeldTheInput = false;
    QTimer closer;
    closer.setInterval(100);
    QObject::connect(&closer, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isActiveWindow()) {
            return;
        }
        closer.stop();
        // The frozen screen has been exposed by now, where it would take its
        // grabs.
        QTest::qWait(300);
        pickHeldTheInput = pickHeldTheInput || pickOpen() || !grabsAreFree();
        xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
        if (QTest::qWaitFor([box] { return !box->isVisible(); }, 3000)) {
            ++closedByEscape;
        } else {
            box->reject();
        }
        closer.start();
    });
    closer.start();
    form_.pickFromScreen();
    QTest::mouseClick(control<QPushButton>("Command4"), Qt::LeftButton);
    closer.stop();
    EXPECT_FALSE(pickHeldTheInput);
    EXPECT_EQ(closedByEscape, 2);
    EXPECT_FALSE(pickOpen());
    EXPECT_TRUE(grabsAreFree());
    EXPECT_EQ(form_.model().PickCount, 0);
}

// On X11 under a Wayland session the X server sees none of the Wayland
// windows and reads them as black: the desktop's picker is asked instead,
// which here, on the test's private session bus, is not there.
TEST(WaylandSession, LeavesThePickToTheDesktop) {
    qputenv("WAYLAND_DISPLAY", "wayland-test");
    Form4Window form;
    qunsetenv("WAYLAND_DISPLAY");
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    testing_support::MessageBoxCloser user;
    form.pickFromScreen();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !user.seen.empty(); }, 5000));
    EXPECT_EQ(user.seen[0].text, QStringLiteral("这个桌面没有提供屏幕取色器。"));
    EXPECT_FALSE(PaintedScreen::pickOpen());
}

// The window that --pick opens is drawn whole before the pick takes the
// screen: the depth readout, whose caption comes a frame after the window's
// first, shows in the frozen screen as in the window after the pick. With
// SHADES_LAUNCH_SCALE the program runs at that density (on a screen large
// enough for the window to leave the bottom right corner free).
TEST(CommandLine, PickOpensTheWindowDrawnWholeAndStartsAPick) {
    const int scale = std::max(1, qEnvironmentVariableIntValue("SHADES_LAUNCH_SCALE"));
    QScreen* screen = QGuiApplication::primaryScreen();
    // The magnifier beside the pointer, in the corner far from where the
    // window opens.
    const QPoint corner = screen->geometry().bottomRight() - QPoint(10, 14);
    xdotool(
        {QStringLiteral("mousemove"), QString::number(corner.x()), QString::number(corner.y())});
    const QRect nearPointer(corner - QPoint(200, 200), QSize(200, 200));
    const auto grab = [screen](const QRect& area) {
        return screen->grabWindow(0, area.x(), area.y(), area.width(), area.height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    };
    const QImage beforePick = grab(nearPointer);
    QProcess shades;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::number(scale));
    shades.setProcessEnvironment(environment);
    shades.start(QStringLiteral(SHADES_PROGRAM), {QStringLiteral("--pick")});
    ASSERT_TRUE(shades.waitForStarted());
    ASSERT_TRUE(QTest::qWaitFor([] { return !grabsAreFree(); }, 10000));

    // The program's window, by its title, beside the frozen screen of its own.
    const auto output = [](const QStringList& arguments) {
        QProcess xdotoolRun;
        xdotoolRun.start(QStringLiteral("xdotool"), arguments);
        EXPECT_TRUE(xdotoolRun.waitForFinished(10000));
        return xdotoolRun.readAllStandardOutput();
    };
    const QByteArray window =
        output({QStringLiteral("search"), QStringLiteral("--all"), QStringLiteral("--onlyvisible"),
                QStringLiteral("--pid"), QString::number(shades.processId()),
                QStringLiteral("--name"), QStringLiteral("^Form1$")})
            .trimmed();
    QMap<QString, int> geometry;
    const QByteArray shell = output({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"),
                                     QString::fromLatin1(window)});
    for (const QByteArray& line : shell.split('\n')) {
        const QList<QByteArray> pair = line.split('=');
        if (pair.size() == 2) {
            geometry[QString::fromLatin1(pair[0])] = pair[1].toInt();
        }
    }
    ASSERT_TRUE(geometry.contains(QStringLiteral("X"))) << "no window of the program's";
    // Label5, in the window's client area, at its designed place.
    const QRect label5(QPoint(geometry[QStringLiteral("X")], geometry[QStringLiteral("Y")]) +
                           QPoint(36, 360) * scale,
                       QSize(73, 17) * scale);
    const auto shot = [&] { return grab(label5); };
    // The frozen screen is on the screen once the magnifier is, which the
    // same frame draws over it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return grab(nearPointer) != beforePick; }, 5000))
        << "no magnifier beside the pointer";
    const QImage frozen = shot();

    xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
    EXPECT_TRUE(QTest::qWaitFor(grabsAreFree, 5000));
    EXPECT_EQ(shades.state(), QProcess::Running) << "the window stays open after the pick";
    // The window shows again once the frozen screen has gone and the window
    // has drawn what it uncovered: two pictures alike in a row.
    QImage live = shot();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            QTest::qWait(50);
            const QImage now = shot();
            const bool settled = now == live;
            live = now;
            return settled;
        },
        5000));
    // The caption, "1" in black, on the window's light grey.
    bool dark = false;
    for (int y = 0; y < live.height(); ++y) {
        for (int x = 0; x < live.width(); ++x) {
            dark = dark || live.pixelColor(x, y).lightness() < 96;
        }
    }
    EXPECT_TRUE(dark) << "the window shows no depth readout";
    EXPECT_EQ(frozen, live) << "the frozen screen did not hold the depth readout's caption";
    shades.terminate();
    EXPECT_TRUE(shades.waitForFinished(10000));
}

}  // namespace
}  // namespace window
