// The pick through the desktop portal, against a stand-in for the desktop's
// picker (portal_standin.py) on a private session bus of the test's own,
// speaking the portal's protocol. The window runs on a platform where the
// program cannot read the screen itself, so the portal picks: offscreen, and
// Wayland on weston.
#include <gtest/gtest.h>

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTest>
#include <memory>

#include "colour/text_forms.h"
#include "tests/support/qt_support.h"
#include "view/form4_window.h"
#include "view/label_widget.h"

namespace window {
namespace {

using colour::Colour;

const QString kPortal = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kNoPicker = QStringLiteral("这个桌面没有提供屏幕取色器。");
const QString kPickerGone =
    QStringLiteral("桌面的屏幕取色器在取色时退出了，颜色没有改变。请再取一次。");

// The desktop's picker, answering as told (see portal_standin.py).
class StandIn {
  public:
    explicit StandIn(const QStringList& answer) {
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start(QStringLiteral(SHADES_PYTHON3),
                       QStringList{QStringLiteral(SHADES_PORTAL_STANDIN)} + answer);
        EXPECT_TRUE(nextLine().startsWith("ready"));
    }
    ~StandIn() { kill(); }

    // Dies as a crashed portal does, without a word on the bus.
    void kill() {
        process_.kill();
        process_.waitForFinished();
    }

    // The next thing the stand-in saw, waiting for it while the event loop
    // runs.
    QByteArray nextLine(int timeout = 10000) {
        if (!QTest::qWaitFor([this] { return process_.canReadLine(); }, timeout)) {
            return "(nothing)";
        }
        return process_.readLine().trimmed();
    }
    // What it saw up to now.
    QList<QByteArray> linesSoFar() {
        QList<QByteArray> lines;
        while (process_.canReadLine()) {
            lines.append(process_.readLine().trimmed());
        }
        return lines;
    }

  private:
    QProcess process_;
};

struct PortalPickTest : ::testing::Test {
    void SetUp() override {
        ASSERT_TRUE(QDBusConnection::sessionBus().isConnected()) << "run on a private bus";
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }

    template <typename Widget = QWidget>
    Widget* control(const char* name) {
        return testing_support::findControl<Widget>(*form, QLatin1String(name));
    }

    // Starts a pick as the user does. Weston's headless backend has no
    // keyboard, so that no window there holds the keyboard focus that a
    // shortcut needs; there the pick starts from the window's action.
    void pressShortcut() {
        if (QGuiApplication::platformName() == QLatin1String("wayland")) {
            form->findChild<QAction*>(kPickActionName)->trigger();
            return;
        }
        QTest::keyClick(form->windowHandle(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    }

    // After a picker that went and the one box that said so: the next pick,
    // started back in the window once the box has gone, as the user starts
    // it, reaches the picker that took the name over, which picks red.
    void expectTheNextPickIsRedFrom(StandIn& successor,
                                    const testing_support::MessageBoxCloser& user) {
        form->activateWindow();
        pressShortcut();
        EXPECT_TRUE(successor.nextLine().startsWith("PickColor"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return form->model().PickCount == 1; }, 5000));
        EXPECT_EQ(form->model().Color1, Colour::fromRgb(255, 0, 0));
        EXPECT_EQ(user.seen.size(), 1u);
    }

    std::unique_ptr<Form4Window> form = std::make_unique<Form4Window>();
};

// What the stand-in answers, and what the window shows afterwards: the
// picked colour, or nothing changed.
struct AnswerCase {
    const char* name;
    QStringList answer;
    std::optional<Colour> picked;
};

void PrintTo(const AnswerCase& c, std::ostream* out) {
    *out << c.name;
}

class PortalAnswers : public PortalPickTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(PortalAnswers, AreTakenFromTheRequestsResponse) {
    const AnswerCase& c = GetParam();
    StandIn desktop(c.answer);
    testing_support::MessageBoxCloser user;
    pressShortcut();
    // While the first pick is open, a second press is refused. An answer
    // that leaves before the reply may have ended the pick already (the
    // simulated key's delivery runs the event loop), and a second press
    // would then rightly start another pick.
    const bool answersAtOnce = c.answer.contains(QStringLiteral("--before-reply"));
    if (!answersAtOnce) {
        pressShortcut();
    }
    const QByteArray call = desktop.nextLine();
    EXPECT_TRUE(
        call.startsWith("PickColor parent='' path=/org/freedesktop/portal/desktop/request/"))
        << call.toStdString();

    const WindowModel& model = form->model();
    if (c.picked) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return model.PickCount == 1; }, 5000));
        const QString callForm = QString::fromStdU16String(colour::callForm(*c.picked));
        EXPECT_EQ(model.Color1, *c.picked);
        EXPECT_EQ(control<QLineEdit>("Text1(0)")->text(), callForm);
        EXPECT_EQ(control<LabelWidget>("Label4")->shown().BackColor.get(), *c.picked);
        EXPECT_EQ(control<QPlainTextEdit>("Text4")->toPlainText(),
                  QString::number(c.picked->value()));
        EXPECT_EQ(control<QLineEdit>("Text5")->text(), callForm);
        EXPECT_EQ(control<QLineEdit>("Text6")->text(),
                  QString::fromStdU16String(colour::htmlForm(*c.picked)));
        EXPECT_EQ(control<LabelWidget>("Label2(0)")->shown().BackColor.get(), *c.picked);
    } else {
        QTest::qWait(300);  // the stand-in answers within 100 ms
        EXPECT_TRUE(model == WindowModel{});
    }
    EXPECT_TRUE(user.seen.empty());
    EXPECT_TRUE(desktop.linesSoFar().isEmpty()) << "one call for the two presses";

    // The pick has ended, so the next one is the desktop's again.
    pressShortcut();
    EXPECT_TRUE(desktop.nextLine().startsWith("PickColor"));
}

// 0.07, 0.204 and 0.338 of 255 are 17.85, 52.02 and 86.19.
const AnswerCase kAnswers[] = {
    {"Colour", {"colour", "0.07", "0.204", "0.338"}, Colour::fromRgb(18, 52, 86)},
    {"ColourBeforeTheReply",
     {"colour", "0.07", "0.204", "0.338", "--before-reply"},
     Colour::fromRgb(18, 52, 86)},
    {"BlackAndWhiteEnds", {"colour", "0", "1", "0.5"}, Colour::fromRgb(0, 255, 128)},
    {"Cancelled", {"response", "1"}, std::nullopt},
    {"CancelledBeforeTheReply", {"response", "1", "--before-reply"}, std::nullopt},
    {"Failed", {"response", "2"}, std::nullopt},
    {"ColourOutOfRange", {"colour", "0.5", "1.5", "0"}, std::nullopt},
};

INSTANTIATE_TEST_SUITE_P(Portal, PortalAnswers, ::testing::ValuesIn(kAnswers),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PortalPickTest, WithoutAPortalAMessageBoxSaysSoAndNothingElseHappens) {
    ASSERT_FALSE(QDBusConnection::sessionBus().interface()->isServiceRegistered(kPortal));
    testing_support::MessageBoxCloser user;
    pressShortcut();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !user.seen.empty(); }, 5000));
    EXPECT_EQ(user.seen[0].text, kNoPicker);
    EXPECT_EQ(user.seen[0].buttons, QMessageBox::Ok);
    QTest::qWait(100);
    EXPECT_EQ(user.seen.size(), 1u);
    EXPECT_TRUE(form->model() == WindowModel{});
}

TEST_F(PortalPickTest, TheCodeBoxMenuLeadsWithThePickAndItsShortcut) {
    StandIn desktop({"colour", "1", "0", "0"});
    auto* code = control<QPlainTextEdit>("T_CODE");
    QContextMenuEvent event(QContextMenuEvent::Mouse, code->rect().center(),
                            code->mapToGlobal(code->rect().center()));
    QApplication::sendEvent(code->viewport(), &event);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    const QList<QAction*> actions = menu->actions();
    ASSERT_GE(actions.size(), 3);
    EXPECT_EQ(actions[0]->text(), QStringLiteral("从屏幕取色"));
    EXPECT_EQ(actions[0]->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+C")));
    EXPECT_TRUE(actions[0]->isShortcutVisibleInContextMenu());
    // The program's own entries, then a separator, then the box's own.
    const auto separator = std::find_if(actions.begin(), actions.end(), [](const QAction* action) {
        return action->isSeparator();
    });
    ASSERT_NE(separator, actions.end());
    ASSERT_NE(separator + 1, actions.end());
    EXPECT_FALSE((*(separator + 1))->isSeparator()) << "the box's own entries follow";
    actions[0]->trigger();
    menu->close();
    EXPECT_TRUE(desktop.nextLine().startsWith("PickColor"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->model().PickCount == 1; }, 5000));
    EXPECT_EQ(form->model().Color1, Colour::fromRgb(255, 0, 0));
}

TEST_F(PortalPickTest, AWindowClosedDuringAPickClosesTheRequest) {
    StandIn desktop({"silent"});
    pressShortcut();
    const QByteArray call = desktop.nextLine();
    ASSERT_TRUE(call.startsWith("PickColor"));
    const QByteArray path = call.mid(call.indexOf("path=") + 5);
    form.reset();
    EXPECT_EQ(desktop.nextLine(), "Close " + path);
}

// The portal dies while its picker is open: the pick ends with a message
// and nothing changed, and the next pick reaches the portal that took the
// name over.
TEST_F(PortalPickTest, APortalThatDiesMidPickEndsItAndTheNextPickAsksItsSuccessor) {
    testing_support::MessageBoxCloser user;
    {
        StandIn dying({"silent"});
        pressShortcut();
        ASSERT_TRUE(dying.nextLine().startsWith("PickColor"));
        dying.kill();
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return !user.seen.empty(); }, 5000));
    EXPECT_EQ(user.seen[0].text, kPickerGone);
    EXPECT_EQ(user.seen[0].buttons, QMessageBox::Ok);
    EXPECT_TRUE(form->model() == WindowModel{});

    StandIn successor({"colour", "1", "0", "0"});
    expectTheNextPickIsRedFrom(successor, user);
}

// The desktop's picker behind the portal first answers a pick with the code
// by which wlroots answers a user's Escape, which stays silent; then it dies
// while the next pick is open: the portal answers with the same code, and
// the bus tells that the backend went, so the window says so as for the
// portal's own death and changes nothing. The pick after reaches the
// backend that took the name over.
TEST_F(PortalPickTest, ABackendThatDiesMidPickIsSaidAndACancelIsNot) {
    testing_support::MessageBoxCloser user;
    StandIn portal({"relay"});
    {
        StandIn backend({"backend", "response", "2", "--once"});
        pressShortcut();
        ASSERT_TRUE(backend.nextLine().startsWith("PickColor"));
        // Only once the cancelled pick is over does a press start another.
        pressShortcut();
        ASSERT_TRUE(backend.nextLine().startsWith("PickColor"));
        EXPECT_TRUE(user.seen.empty()) << "a cancel is said";
        backend.kill();
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return !user.seen.empty(); }, 5000));
    EXPECT_EQ(user.seen[0].text, kPickerGone);
    EXPECT_TRUE(form->model() == WindowModel{});
    const QList<QByteArray> relayed = {portal.nextLine(), portal.nextLine(), portal.nextLine()};
    EXPECT_TRUE(relayed[2].startsWith("backend failed")) << relayed[2].toStdString();

    StandIn successor({"backend", "colour", "1", "0", "0"});
    expectTheNextPickIsRedFrom(successor, user);
}

}  // namespace
}  // namespace window
