// The details window beside the window: it follows the inspector on the
// press itself, shows every form and the contrast of four pairs, copies, and
// is reached by keyboard and named for screen readers; and the inspector
// boxes' menus that lead to it and copy every form.
#include "view/details_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include "colour/forms.h"
#include "tests/support/fake_platform.h"
#include "tests/support/shown_window.h"

namespace window {
namespace {

using colour::Colour;
using testing_support::spoken;
using testing_support::text;

// What one pair shows, as its labels word it.
struct PairShown {
    QString title;
    QString colours;
    QString ratio;
    QString passed;
    QString failed;
    QString apca;
};

void PrintTo(const PairShown& p, std::ostream* out) {
    *out << (QStringList{p.title, p.colours, p.ratio, p.passed, p.failed, p.apca}.join(" | "))
                .toStdString();
}

bool operator==(const PairShown& a, const PairShown& b) {
    return std::tie(a.title, a.colours, a.ratio, a.passed, a.failed, a.apca) ==
           std::tie(b.title, b.colours, b.ratio, b.passed, b.failed, b.apca);
}

struct DetailsWindowTest : testing_support::ShownWindow {
    DetailsWindow* details() { return control<DetailsWindow>(QStringLiteral("details")); }

    // Ctrl+I in the window, which the user has just pressed a cell of or
    // come back to; the details window then has the focus.
    void openWithKeys() {
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &form; }));
        QTest::keyClick(&form, Qt::Key_I, Qt::ControlModifier);
        ASSERT_TRUE(details()->isVisible());
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == details(); }));
    }

    void press(const char* cell) {
        QTest::mouseClick(form.windowHandle(), Qt::LeftButton, {}, inWindow(control(cell)));
    }
    void doubleClick(const char* cell) {
        QTest::mouseDClick(form.windowHandle(), Qt::LeftButton, {}, inWindow(control(cell)));
    }

    template <typename Widget = QWidget>
    Widget* inDetails(const QString& name) {
        return testing_support::findControl<Widget>(*details(), name);
    }
    QString formText(std::size_t row) {
        return inDetails<QLineEdit>(QStringLiteral("formText(%1)").arg(row))->text();
    }

    QGroupBox* pairBox(DetailsWindow::Pair pair) {
        return inDetails<QGroupBox>(QLatin1String(kPairNames.at(static_cast<std::size_t>(pair))));
    }
    PairShown pair(DetailsWindow::Pair which) {
        QGroupBox* box = pairBox(which);
        const auto label = [box](const char* name) {
            return testing_support::findControl<QLabel>(*box, QLatin1String(name))->text();
        };
        return {box->title(),    label("colours"), label("ratio"),
                label("passed"), label("failed"),  label("apca")};
    }

    // Paints a ramp column with the given colours, as a generation would.
    void paintColumn(std::size_t i, Colour cell, Colour contrastCell) {
        model.Label1[i].BackColor.set(cell);
        model.Label3[i].BackColor.set(contrastCell);
        form.refresh();
    }

    // Opens a box's context menu from the keyboard, the way the menu key
    // does.
    static QMenu* openMenu(QWidget* box) {
        QContextMenuEvent open(QContextMenuEvent::Keyboard, QPoint(2, 2),
                               box->mapToGlobal(QPoint(2, 2)));
        QCoreApplication::sendEvent(box, &open);
        return qobject_cast<QMenu*>(QApplication::activePopupWidget());
    }
};

// The figures of each pair, worked out outside the program from the
// published formulas (the relative-luminance ratio cut to two decimals; APCA
// 0.0.98G-4g, text on background).
TEST_F(DetailsWindowTest, FollowsEachPressOnTheSameEventWithItsFormsAndPairs) {
    paintColumn(14, Colour(0x777777), Colour(0xFFFFFF));
    model.Label2[7].BackColor.set(Colour::fromRgb(0xFF, 0xC8, 0x00));
    form.refresh();
    openWithKeys();
    EXPECT_EQ(details()->windowTitle(), "颜色详情");
    EXPECT_FALSE(details()->isModal());

    struct Case {
        const char* cell;
        const char* heading;
        std::array<const char*, 4> designedForms;  // LONG, HTML, RGB, VB
        std::optional<PairShown> withContrastCell;
        PairShown white;
        PairShown black;
    };
    const Case cases[] = {
        {"Label1(14)",
         "检视的颜色：色格 14，#777777",
         {"7829367", "#777777", "RGB(119,119,119)", "&H00777777&"},
         PairShown{"与对比色格 14", "文字 #FFFFFF，背景 #777777", "对比度 4.47:1",
                   "通过：大字 AA、图形与控件", "未通过：正文 AA、正文 AAA、大字 AAA",
                   "APCA Lc -76.6"},
         {"与白色", "文字 #FFFFFF，背景 #777777", "对比度 4.47:1", "通过：大字 AA、图形与控件",
          "未通过：正文 AA、正文 AAA、大字 AAA", "APCA Lc -76.6"},
         {"与黑色", "文字 #000000，背景 #777777", "对比度 4.68:1",
          "通过：正文 AA、大字 AA、大字 AAA、图形与控件", "未通过：正文 AAA", "APCA Lc 33.0"}},
        {"Label3(14)",
         "检视的颜色：对比色格 14，#FFFFFF",
         {"16777215", "#FFFFFF", "RGB(255,255,255)", "&H00FFFFFF&"},
         PairShown{"与色格 14", "文字 #777777，背景 #FFFFFF", "对比度 4.47:1",
                   "通过：大字 AA、图形与控件", "未通过：正文 AA、正文 AAA、大字 AAA",
                   "APCA Lc 71.1"},
         {"与白色", "文字 #FFFFFF，背景 #FFFFFF", "对比度 1.00:1", "通过：无",
          "未通过：正文 AA、正文 AAA、大字 AA、大字 AAA、图形与控件", "APCA Lc 0.0"},
         {"与黑色", "文字 #000000，背景 #FFFFFF", "对比度 21.00:1",
          "通过：正文 AA、正文 AAA、大字 AA、大字 AAA、图形与控件", "未通过：无", "APCA Lc 106.0"}},
        {"Label2(7)",
         "检视的颜色：色样 7，#FFC800",
         {"51455", "#FFC800", "RGB(255,200,0)", "&H0000C8FF&"},
         std::nullopt,
         {"与白色", "文字 #FFFFFF，背景 #FFC800", "对比度 1.55:1", "通过：无",
          "未通过：正文 AA、正文 AAA、大字 AA、大字 AAA、图形与控件", "APCA Lc -28.5"},
         {"与黑色", "文字 #000000，背景 #FFC800", "对比度 13.51:1",
          "通过：正文 AA、正文 AAA、大字 AA、大字 AAA、图形与控件", "未通过：无", "APCA Lc 78.6"}},
    };
    const std::span<const colour::ColourForm> registry = colour::colourForms();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cell);
        press(c.cell);
        // No turn of the event loop between the press and the reading.
        EXPECT_EQ(inDetails<QLabel>(QStringLiteral("heading"))->text(), c.heading);
        for (std::size_t i = 0; i < c.designedForms.size(); ++i) {
            EXPECT_EQ(formText(i), c.designedForms[i]) << i;
        }
        // Every other form of the registry has its row too, with what the
        // program writes.
        for (std::size_t i = 0; i < registry.size(); ++i) {
            EXPECT_EQ(formText(i), text(registry[i].write(model.Label4.BackColor.get()).str()));
        }
        EXPECT_EQ(pairBox(DetailsWindow::Pair::ContrastCell)->isVisible(),
                  c.withContrastCell.has_value());
        if (c.withContrastCell) {
            EXPECT_EQ(pair(DetailsWindow::Pair::ContrastCell), *c.withContrastCell);
        }
        EXPECT_EQ(pair(DetailsWindow::Pair::White), c.white);
        EXPECT_EQ(pair(DetailsWindow::Pair::Black), c.black);
    }
}

// A double-click delivers the press, then the pick repaints the ramp: the
// window keeps the pair as it was pressed, and colour 1 on colour 2 follows
// the picks.
TEST_F(DetailsWindowTest, KeepsThePressedPairThroughThePickAndFollowsThePickedColours) {
    paintColumn(14, Colour(0x777777), Colour(0xFFFFFF));
    openWithKeys();
    EXPECT_EQ(pair(DetailsWindow::Pair::Colours).title, "颜色1 在颜色2 上");
    doubleClick("Label1(14)");
    ASSERT_NE(model.Label3[14].BackColor.get(), Colour(0xFFFFFF));
    EXPECT_EQ(pair(DetailsWindow::Pair::ContrastCell).colours, "文字 #FFFFFF，背景 #777777");
    EXPECT_EQ(pair(DetailsWindow::Pair::ContrastCell).ratio, "对比度 4.47:1");

    doubleClick("Label2(1)");  // the contrast preview of the first pick, #888888
    ASSERT_EQ(model.Color2, Colour(0x888888));
    EXPECT_EQ(formText(colour::kHtmlNotation), "#888888");
    EXPECT_EQ(
        pair(DetailsWindow::Pair::Colours),
        (PairShown{"颜色1 在颜色2 上", "文字 #777777，背景 #888888", "对比度 1.26:1", "通过：无",
                   "未通过：正文 AA、正文 AAA、大字 AA、大字 AAA、图形与控件", "APCA Lc 0.0"}));
}

// Closed, the window still takes what it is given and shows the latest when
// it opens; before any press it says so and offers nothing to copy.
TEST_F(DetailsWindowTest, ShowsTheLatestWhenItOpensAndNothingBeforeAPress) {
    openWithKeys();
    EXPECT_TRUE(inDetails<QLabel>(QStringLiteral("heading"))->text().startsWith("尚未检视颜色"));
    EXPECT_FALSE(inDetails(QStringLiteral("forms"))->isEnabled());
    for (const auto which : {DetailsWindow::Pair::ContrastCell, DetailsWindow::Pair::White,
                             DetailsWindow::Pair::Black}) {
        EXPECT_FALSE(pairBox(which)->isVisible());
    }
    EXPECT_TRUE(pairBox(DetailsWindow::Pair::Colours)->isVisible());

    // Closed, it gives back its native window and the buffer drawn into,
    // and opens anew.
    details()->close();
    EXPECT_TRUE(QTest::qWaitFor([&] { return details()->backingStore() == nullptr; }));
    paintColumn(3, Colour(0x959595), Colour(0x000000));
    press("Label1(3)");
    openWithKeys();
    EXPECT_EQ(formText(colour::kHtmlNotation), "#959595");
    EXPECT_EQ(pair(DetailsWindow::Pair::ContrastCell).ratio, "对比度 7.01:1");
    EXPECT_TRUE(inDetails(QStringLiteral("forms"))->isEnabled());
}

// Made ready off the screen, the window opens later exactly as one made on
// the spot: at the same size, with the same pixels, though what it shows has
// changed since, here from a ramp cell's four pairs to a swatch's three.
TEST(ReadiedDetailsWindow, OpensAsOneMadeOnTheSpot) {
    testing_support::FakeClipboard clipboard;
    const Families families = installedFamilies();
    const Colour colour1 = Colour::fromRgb(0xFF, 0xC8, 0x00);
    const Colour colour2(0x777777);
    const DetailsState rampCell{
        Inspection{Colour::fromRgb(0x46, 0x82, 0xB4), CellRef{CellArray::Label1, 20}, Colour(0)},
        colour1, colour2};
    const DetailsState swatch{
        Inspection{Colour::fromRgb(0x95, 0x95, 0x95), CellRef{CellArray::Label2, 7}, std::nullopt},
        colour1, colour2};
    // Each opened alone, with the focus in it, as the user opens it.
    const auto opened = [](DetailsWindow& window) {
        window.open();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        const QImage shown = window.grab().toImage();
        window.close();
        return shown;
    };
    DetailsWindow readied(clipboard, families, nullptr);
    readied.follow(rampCell);
    readied.prepare();
    ASSERT_FALSE(readied.isVisible());
    readied.follow(swatch);
    const QImage readiedShows = opened(readied);
    DetailsWindow onTheSpot(clipboard, families, nullptr);
    onTheSpot.follow(swatch);
    const QImage onTheSpotShows = opened(onTheSpot);
    EXPECT_EQ(readiedShows.size(), onTheSpotShows.size());
    EXPECT_TRUE(readiedShows == onTheSpotShows);
}

TEST_F(DetailsWindowTest, EachCopyButtonCopiesItsForm) {
    paintColumn(20, Colour::fromRgb(0x46, 0x82, 0xB4), Colour(0));
    press("Label1(20)");
    openWithKeys();
    const std::span<const colour::ColourForm> registry = colour::colourForms();
    for (std::size_t i = 0; i < registry.size(); ++i) {
        SCOPED_TRACE(i);
        inDetails<QPushButton>(QStringLiteral("copyForm(%1)").arg(i))->click();
        EXPECT_EQ(QGuiApplication::clipboard()->text(), text(std::u16string(registry[i].example)));
        EXPECT_EQ(inDetails<QLabel>(QStringLiteral("status"))->text(),
                  QStringLiteral("已复制 %1：%2")
                      .arg(text(std::u16string(registry[i].name)),
                           text(std::u16string(registry[i].example))));
    }
}

// Ctrl+I opens the window whichever control of the window has the focus,
// the boxes included.
TEST_F(DetailsWindowTest, CtrlIOpensItFromEveryKindOfControl) {
    for (const char* name : {"Command1", "T_CODE", "Text1(0)", "Text2", "Text4", "Text6",
                             "Command4", "scColor(0)", "H1"}) {
        SCOPED_TRACE(name);
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &form; }));
        control(name)->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), control(name));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_I, Qt::ControlModifier);
        EXPECT_TRUE(details()->isVisible());
        details()->close();
    }

    // Minimised, it comes back.
    openWithKeys();
    details()->showMinimized();
    ASSERT_TRUE(details()->isMinimized());
    openWithKeys();
    EXPECT_FALSE(details()->isMinimized());
}

// It opens beside the main window at its natural size where the screen has
// room, within the screen where it has not, and a user can make it smaller
// still, down to a few lines, and scroll what no longer fits.
TEST_F(DetailsWindowTest, OpensWithinTheScreenAndScrollsWhenMadeSmaller) {
    paintColumn(20, Colour::fromRgb(0x46, 0x82, 0xB4), Colour(0));
    press("Label1(20)");
    openWithKeys();
    const QRect screen = form.screen()->availableGeometry();
    EXPECT_TRUE(screen.contains(details()->frameGeometry()));
    EXPECT_EQ(details()->width(), details()->sizeHint().width());
    const int frame = details()->frameGeometry().height() - details()->height();
    EXPECT_EQ(details()->frameGeometry().height(),
              std::min(details()->sizeHint().height() + frame, screen.height()));

    auto* scroll = inDetails<QScrollArea>(QStringLiteral("scroll"));
    details()->resize(300, 200);
    ASSERT_TRUE(QTest::qWaitFor([&] { return details()->size() == QSize(300, 200); }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return scroll->verticalScrollBar()->isVisible(); }));
    EXPECT_TRUE(scroll->horizontalScrollBar()->isVisible());
    // The last pair is reached by scrolling to the end.
    QWidget* last = pairBox(DetailsWindow::Pair::Colours);
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    const QRect shown = scroll->viewport()->rect();
    EXPECT_TRUE(shown.contains(last->mapTo(scroll->viewport(), last->rect().bottomLeft())));
}

// Closing the main window ends the program with the details window open, on
// any platform: on Wayland the details window is no dependant of the main
// window, which would otherwise leave it keeping the program running alone.
// Run on weston too (DetailsWindowOnWeston).
TEST(DetailsWindowAndTheMainWindow, ClosingTheMainWindowEndsTheProgram) {
    Form4Window form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    form.findChild<QAction*>(kDetailsActionName)->trigger();
    auto* details = form.findChild<DetailsWindow*>(QStringLiteral("details"));
    ASSERT_NE(details, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(details));
    // The program's own loop, which ends when the last window that keeps
    // the program running closes; a loop that ran on would be stopped.
    bool ranOn = false;
    QTimer::singleShot(0, &form, [&] { form.close(); });
    QTimer::singleShot(10000, qApp, [&] {
        ranOn = true;
        QApplication::quit();
    });
    QApplication::exec();
    EXPECT_FALSE(ranOn) << "the program ran on with the details window open";
}

// Tab walks the forms, each text and then its button, to the close button;
// Space on a button copies, Escape closes from wherever the focus is.
TEST_F(DetailsWindowTest, IsWorkedByKeyboardAndEscapeCloses) {
    paintColumn(20, Colour::fromRgb(0x46, 0x82, 0xB4), Colour(0));
    press("Label1(20)");
    openWithKeys();
    QWidget* first = inDetails(QStringLiteral("formText(0)"));
    first->setFocus(Qt::TabFocusReason);
    const std::size_t rows = colour::colourForms().size();
    QStringList walked;
    for (std::size_t i = 0; i < rows * 2 + 1; ++i) {
        walked << QApplication::focusWidget()->objectName();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QStringList expected;
    for (std::size_t i = 0; i < rows; ++i) {
        expected << QStringLiteral("formText(%1)").arg(i) << QStringLiteral("copyForm(%1)").arg(i);
    }
    expected << QStringLiteral("close");
    EXPECT_EQ(walked, expected);

    auto* copyHtml =
        inDetails<QPushButton>(QStringLiteral("copyForm(%1)").arg(colour::kHtmlNotation));
    copyHtml->setFocus(Qt::TabFocusReason);
    QTest::keyClick(copyHtml, Qt::Key_Space);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "#4682B4");

    QTest::keyClick(first, Qt::Key_Escape);
    EXPECT_FALSE(details()->isVisible());
    EXPECT_TRUE(form.isVisible());
}

// Every control a screen reader meets has a name, the samples and the
// swatch saying their colours.
TEST_F(DetailsWindowTest, EveryControlIsNamedForScreenReaders) {
    paintColumn(14, Colour(0x777777), Colour(0xFFFFFF));
    press("Label1(14)");
    openWithKeys();
    int named = 0;
    for (QWidget* widget : details()->findChildren<QWidget*>()) {
        if (!widget->isVisible()) {
            continue;
        }
        SCOPED_TRACE(widget->objectName().toStdString());
        EXPECT_FALSE(spoken(widget, QAccessible::Name).isEmpty())
            << widget->metaObject()->className();
        ++named;
    }
    EXPECT_GT(named, 20);
    EXPECT_EQ(spoken(inDetails(QStringLiteral("copyForm(1)")), QAccessible::Name),
              "复制 HTML 形式");
    EXPECT_EQ(spoken(inDetails(QStringLiteral("formText(1)")), QAccessible::Name), "HTML 形式");
    EXPECT_EQ(spoken(pairBox(DetailsWindow::Pair::ContrastCell)->findChild<QWidget*>("sample"),
                     QAccessible::Name),
              "示例：文字 #FFFFFF，背景 #777777");
}

// Each inspector box's menu leads with the details window and "复制为",
// whose entries show and copy every form of the inspected colour; before a
// press there is nothing to copy.
TEST_F(DetailsWindowTest, TheInspectorBoxesMenusOpenTheWindowAndCopyEveryForm) {
    const std::span<const colour::ColourForm> registry = colour::colourForms();
    for (const char* box : {"Text4", "Text5", "Text6"}) {
        SCOPED_TRACE(box);
        QMenu* menu = openMenu(control(box));
        ASSERT_NE(menu, nullptr);
        ASSERT_GE(menu->actions().size(), 3);
        EXPECT_EQ(menu->actions()[0]->objectName(), kDetailsActionName);
        QMenu* copyAs = menu->actions()[1]->menu();
        ASSERT_NE(copyAs, nullptr);
        EXPECT_EQ(copyAs->title(), "复制为");
        EXPECT_FALSE(menu->actions()[1]->isEnabled());
        EXPECT_TRUE(menu->actions()[2]->isSeparator());
        menu->close();
    }

    paintColumn(20, Colour::fromRgb(0x46, 0x82, 0xB4), Colour(0));
    press("Label1(20)");
    for (const char* box : {"Text4", "Text5", "Text6"}) {
        SCOPED_TRACE(box);
        QMenu* menu = openMenu(control(box));
        ASSERT_NE(menu, nullptr);
        QAction* copyAsEntry = menu->actions()[1];
        ASSERT_TRUE(copyAsEntry->isEnabled());
        const QList<QAction*> entries = copyAsEntry->menu()->actions();
        ASSERT_EQ(static_cast<std::size_t>(entries.size()), registry.size());
        for (std::size_t i = 0; i < registry.size(); ++i) {
            const QString example = text(std::u16string(registry[i].example));
            // A menu entry shows "&&" for a single "&".
            EXPECT_EQ(entries[static_cast<qsizetype>(i)]->text().replace("&&", "&"),
                      text(std::u16string(registry[i].name)) + "：" + example);
            entries[static_cast<qsizetype>(i)]->trigger();
            EXPECT_EQ(QGuiApplication::clipboard()->text(), example);
        }
        EXPECT_EQ(entries[colour::kVbNotation]->text(), "VB：&&H00B48246&&");
        menu->actions()[0]->trigger();
        EXPECT_TRUE(details()->isVisible());
        menu->close();
        details()->close();
    }
}

}  // namespace
}  // namespace window
