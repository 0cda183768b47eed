// The colour-vision window beside the window: made when first asked for,
// opened by Ctrl+M from every control and from the inspector boxes' menus; it
// draws the palette the window shows as it is and as seen, follows every
// change of it on the event itself, lists the ramp pairs that lose a level
// as seen, and is worked by keyboard and named for screen readers.
#include "view/vision_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSlider>
#include <QTest>

#include "tests/support/shown_window.h"

namespace window {
namespace {

using colour::Colour;
using testing_support::spoken;

struct VisionWindowTest : testing_support::ShownWindow {
    VisionWindow* vision() { return form.findChild<VisionWindow*>(QStringLiteral("vision")); }

    // Ctrl+M in the window, which the user has just come back to.
    void openWithKeys() {
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &form; }));
        QTest::keyClick(&form, Qt::Key_M, Qt::ControlModifier);
        ASSERT_NE(vision(), nullptr);
        ASSERT_TRUE(vision()->isVisible());
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == vision(); }));
    }

    template <typename Widget = QWidget>
    Widget* inVision(const QString& name) {
        return testing_support::findControl<Widget>(*vision(), name);
    }
    PalettePicture* picture(const char* name) {
        return inVision<PalettePicture>(QLatin1String(name));
    }

    void choose(colour::Deficiency deficiency, int severity) {
        inVision<QComboBox>(QStringLiteral("deficiency"))
            ->setCurrentIndex(static_cast<int>(deficiency));
        inVision<QSlider>(QStringLiteral("severity"))->setValue(severity);
    }

    QStringList listed() {
        QStringList items;
        auto* list = inVision<QListWidget>(QStringLiteral("lost"));
        for (int i = 0; i < list->count(); ++i) {
            items << list->item(i)->text();
        }
        return items;
    }

    // Every colour cell as the two pictures draw it, read back from their
    // pixels, against the model's colours as they are and as the window's
    // simulation sees them.
    void expectBothPicturesShowTheModel() {
        const colour::Simulation simulation = vision()->simulation();
        const QImage original = picture("original")->grab().toImage();
        const QImage seen = picture("seen")->grab().toImage();
        int wrong = 0;
        const auto check = [&](CellArray array, int count, const auto& labels) {
            for (int i = 0; i < count; ++i) {
                const CellRef cell{array, i};
                const QRect inside = picture("original")->cellArea(cell).adjusted(1, 1, -1, -1);
                const Colour colour = colour::Get颜色的值(
                    labels[static_cast<std::size_t>(i)].BackColor.get(), form.systemColours());
                const QColor want = window::toQColor(colour, form.systemColours());
                const QColor wantSeen = window::toQColor(simulation(colour), form.systemColours());
                if (testing_support::mostCommonColour(original, inside) != want ||
                    testing_support::mostCommonColour(seen, inside) != wantSeen) {
                    ADD_FAILURE()
                        << memberName(array == CellArray::Label1   ? "Label1"
                                      : array == CellArray::Label3 ? "Label3"
                                                                   : "Label2",
                                      static_cast<std::size_t>(i))
                               .toStdString()
                        << " shows "
                        << testing_support::mostCommonColour(original, inside).name().toStdString()
                        << " and "
                        << testing_support::mostCommonColour(seen, inside).name().toStdString();
                    ++wrong;
                }
            }
        };
        check(CellArray::Label1, kRampCells, model.Label1);
        check(CellArray::Label3, kRampCells, model.Label3);
        check(CellArray::Label2, kSwatchCells, model.Label2);
        EXPECT_EQ(wrong, 0);
    }
};

// Nothing of it exists until it is first asked for; then Ctrl+M opens it
// whichever control has the focus, the boxes included, and so does the entry
// beside "颜色详情" in each inspector box's menu.
TEST_F(VisionWindowTest, IsMadeWhenFirstOpenedByCtrlMFromEveryControlOrTheMenus) {
    EXPECT_EQ(vision(), nullptr);
    typeCtrlInEveryKindOfControl(Qt::Key_M, [&] {
        ASSERT_NE(vision(), nullptr);
        EXPECT_TRUE(vision()->isVisible());
        vision()->close();
    });
    EXPECT_EQ(vision()->windowTitle(), "色觉模拟");
    EXPECT_FALSE(vision()->isModal());

    for (const char* box : {"Text4", "Text5", "Text6"}) {
        SCOPED_TRACE(box);
        QMenu* menu = openMenu(control(box));
        ASSERT_NE(menu, nullptr);
        ASSERT_GE(menu->actions().size(), 3);
        EXPECT_EQ(menu->actions()[0]->objectName(), kDetailsActionName);
        EXPECT_EQ(menu->actions()[1]->objectName(), kVisionActionName);
        EXPECT_EQ(menu->actions()[1]->text(), "色觉模拟");
        menu->actions()[1]->trigger();
        menu->close();
        EXPECT_TRUE(vision()->isVisible());
        vision()->close();
    }
}

// Both pictures show the window's cells on the very event that changed them:
// a slider move, a built-in theme, a pick, the window's own press; a single
// press on a cell, which changes no cell, draws nothing again.
TEST_F(VisionWindowTest, DrawsThePaletteAsItIsAndAsSeenAndFollowsEachChange) {
    openWithKeys();
    auto* title = inVision<QLabel>(QStringLiteral("paletteTitle"));
    EXPECT_EQ(title->text(), "调色板：色阶 #FFFFFF 深度 0");
    expectBothPicturesShowTheModel();

    testing_support::MessageBoxCloser closer;
    struct Step {
        const char* name;
        std::function<void()> run;
        const char* title;
    };
    const Step steps[] = {
        {"a slider move", [&] { chooseColour(70, 130, 180); }, "调色板：色阶 #4682B4 深度 0"},
        {"a theme", [&] { control<QPushButton>(QStringLiteral("Command2"))->click(); },
         "调色板：配色方案 1"},
        {"a pick",
         [&] {
             QTest::mouseDClick(form.windowHandle(), Qt::LeftButton, {},
                                inWindow(control(QStringLiteral("Label1(30)"))));
         },
         nullptr},
        {"the window's own press",
         [&] { QTest::mouseClick(form.windowHandle(), Qt::LeftButton, {}, QPoint(20, 440)); },
         nullptr},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        const ShownCells before = picture("original")->cells();
        step.run();
        // No turn of the event loop between the event and the reading.
        EXPECT_NE(picture("original")->cells(), before);
        if (step.title != nullptr) {
            EXPECT_EQ(title->text(), step.title);
        }
        expectBothPicturesShowTheModel();
    }
    ASSERT_EQ(closer.seen.size(), 1u);  // the window's press says what it did

    testing_support::EventCount paints(picture("seen"), QEvent::Paint);
    QTest::mouseClick(form.windowHandle(), Qt::LeftButton, {},
                      inWindow(control(QStringLiteral("Label1(12)"))));
    QCoreApplication::processEvents();
    EXPECT_EQ(paints.count, 0);
}

// The choice of deficiency and severity names what the right picture shows
// and draws it so; achromatopsia takes no severity.
TEST_F(VisionWindowTest, DrawsTheChosenDeficiencyAtTheChosenSeverity) {
    chooseColour(70, 130, 180);
    openWithKeys();
    auto* heading = inVision<QLabel>(QStringLiteral("seenHeading"));
    auto* severity = inVision<QSlider>(QStringLiteral("severity"));
    EXPECT_EQ(heading->text(), "模拟：绿色盲");
    EXPECT_EQ(inVision<QComboBox>(QStringLiteral("deficiency"))->currentText(), "绿色盲／绿色弱");
    struct Case {
        colour::Deficiency deficiency;
        int severity;
        const char* heading;
        const char* value;
    };
    const Case cases[] = {
        {colour::Deficiency::Protanopia, 100, "模拟：红色盲", "1.00"},
        {colour::Deficiency::Protanopia, 60, "模拟：红色弱 0.6", "0.60"},
        {colour::Deficiency::Tritanopia, 35, "模拟：蓝色弱 0.35", "0.35"},
        {colour::Deficiency::Deuteranopia, 0, "模拟：绿色弱 0", "0.00"},
        {colour::Deficiency::Achromatopsia, 35, "模拟：全色盲", "0.35"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heading);
        choose(c.deficiency, c.severity);
        EXPECT_EQ(heading->text(), c.heading);
        EXPECT_EQ(inVision<QLabel>(QStringLiteral("severityValue"))->text(), c.value);
        EXPECT_EQ(severity->isEnabled(), c.deficiency != colour::Deficiency::Achromatopsia);
        EXPECT_EQ(vision()->simulation().deficiency(), c.deficiency);
        expectBothPicturesShowTheModel();
    }
}

// After the pick of ramp cell 20 of RGB(70,130,180)'s palette, #70ACDE: the
// pairs, each cell's contrast cell as text on it, that lose a level as seen
// with deuteranopia, with both ratios as colorspacious 1.1.2 computes them
// (tests/x11/vision_picks.json); with no deficiency, none.
TEST_F(VisionWindowTest, ListsTheRampPairsThatPassInNormalVisionButFailAsSeen) {
    chooseColour(70, 130, 180);
    QTest::mouseDClick(form.windowHandle(), Qt::LeftButton, {},
                       inWindow(control(QStringLiteral("Label1(20)"))));
    ASSERT_EQ(model.Color1, Colour::fromRgb(0x70, 0xAC, 0xDE));
    openWithKeys();
    EXPECT_EQ(listed(), (QStringList{
                            "色格 20：对比度 7.18:1，模拟后 6.38:1，不再通过 正文 AAA",
                            "色格 47：对比度 5.03:1，模拟后 4.43:1，不再通过 正文 AA、大字 AAA",
                            "色格 49：对比度 3.02:1，模拟后 2.67:1，不再通过 大字 AA、图形与控件",
                        }));
    EXPECT_EQ(inVision<QLabel>(QStringLiteral("lostHeading"))->text(),
              "正常视觉下通过、模拟后未通过的色阶配对：3 对");
    EXPECT_TRUE(inVision(QStringLiteral("lost"))->isVisible());

    choose(colour::Deficiency::Deuteranopia, 0);
    EXPECT_TRUE(listed().isEmpty());
    EXPECT_FALSE(inVision(QStringLiteral("lost"))->isVisible());
    EXPECT_EQ(inVision<QLabel>(QStringLiteral("lostHeading"))->text(),
              "正常视觉下通过、模拟后未通过的色阶配对：无");
}

// Tab walks the choice, the list and the close button; the arrow keys change
// the choice; Escape closes from wherever the focus is. Closed, the window
// gives back its native window and buffer, takes no notice of the palette,
// and opens anew on the palette then shown.
TEST_F(VisionWindowTest, IsWorkedByKeyboardEscapeClosesAndItOpensOnTheLatestPalette) {
    chooseColour(70, 130, 180);
    QTest::mouseDClick(form.windowHandle(), Qt::LeftButton, {},
                       inWindow(control(QStringLiteral("Label1(20)"))));
    openWithKeys();
    QWidget* first = inVision(QStringLiteral("deficiency"));
    first->setFocus(Qt::TabFocusReason);
    QStringList walked;
    for (int i = 0; i < 4; ++i) {
        walked << QApplication::focusWidget()->objectName();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    EXPECT_EQ(walked, (QStringList{"deficiency", "severity", "lost", "close"}));

    QTest::keyClick(first, Qt::Key_Up);
    EXPECT_EQ(vision()->simulation().deficiency(), colour::Deficiency::Protanopia);
    auto* severity = inVision<QSlider>(QStringLiteral("severity"));
    QTest::keyClick(severity, Qt::Key_PageDown);
    EXPECT_EQ(vision()->simulation().severity(), 0.9);
    EXPECT_EQ(inVision<QLabel>(QStringLiteral("seenHeading"))->text(), "模拟：红色弱 0.9");

    QTest::keyClick(severity, Qt::Key_Escape);
    EXPECT_FALSE(vision()->isVisible());
    EXPECT_TRUE(QTest::qWaitFor([&] { return vision()->backingStore() == nullptr; }));
    testing_support::EventCount paints(picture("original"), QEvent::Paint);
    chooseColour(200, 40, 40);
    EXPECT_EQ(paints.count, 0);
    openWithKeys();
    EXPECT_EQ(inVision<QLabel>(QStringLiteral("paletteTitle"))->text(),
              "调色板：色阶 #C82828 深度 0");
    EXPECT_EQ(vision()->simulation().severity(), 0.9);
    expectBothPicturesShowTheModel();
}

// Every control and picture a screen reader meets has a name; the pictures
// say which palette they show.
TEST_F(VisionWindowTest, EveryControlIsNamedForScreenReaders) {
    chooseColour(70, 130, 180);
    openWithKeys();
    EXPECT_GT(testing_support::expectEveryShownWidgetNamed(*vision()), 10);
    EXPECT_EQ(spoken(picture("original"), QAccessible::Name), "原色的调色板");
    EXPECT_EQ(spoken(picture("seen"), QAccessible::Name), "模拟绿色盲所见的调色板");
    EXPECT_EQ(spoken(picture("seen"), QAccessible::Description), "色阶 #4682B4 深度 0");
    EXPECT_EQ(spoken(inVision(QStringLiteral("severity")), QAccessible::Name), "程度");
}

}  // namespace
}  // namespace window
