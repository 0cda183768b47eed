// Escape in the save dialog while one of its lists is open, as a user does
// it: the list opened with a real click, Escape typed with a real key. The
// list closes and the dialog stays. Real X input through xdotool, on an X
// server (tests/x11/run_on_xvfb.sh, xcb) or on weston's X11 backend
// (tests/wayland/run_on_weston.sh --x11, Wayland); both give the open list
// the keyboard, as kwin does. sway leaves the keyboard with the dialog, and
// ExportWindowTest.EscapeWithAListOpenClosesOnlyTheList hands the key to the
// dialog's window as sway does.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QKeyEvent>
#include <QTest>
#include <QTimer>

#include "platform/export_dialog.h"
#include "tests/support/qt_support.h"
#include "tests/support/real_input.h"
#include "view/form4_window.h"

namespace window {
namespace {

constexpr int kWaitMs = testing_support::RealInput::kWaitMs;

// Counts the releases of Escape that the program has handled: once one has,
// so has the press before it.
class EscapeReleases : public QObject {
  public:
    EscapeReleases() { QApplication::instance()->installEventFilter(this); }
    ~EscapeReleases() override { QApplication::instance()->removeEventFilter(this); }
    int count = 0;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyRelease && watched->isWindowType() &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            ++count;
        }
        return false;
    }
};

TEST(ExportDialogRealInput, EscapeWithAListOpenClosesTheListOnly) {
    Form4Window form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    for (const char* list : {"fileTypeCombo", "lookInCombo"}) {
        SCOPED_TRACE(list);
        bool checked = false;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr || !dialog->isVisible()) {
                return;
            }
            poll.stop();
            checked = true;
            EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog));
            testing_support::RealInput input(*dialog);
            auto* combo = dialog->findChild<QComboBox*>(QLatin1String(list));
            if (!input.found() || combo == nullptr) {
                ADD_FAILURE() << "no dialog on the display, or no list in it";
                dialog->reject();
                return;
            }
            input.click(combo, combo->rect().center(), 1);
            EXPECT_TRUE(QTest::qWaitFor([&] { return combo->view()->isVisible(); }, kWaitMs))
                << "the list did not open";
            const EscapeReleases released;
            testing_support::RealInput::key(QStringLiteral("Escape"));
            EXPECT_TRUE(QTest::qWaitFor([&] { return released.count > 0; }, kWaitMs));
            EXPECT_FALSE(combo->view()->isVisible()) << "the list stayed open";
            EXPECT_TRUE(dialog->isVisible()) << "Escape closed the dialog with the list";
            dialog->reject();
        });
        poll.start(10);
        form.findChild<QAction*>(kExportActionName)->trigger();
        EXPECT_TRUE(checked) << "no save dialog opened";
    }
}

}  // namespace
}  // namespace window
