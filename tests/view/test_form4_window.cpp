// The window: its layout and look, its focus order, how it shows the model
// and how it dispatches presses and commands.
#include "view/form4_window.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QFontInfo>
#include <QGlyphRun>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRawFont>
#include <QTest>
#include <QTextLayout>
#include <vector>

#include "tests/support/qt_support.h"
#include "tests/support/shown_window.h"

namespace window {
namespace {

using colour::Colour;
using testing_support::spoken;
using testing_support::text;

// Twips as the design gives them; the window lays them out at 15 to a pixel.
QRect fromTwips(int left, int top, int width, int height) {
    // The division drops any remainder, but the figures used here are multiples of 15, so nothing
    // is lost: 735 by 375 twips becomes 49 by 25 pixels.
    return QRect(left / 15, top / 15, width / 15, height / 15);
}

// Gives these tests a suite name of their own; the shown form, its model and the lookup helpers
// come from the shared fixture.
struct Form4WindowTest : testing_support::ShownWindow {};

TEST_F(Form4WindowTest, ControlsStandWhereDesigned) {
    struct Row {
        const char* name;
        QRect twips;
    };
    // Beyond a few ramp cells, the table names the controls one by one, because their places
    // follow no rule that a loop could compute.
    const Row rows[] = {
        {"Label1(0)", fromTwips(60, 60, 735, 375)},
        {"Label1(14)", fromTwips(780, 780, 735, 375)},
        {"Label3(30)", fromTwips(2940, 1860, 735, 375)},
        {"Label1(59)", fromTwips(5100, 2940, 735, 375)},
        {"Label3(59)", fromTwips(5100, 3300, 735, 375)},
        {"Label2(8)", fromTwips(1680, 3780, 615, 555)},
        {"Label2(2)", fromTwips(5280, 3780, 615, 555)},
        {"Label2(9)", fromTwips(1680, 4320, 615, 555)},
        {"Label2(15)", fromTwips(5280, 4320, 615, 555)},
        {"Label2(20)", fromTwips(1680, 4860, 1815, 555)},
        {"Label2(19)", fromTwips(3480, 4860, 615, 555)},
        {"Label2(16)", fromTwips(5280, 4860, 615, 555)},
        {"Label2(0)", fromTwips(5880, 3780, 1815, 735)},
        {"Label2(1)", fromTwips(7680, 3780, 1755, 735)},
        {"Text1(0)", fromTwips(5880, 4500, 1815, 315)},
        {"Text1(1)", fromTwips(7680, 4500, 1755, 315)},
        {"lbRGB(0)", fromTwips(5880, 3000, 270, 240)},
        {"lbRGB(1)", fromTwips(5880, 3240, 270, 240)},
        {"lbRGB(2)", fromTwips(5880, 3480, 270, 240)},
        {"scColor(0)", fromTwips(6180, 3000, 2880, 225)},
        {"scColor(1)", fromTwips(6180, 3240, 2880, 240)},
        {"scColor(2)", fromTwips(6180, 3480, 2880, 240)},
        {"lbRGB(3)", fromTwips(9060, 3000, 330, 240)},
        {"lbRGB(4)", fromTwips(9060, 3240, 330, 240)},
        {"lbRGB(5)", fromTwips(9060, 3480, 330, 240)},
        {"Option1(0)", fromTwips(6300, 4860, 855, 255)},
        {"Option1(1)", fromTwips(7140, 4860, 675, 255)},
        {"Option1(2)", fromTwips(7860, 4860, 675, 255)},
        {"Option1(3)", fromTwips(8580, 4860, 615, 255)},
        {"Command3", fromTwips(8160, 5340, 1215, 435)},
        {"Command2", fromTwips(8160, 5820, 1215, 495)},
        {"Command1", fromTwips(8160, 6360, 1215, 495)},
        {"Text2", fromTwips(120, 3840, 1275, 375)},
        {"Text3", fromTwips(120, 4200, 1275, 375)},
        {"T_CODE", fromTwips(120, 4560, 1275, 795)},
        {"Label5", fromTwips(540, 5400, 1095, 255)},
        {"H1", fromTwips(540, 5760, 2955, 315)},
        {"Command4", fromTwips(1680, 6180, 1215, 495)},
        {"Label4", fromTwips(3660, 5460, 3435, 1095)},
        {"Text4", fromTwips(4620, 5460, 1515, 375)},
        {"Text6", fromTwips(4620, 5820, 1515, 375)},
        {"Text5", fromTwips(4620, 6180, 1515, 375)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QWidget* widget = control(row.name);
        // Stops the whole test at a missing control, since the next lines dereference the pointer.
        ASSERT_NE(widget, nullptr);
        // geometry() is relative to the parent widget. Text4 stands inside the area of Label4 yet
        // is expected at x = 4620 / 15 = 308, its place in the window; as a child of the label it
        // would report 64 instead.
        EXPECT_EQ(widget->geometry(), row.twips);
        EXPECT_TRUE(widget->isVisible());
    }

    // Every ramp cell by the index rule: thirteen to a row, the contrast cell
    // 360 twips under its upper cell.
    for (int i = 0; i < kRampCells; ++i) {
        SCOPED_TRACE(i);
        // For i = 59 the column is 59 % 13 = 7 and the row 59 / 13 = 4, which gives left 5100 and
        // top 2940, the same place as the Label1(59) row in the table above. The step of 720 twips
        // is 48 pixels and a cell is 49 wide, so neighbours share one pixel column, where their
        // borders meet.
        const int left = 60 + 720 * (i % 13);
        const int top = 60 + 720 * (i / 13);
        EXPECT_EQ(label(QStringLiteral("Label1(%1)").arg(i))->geometry(),
                  fromTwips(left, top, 735, 375));
        // The upper cell is 375 twips high and this one starts 360 below its top, so the two
        // overlap by one pixel row.
        EXPECT_EQ(label(QStringLiteral("Label3(%1)").arg(i))->geometry(),
                  fromTwips(left, top + 360, 735, 375));
    }
}

TEST_F(Form4WindowTest, WindowIsFixedWithMinimiseAndCloseAndStartsOnCommand1) {
    EXPECT_EQ(form.size(), QSize(632, 461)) << "client area 9480 x 6915 twips";
    // Equal minimum and maximum sizes are what keep the user from resizing the window; dropping
    // the maximise button alone would leave its edges draggable.
    EXPECT_EQ(form.minimumSize(), form.size());
    EXPECT_EQ(form.maximumSize(), form.size());
    const Qt::WindowFlags flags = form.windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(form.windowTitle(), "Form1");

    // focusWidget() is null while no window of the application is active, so this also needs the
    // window to have been activated, not merely shown.
    EXPECT_EQ(QApplication::focusWidget(), control("Command1"));
    // Putting up the window must not copy anything: text written to the clipboard during start-up
    // would replace this.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "copied before");
}

TEST_F(Form4WindowTest, StartsShowingTheInitialStateInTheDesignedLook) {
    // The point is left of the leftmost controls, which start at x = 4, and three rows above the
    // bottom edge of a window 461 high, so no control covers it.
    EXPECT_EQ(shownColour(&form, {2, 458}), QColor(0xE0, 0xE0, 0xE0)) << "window background";
    // The button is 57 by 17 pixels, so this samples its top right corner, away from the caption,
    // where its own background has to match the window's.
    EXPECT_EQ(shownColour(control("Option1(0)"), {55, 1}), QColor(0xE0, 0xE0, 0xE0));
    EXPECT_EQ(shownColour(label("Label1(0)")), Qt::white);
    EXPECT_EQ(shownColour(label("Label3(59)")), Qt::white);
    EXPECT_EQ(shownColour(label("Label4"), {3, 3}), QApplication::palette().color(QPalette::Base))
        << "the system window colour";
    EXPECT_EQ(shownColour(label("lbRGB(0)"), {1, 1}), QColor(255, 0, 0));
    EXPECT_EQ(shownColour(label("lbRGB(4)"), {1, 1}), QColor(0, 255, 0));

    EXPECT_EQ(label("Label1(7)")->caption(), "");
    EXPECT_EQ(label("Label2(5)")->caption(), "5");
    EXPECT_EQ(label("Label2(20)")->caption(), "20");
    EXPECT_EQ(label("Label5")->caption(), "1");
    EXPECT_EQ(label("lbRGB(1)")->caption(), "G");
    // The readout starts at 255 although its slider is expected at 0 further down: the starting
    // captions are set on their own and follow the sliders from the first change on.
    EXPECT_EQ(label("lbRGB(5)")->caption(), "255");
    EXPECT_EQ(control<QLineEdit>("Text1(0)")->text(), "颜色1");
    EXPECT_EQ(control<QLineEdit>("Text3")->text(), "FCol");
    EXPECT_EQ(control<QPlainTextEdit>("T_CODE")->toPlainText(), "颜色处理结果");
    EXPECT_TRUE(control<QRadioButton>("Option1(2)")->isChecked());
    EXPECT_EQ(control<QRadioButton>("Option1(0)")->text(), "LONG");
    EXPECT_EQ(control<QPushButton>("Command1")->text(), "自定义颜色");
    EXPECT_EQ(control<QPushButton>("Command3")->text(), "产生颜色");

    struct Bar {
        const char* name;
        int pageStep;
    };
    // Naming Bar in the first element fixes the type of the list; the remaining braces are then
    // converted to it.
    for (const Bar b : {Bar{"scColor(0)", 16}, {"scColor(1)", 16}, {"scColor(2)", 16}, {"H1", 1}}) {
        SCOPED_TRACE(b.name);
        ScrollBarWidget* scrollBar = bar(b.name);
        EXPECT_EQ(scrollBar->orientation(), Qt::Horizontal);
        EXPECT_EQ(scrollBar->minimum(), 0);
        EXPECT_EQ(scrollBar->maximum(), 255);
        EXPECT_EQ(scrollBar->singleStep(), 1);
        EXPECT_EQ(scrollBar->pageStep(), b.pageStep);
        EXPECT_EQ(scrollBar->value(), 0);
    }
}

TEST_F(Form4WindowTest, FontsStandInForTheDesignedFaces) {
    struct Row {
        const char* name;
        QStringList families;
        qreal points;
        bool bold;
    };
    const Row rows[] = {
        {"Label1(0)", {"Liberation Sans"}, 6.75, false},
        {"Label3(42)", {"Liberation Sans"}, 6.75, false},
        {"lbRGB(3)", {"Liberation Sans"}, 8.25, true},
        {"Label5", {"Noto Serif CJK SC", "AR PL UMing CN"}, 12, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // QFontInfo describes the font that was really matched on this machine, while QFont would
        // just repeat what was asked for. The result therefore depends on the installed fonts, and
        // a row may list more than one acceptable family.
        const QFontInfo font(label(row.name)->font());
        EXPECT_TRUE(row.families.contains(font.family())) << font.family().toStdString();
        EXPECT_DOUBLE_EQ(font.pointSizeF(), row.points);
        EXPECT_EQ(font.bold(), row.bold);
    }
}

TEST_F(Form4WindowTest, ChineseCaptionsUseASimplifiedChineseFace) {
    // The faces that actually draw a button's caption, fallbacks included.
    auto* button = control<QPushButton>("Command3");
    QTextLayout layout(button->text(), button->font());
    // A layout yields glyph runs only after its lines have been created between beginLayout() and
    // endLayout().
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    QStringList drawnBy;
    for (const QGlyphRun& run : layout.glyphRuns()) {
        drawnBy << run.rawFont().familyName();
    }
    // Glyph runs are split by font, so a character taken from another fallback face would add a
    // second name to the list and fail the comparison.
    EXPECT_EQ(drawnBy, QStringList{"Noto Sans CJK SC"});
}

TEST_F(Form4WindowTest, LabelsLieBeneathTheBoxesInsideThem) {
    QWidget* text4 = control("Text4");
    QWidget* atText4 = form.childAt(inWindow(text4));
    // childAt() returns the deepest widget at the point. For a multi-line box that is its inner
    // viewport, so a descendant of the box counts as the box.
    EXPECT_TRUE(atText4 == text4 || text4->isAncestorOf(atText4));
    // Four pixels into the label is x = 248 in the window, well left of the boxes, which start at
    // 308, so the label itself must answer here.
    EXPECT_EQ(form.childAt(inWindow(label("Label4"), {4, 4})), label("Label4"));
    EXPECT_EQ(form.childAt(inWindow(control("Text5"))), control("Text5"));
}

TEST_F(Form4WindowTest, TabRunsThroughTheControlsInTheDesignedOrder) {
    // Focus starts on Command1, so it comes last: the seventeenth Tab closes the circle.
    // Option1(2) stands for its whole group, as Tab enters a group of radio buttons at the checked
    // one.
    const QStringList order = {
        "Command2",   "Text1(0)",   "Command3",   "T_CODE", "Option1(2)", "Text1(1)",
        "scColor(0)", "scColor(1)", "scColor(2)", "Text2",  "Text3",      "Text4",
        "Text5",      "Text6",      "Command4",   "H1",     "Command1",
    };
    QStringList reached;
    for (qsizetype step = 0; step < order.size(); ++step) {
        // The key goes to whichever widget holds the focus at that moment. In T_CODE and the other
        // multi-line boxes Tab has to move on instead of typing a tab character, or the sequence
        // would stick there.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        reached << QApplication::focusWidget()->objectName();
    }
    EXPECT_EQ(reached, order);
}

TEST_F(Form4WindowTest, WidgetsShowWhatTheModelHoldsAfterARegeneration) {
    chooseColour(200, 100, 50);
    for (const char* name : {"Label1(0)", "Label3(0)", "Label1(33)", "Label3(59)", "Label2(0)",
                             "Label2(1)", "Label2(2)", "Label2(20)", "lbRGB(0)", "lbRGB(2)"}) {
        SCOPED_TRACE(name);
        LabelWidget* cell = label(name);
        // Three pixels in from the corner is inside the border. This checks the drawing against
        // what the widget says it shows; the two checks after the loop go to the model directly
        // and would catch a cell tied to the wrong entry.
        EXPECT_EQ(shownColour(cell, {3, 3}), modelColour(cell->shown().BackColor.get()));
    }
    EXPECT_EQ(shownColour(label("Label1(0)"), {3, 3}),
              modelColour(model.Label1[0].BackColor.get()));
    EXPECT_EQ(shownColour(label("Label3(33)"), {3, 3}),
              modelColour(model.Label3[33].BackColor.get()));

    EXPECT_EQ(label("Label1(5)")->caption(), "5");
    EXPECT_EQ(label("Label3(5)")->toolTip(), text(model.Label3[5].ToolTipText));
    // The model's captions may hold carriage returns, which the widget leaves out, so they are
    // removed before the lines are compared.
    EXPECT_EQ(label("Label2(0)")->caption().split('\n'),
              QString(text(model.Label2[0].Caption)).remove('\r').split('\n'));
    EXPECT_EQ(label("Label2(0)")->caption().count('\n'), 3) << "four lines";
    EXPECT_EQ(label("lbRGB(3)")->caption(), "200");
    EXPECT_EQ(label("lbRGB(5)")->caption(), "50");
    EXPECT_EQ(bar("scColor(1)")->value(), 100);

    const QStringList lines = control<QPlainTextEdit>("T_CODE")->toPlainText().split('\n');
    // Ten line ends split into eleven pieces, the last one empty. It is an ASSERT because the
    // checks below index up to lines[10].
    ASSERT_EQ(lines.size(), 11) << "ten lines, each ended";
    EXPECT_TRUE(lines[0].startsWith("HCol1=RGB("));
    EXPECT_TRUE(lines[5].startsWith("FCol1=RGB("));
    EXPECT_EQ(lines[10], "");

    // A theme caption joins its three lines with 10 then 13.
    model.Label1[0].Caption = u"颜色(0)\n\r&H00FF8000&\n\rRGB(0,128,255)";
    // A value written straight into the model reaches the widgets through refresh(), so the
    // caption would still be the old one without this call.
    form.refresh();
    EXPECT_EQ(label("Label1(0)")->caption(), "颜色(0)\n&H00FF8000&\nRGB(0,128,255)");
}

TEST_F(Form4WindowTest, ChosenNotationsGoIntoTheModel) {
    // The point lies near the right end of a button 57 pixels wide. A stock QRadioButton reacts
    // just over its indicator and caption, so the window's buttons must accept clicks over their
    // full width.
    QTest::mouseClick(control("Option1(0)"), Qt::LeftButton, {}, {50, 8});
    EXPECT_TRUE(model.Option1[0].Value) << "a click right of the caption selects too";
    EXPECT_FALSE(model.Option1[2].Value);
    // Now the other direction, from model to widgets. The fields are set by hand, so the old
    // choice is cleared along with setting the new one.
    model.Option1[0].Value = false;
    model.Option1[3].Value = true;
    form.refresh();
    EXPECT_TRUE(control<QRadioButton>("Option1(3)")->isChecked());
    EXPECT_FALSE(control<QRadioButton>("Option1(0)")->isChecked());
}

TEST_F(Form4WindowTest, ButtonsRunTheirCommands) {
    control<QPushButton>("Command2")->click();
    EXPECT_EQ(model.ThemeCounter, 1);
    EXPECT_EQ(label("Label1(0)")->caption(), QString(text(model.Label1[0].Caption)).remove('\r'));
    EXPECT_EQ(label("Label1(0)")->caption().count('\n'), 2) << "a theme caption in three lines";
    // Cell 16 is the last that the theme repaints, so this checks the far end of its range.
    EXPECT_EQ(shownColour(label("Label1(16)"), {3, 3}),
              modelColour(model.Label1[16].BackColor.get()));
    EXPECT_EQ(control<QPlainTextEdit>("T_CODE")->toPlainText().count('\n'), 17);

    // setText() emits textChanged but not textEdited, so the command has to work with text that
    // was not typed by a user.
    control<QLineEdit>("Text1(0)")->setText("255,0,0");
    control<QLineEdit>("Text1(1)")->setText("0,0,255");
    QTest::mouseClick(control("Command3"), Qt::LeftButton);
    EXPECT_EQ(shownColour(label("Label2(0)"), {3, 3}), QColor(255, 0, 0));
    EXPECT_EQ(shownColour(label("Label2(1)"), {3, 3}), QColor(0, 0, 255));

    // Must exist before the click: a modal message box holds up the click until it is closed, and
    // this object closes it and records its text.
    testing_support::MessageBoxCloser user;
    QTest::mouseClick(control("Command4"), Qt::LeftButton);
    ASSERT_EQ(user.seen.size(), 2u);
    EXPECT_EQ(user.seen[0].text, "48");
    EXPECT_EQ(user.seen[1].text, "48");
    EXPECT_EQ(form.windowTitle(), "48");
}

TEST_F(Form4WindowTest, APressOnTheFreeAreaResetsTheWindowOncePerPress) {
    const QColor buttonFace = QApplication::palette().color(QPalette::Active, QPalette::Button);
    const QPoint freeArea(2, 458);
    testing_support::MessageBoxCloser user;
    std::vector<QColor> behindTheBox;
    // Runs while the box is still open, which is the one moment that can show whether the window
    // was repainted before the box came up or after it.
    user.whileOpen = [&] { behindTheBox.push_back(shownColour(&form, freeArea)); };

    // Sent to the native window, so that Qt itself picks the receiving widget and turns the second
    // press into a double-click event, as with a real mouse.
    QTest::mouseDClick(form.windowHandle(), Qt::RightButton, {}, freeArea);
    ASSERT_EQ(user.seen.size(), 1u) << "the second press of a double-click is no press";
    const Colour face = Colour::fromRgb(buttonFace.red(), buttonFace.green(), buttonFace.blue());
    // The box shows the colour as one decimal number with red in the lowest byte: RGB(70,130,180)
    // would read 70 + 130 * 256 + 180 * 65536 = 11829830.
    EXPECT_EQ(user.seen[0].text, QString::number(face.value()));
    ASSERT_EQ(behindTheBox.size(), 1u);
    EXPECT_EQ(behindTheBox[0], buttonFace) << "the window shows the new colour behind the box";
    EXPECT_EQ(model.Label2[0].BackColor.get(), face) << "the shades were rebuilt from it";
    EXPECT_TRUE(model.T_CODE.Text.starts_with(u"HCol1=RGB("));

    // Presses on controls without a press handler stay with the control,
    // whichever the button, the single-line and the multi-line boxes alike.
    // The code box answers the right button with its context menu, which the
    // user closes again before the next press, which would otherwise land on
    // one of the menu's entries.
    for (QWidget* widget :
         {control("Label4"), control("Label5"), control("lbRGB(2)"), control("scColor(2)"),
          control("Option1(3)"), control("Command4"), control("T_CODE"), control("Text4"),
          control("Text1(0)"), control("Text1(1)"), control("Text2"), control("Text3"),
          control("Text5"), control("Text6")}) {
        // The left button is left out because it would set off the controls' own actions; on
        // Command4, for one, it opens message boxes.
        for (const Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton}) {
            // The edge and the middle can belong to different widgets, such as the frame of a text
            // box and the viewport inside it, and each has to keep the press.
            for (const QPoint at : {QPoint(1, 1), widget->rect().center()}) {
                SCOPED_TRACE(widget->objectName().toStdString());
                // Goes through the window because Qt passes a mouse event that a widget ignores on
                // to its parent. A control that ignored the press would let it reach the window
                // and reset it.
                QTest::mouseClick(form.windowHandle(), button, {}, inWindow(widget, at));
                // The count still includes the box from the double-click above, so 1 means that no
                // further box has opened.
                EXPECT_EQ(user.seen.size(), 1u)
                    << "button " << button << " at " << at.x() << "," << at.y();
                if (QWidget* menu = QApplication::activePopupWidget()) {
                    menu->close();
                }
            }
        }
    }
}

TEST_F(Form4WindowTest, SlidersAndBoxesAreNamedByWhatTheyHold) {
    const std::pair<const char*, const char*> rows[] = {
        {"scColor(0)", "R"},    {"scColor(1)", "G"},      {"scColor(2)", "B"},
        {"H1", "色阶深度"},     {"Text1(0)", "颜色1"},    {"Text1(1)", "颜色2"},
        {"Text2", "第一前缀"},  {"Text3", "第二前缀"},    {"T_CODE", "颜色代码"},
        {"Text4", "十进制值"},  {"Text6", "HTML 颜色"},   {"Text5", "RGB 颜色"},
        {"Label4", "检视色块"}, {"Command3", "产生颜色"}, {"Option1(1)", "HTML"},
        {"lbRGB(0)", "R"},      {"lbRGB(5)", "255"},      {"Label5", "1"},
    };
    for (const auto& [name, spokenName] : rows) {
        SCOPED_TRACE(name);
        EXPECT_EQ(spoken(control(name), QAccessible::Name), spokenName);
    }
    // Before this the same readout spoke "255", so its name has to be taken from the current
    // caption and not fixed when the window is built.
    chooseColour(0, 0, 99);
    EXPECT_EQ(spoken(control("lbRGB(5)"), QAccessible::Name), "99") << "readouts speak their value";
}

TEST_F(Form4WindowTest, TheWindowCarriesTheLaunchersIcon) {
    // It comes once the first frame is on the screen.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form.windowIcon().isNull(); }));
    const QIcon icon = form.windowIcon();
    // Drawn from the vector source at every size: the middle swatch at the
    // centre, the window's grey in the margin.
    for (const int size : {16, 48, 256}) {
        SCOPED_TRACE(size);
        // pixmap() may return less than the size asked for when an icon has no picture that large,
        // so the size check that follows shows that each size can really be drawn.
        const QImage image = icon.pixmap(size).toImage();
        ASSERT_EQ(image.size(), QSize(size, size));
        EXPECT_EQ(image.pixelColor(size / 2, size / 2), QColor(0x76a4cf));
        if (size >= 48) {
            // The sampled column scales with the icon: 48 * 11 / 128 = 4 and 256 * 11 / 128 = 22.
            // At 16 it would be column 1, so the smallest size is checked at its centre alone.
            EXPECT_EQ(image.pixelColor(size * 11 / 128, size / 2), QColor(0xe0e0e0));
        }
    }
}

}  // namespace
}  // namespace window
