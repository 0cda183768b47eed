#include "view/form4_window.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QClipboard>
#include <QFontInfo>
#include <QGlyphRun>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRawFont>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextLayout>

#include "colour/text_forms.h"
#include "tests/support/qt_support.h"
#include "tests/support/scroll_bar_part.h"
#include "view/display_text.h"
#include "view/label_widget.h"
#include "view/scroll_bar.h"

namespace window {
namespace {

using colour::Colour;

// Twips as the design gives them; the window lays them out at 15 to a pixel.
QRect fromTwips(int left, int top, int width, int height) {
    return QRect(left / 15, top / 15, width / 15, height / 15);
}

QString text(const std::u16string& stored) {
    return QString::fromStdU16String(stored);
}

// Counts the events of one type that reach an object.
class EventCount : public QObject {
  public:
    EventCount(QObject* watched, QEvent::Type type) : type_(type) {
        watched->installEventFilter(this);
    }
    int count = 0;

  protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        count += event->type() == type_ ? 1 : 0;
        return false;
    }

  private:
    QEvent::Type type_;
};

struct Form4WindowTest : ::testing::Test {
    void SetUp() override {
        QGuiApplication::clipboard()->setText(QStringLiteral("copied before"));
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }

    template <typename Widget = QWidget>
    Widget* control(const QString& name) {
        auto* widget = form.findChild<Widget*>(name);
        EXPECT_NE(widget, nullptr) << name.toStdString();
        return widget;
    }
    LabelWidget* label(const QString& name) { return control<LabelWidget>(name); }
    ScrollBarWidget* bar(const QString& name) { return control<ScrollBarWidget>(name); }

    // The colour a widget shows at its centre, read back from the screen.
    static QColor shownColour(QWidget* widget, QPoint at = {}) {
        const QImage image = widget->grab().toImage();
        return image.pixelColor(at.isNull() ? image.rect().center() : at);
    }
    QColor modelColour(Colour colour) const { return toQColor(colour, form.systemColours()); }

    // Moves the colour sliders the way a key or an arrow would.
    void chooseColour(int red, int green, int blue) {
        bar("scColor(0)")->setValue(red);
        bar("scColor(1)")->setValue(green);
        bar("scColor(2)")->setValue(blue);
    }

    QRect part(QScrollBar* scrollBar, QStyle::SubControl subControl) {
        return testing_support::scrollBarPart(scrollBar, subControl);
    }

    // The point of a control in the coordinates of the window.
    QPoint inWindow(QWidget* widget, QPoint at = {}) {
        return widget->mapTo(&form, at.isNull() ? widget->rect().center() : at);
    }

    Form4Window form;
    WindowModel& model = form.model();
};

TEST_F(Form4WindowTest, ControlsStandWhereDesigned) {
    struct Row {
        const char* name;
        QRect twips;
    };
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
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->geometry(), row.twips);
        EXPECT_TRUE(widget->isVisible());
    }

    // Every ramp cell by the index rule: thirteen to a row, the contrast cell
    // 360 twips under its upper cell.
    for (int i = 0; i < kRampCells; ++i) {
        SCOPED_TRACE(i);
        const int left = 60 + 720 * (i % 13);
        const int top = 60 + 720 * (i / 13);
        EXPECT_EQ(label(QStringLiteral("Label1(%1)").arg(i))->geometry(),
                  fromTwips(left, top, 735, 375));
        EXPECT_EQ(label(QStringLiteral("Label3(%1)").arg(i))->geometry(),
                  fromTwips(left, top + 360, 735, 375));
    }
}

TEST_F(Form4WindowTest, WindowIsFixedWithMinimiseAndCloseAndStartsOnCommand1) {
    EXPECT_EQ(form.size(), QSize(632, 461)) << "client area 9480 x 6915 twips";
    EXPECT_EQ(form.minimumSize(), form.size());
    EXPECT_EQ(form.maximumSize(), form.size());
    const Qt::WindowFlags flags = form.windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(form.windowTitle(), "Form1");

    EXPECT_EQ(QApplication::focusWidget(), control("Command1"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "copied before");
}

TEST_F(Form4WindowTest, StartsShowingTheInitialStateInTheDesignedLook) {
    EXPECT_EQ(shownColour(&form, {2, 458}), QColor(0xE0, 0xE0, 0xE0)) << "window background";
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
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    QStringList drawnBy;
    for (const QGlyphRun& run : layout.glyphRuns()) {
        drawnBy << run.rawFont().familyName();
    }
    EXPECT_EQ(drawnBy, QStringList{"Noto Sans CJK SC"});
}

TEST_F(Form4WindowTest, LabelsLieBeneathTheBoxesInsideThem) {
    QWidget* text4 = control("Text4");
    QWidget* atText4 = form.childAt(inWindow(text4));
    EXPECT_TRUE(atText4 == text4 || text4->isAncestorOf(atText4));
    EXPECT_EQ(form.childAt(inWindow(label("Label4"), {4, 4})), label("Label4"));
    EXPECT_EQ(form.childAt(inWindow(control("Text5"))), control("Text5"));
}

TEST_F(Form4WindowTest, DraggingAColourSliderRegeneratesOnEveryStepAndOnceOnRelease) {
    ScrollBarWidget* red = bar("scColor(0)");
    QLineEdit* firstPrefix = control<QLineEdit>("Text2");
    QSignalSpy scrolls(red, &ScrollBarWidget::scrolled);
    QSignalSpy changes(red, &ScrollBarWidget::changed);
    const auto codeStartsWith = [&](const char* prefix) {
        return model.T_CODE.Text.starts_with(QString(prefix).toStdU16String());
    };

    firstPrefix->setText("AA");
    const QPoint thumb = part(red, QStyle::SC_ScrollBarSlider).center();
    QTest::mousePress(red, Qt::LeftButton, {}, thumb);
    QTest::mouseMove(red, thumb + QPoint(30, 0));
    const int firstStep = red->value();
    ASSERT_GT(firstStep, 0);
    EXPECT_EQ(model.scColor[0].Value.get(), firstStep);
    EXPECT_EQ(label("lbRGB(3)")->caption(), QString::number(firstStep));
    EXPECT_TRUE(codeStartsWith("AA1=RGB("));

    firstPrefix->setText("BB");  // an edited prefix takes effect at the next step
    QTest::mouseMove(red, thumb + QPoint(60, 0));
    const int secondStep = red->value();
    ASSERT_GT(secondStep, firstStep);
    EXPECT_EQ(model.scColor[0].Value.get(), secondStep);
    EXPECT_EQ(label("lbRGB(3)")->caption(), QString::number(secondStep));
    EXPECT_TRUE(codeStartsWith("BB1=RGB("));
    EXPECT_EQ(scrolls.count(), 2);
    EXPECT_EQ(changes.count(), 0) << "nothing but Scroll while the thumb is held";

    firstPrefix->setText("CC");
    QTest::mouseRelease(red, Qt::LeftButton, {}, thumb + QPoint(60, 0));
    EXPECT_EQ(scrolls.count(), 2);
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes[0][0].toInt(), secondStep);
    EXPECT_TRUE(codeStartsWith("CC1=RGB(")) << "the release regenerated";

    // A press on the thumb and a release without a move changes nothing.
    firstPrefix->setText("DD");
    const QPoint still = part(red, QStyle::SC_ScrollBarSlider).center();
    QTest::mousePress(red, Qt::LeftButton, {}, still);
    QTest::mouseRelease(red, Qt::LeftButton, {}, still);
    EXPECT_EQ(changes.count(), 1);
    EXPECT_TRUE(codeStartsWith("CC1=RGB("));
}

TEST_F(Form4WindowTest, EveryOtherMoveOfAColourSliderIsOneChange) {
    struct Move {
        const char* name;
        std::function<void(QScrollBar*)> act;
        int value;
    };
    const Move moves[] = {
        {"arrow",
         [&](QScrollBar* b) {
             QTest::mouseClick(b, Qt::LeftButton, {},
                               part(b, QStyle::SC_ScrollBarAddLine).center());
         },
         1},
        {"track",
         [&](QScrollBar* b) {
             QTest::mouseClick(b, Qt::LeftButton, {},
                               part(b, QStyle::SC_ScrollBarAddPage).center());
         },
         17},
        {"key",
         [&](QScrollBar* b) {
             b->setFocus(Qt::TabFocusReason);
             QTest::keyClick(b, Qt::Key_Right);
         },
         18},
    };
    ScrollBarWidget* green = bar("scColor(1)");
    QSignalSpy scrolls(green, &ScrollBarWidget::scrolled);
    QSignalSpy changes(green, &ScrollBarWidget::changed);
    int expectedChanges = 0;
    for (const Move& move : moves) {
        SCOPED_TRACE(move.name);
        move.act(green);
        ++expectedChanges;
        EXPECT_EQ(changes.count(), expectedChanges);
        EXPECT_EQ(scrolls.count(), 0);
        EXPECT_EQ(model.scColor[1].Value.get(), move.value);
        EXPECT_EQ(label("lbRGB(4)")->caption(), QString::number(move.value));
        EXPECT_EQ(model.Label2[0].BackColor.get(), Colour::fromRgb(0, move.value, 0));
    }
}

TEST_F(Form4WindowTest, DepthReadoutsCaptionReachesTheScreenJustAfterTheFirstFrame) {
    // What the screen shows, not a fresh rendering of the label: its caption
    // is left out of its first frame and must follow without any prompting.
    QTest::qWait(50);
    const QImage screen = form.screen()->grabWindow(form.winId()).toImage();
    const QRect readout = label("Label5")->geometry();
    int captionPixels = 0;
    for (int y = readout.top(); y <= readout.bottom(); ++y) {
        for (int x = readout.left(); x <= readout.right(); ++x) {
            captionPixels += screen.pixelColor(x, y) != QColor(0xE0, 0xE0, 0xE0) ? 1 : 0;
        }
    }
    EXPECT_GT(captionPixels, 0) << "the readout's \"1\" on the window's background";
}

TEST_F(Form4WindowTest, DepthSliderShowsTheDepthAndLeavesTheSwatches) {
    ScrollBarWidget* depth = bar("H1");
    depth->setFocus(Qt::TabFocusReason);
    for (int step = 0; step < 37; ++step) {
        QTest::keyClick(depth, Qt::Key_Right);
    }
    EXPECT_EQ(model.H1.Value.get(), 37);
    EXPECT_EQ(model.ShadeDepth, 37);
    EXPECT_EQ(label("Label5")->caption(), "37");
    EXPECT_EQ(model.Label2[20].BackColor.get(), colour::kWhite) << "nothing regenerated";
    EXPECT_EQ(model.T_CODE.Text, u"颜色处理结果");
}

TEST_F(Form4WindowTest, TabRunsThroughTheControlsInTheDesignedOrder) {
    const QStringList order = {
        "Command2",   "Text1(0)",   "Command3",   "T_CODE", "Option1(2)", "Text1(1)",
        "scColor(0)", "scColor(1)", "scColor(2)", "Text2",  "Text3",      "Text4",
        "Text5",      "Text6",      "Command4",   "H1",     "Command1",
    };
    QStringList reached;
    for (qsizetype step = 0; step < order.size(); ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        reached << QApplication::focusWidget()->objectName();
    }
    EXPECT_EQ(reached, order);
}

TEST_F(Form4WindowTest, FocusOnAnOutputBoxSelectsItAndCopiesItsExactText) {
    chooseColour(10, 20, 30);
    QTest::mouseClick(label("Label1(14)"), Qt::LeftButton);
    ASSERT_NE(model.T_CODE.Text.find(u"\r\r"), std::u16string::npos);

    struct Box {
        const char* name;
        const TextBox& model;
    };
    for (const Box box : {Box{"T_CODE", model.T_CODE},
                          {"Text4", model.Text4},
                          {"Text5", model.Text5},
                          {"Text6", model.Text6}}) {
        SCOPED_TRACE(box.name);
        control(box.name)->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(QGuiApplication::clipboard()->text(), text(box.model.Text))
            << "the stored codes, not the shown line breaks";
        EXPECT_EQ(box.model.SelStart, 0);
        EXPECT_EQ(box.model.SelLength, static_cast<Long>(box.model.Text.size()));
    }
    auto* code = control<QPlainTextEdit>("T_CODE");
    code->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(code->textCursor().selectionStart(), 0);
    EXPECT_EQ(code->textCursor().selectionEnd(), code->toPlainText().size());
}

TEST_F(Form4WindowTest, FocusOnAnInputBoxOrAnEmptyBoxLeavesTheClipboard) {
    for (const char* name : {"Text1(0)", "Text1(1)", "Text4", "Text6"}) {
        SCOPED_TRACE(name);
        control(name)->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(QGuiApplication::clipboard()->text(), "copied before");
    }
    auto* input = control<QLineEdit>("Text1(1)");
    input->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(input->selectedText(), "颜色2");
    EXPECT_EQ(model.Text1[1].SelLength, 3);
}

TEST_F(Form4WindowTest, ClickingIntoABoxSelectsItsWholeText) {
    auto* code = control<QPlainTextEdit>("T_CODE");
    QTest::mouseClick(code->viewport(), Qt::LeftButton, {}, {5, 5});
    ASSERT_TRUE(QTest::qWaitFor([&] { return code->textCursor().hasSelection(); }));
    EXPECT_EQ(code->textCursor().selectedText(), "颜色处理结果");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "颜色处理结果");
    EXPECT_EQ(model.T_CODE.SelLength, 6);

    auto* input = control<QLineEdit>("Text1(0)");
    QTest::mouseClick(input, Qt::LeftButton, {}, {3, 3});
    ASSERT_TRUE(QTest::qWaitFor([&] { return input->hasSelectedText(); }));
    EXPECT_EQ(input->selectedText(), "颜色1");
}

TEST_F(Form4WindowTest, WidgetsShowWhatTheModelHoldsAfterARegeneration) {
    chooseColour(200, 100, 50);
    for (const char* name : {"Label1(0)", "Label3(0)", "Label1(33)", "Label3(59)", "Label2(0)",
                             "Label2(1)", "Label2(2)", "Label2(20)", "lbRGB(0)", "lbRGB(2)"}) {
        SCOPED_TRACE(name);
        LabelWidget* cell = label(name);
        EXPECT_EQ(shownColour(cell, {3, 3}), modelColour(cell->shown().BackColor.get()));
    }
    EXPECT_EQ(shownColour(label("Label1(0)"), {3, 3}),
              modelColour(model.Label1[0].BackColor.get()));
    EXPECT_EQ(shownColour(label("Label3(33)"), {3, 3}),
              modelColour(model.Label3[33].BackColor.get()));

    EXPECT_EQ(label("Label1(5)")->caption(), "5");
    EXPECT_EQ(label("Label3(5)")->toolTip(), text(model.Label3[5].ToolTipText));
    EXPECT_EQ(label("Label2(0)")->caption().split('\n'),
              QString(text(model.Label2[0].Caption)).remove('\r').split('\n'));
    EXPECT_EQ(label("Label2(0)")->caption().count('\n'), 3) << "four lines";
    EXPECT_EQ(label("lbRGB(3)")->caption(), "200");
    EXPECT_EQ(label("lbRGB(5)")->caption(), "50");
    EXPECT_EQ(bar("scColor(1)")->value(), 100);

    const QStringList lines = control<QPlainTextEdit>("T_CODE")->toPlainText().split('\n');
    ASSERT_EQ(lines.size(), 11) << "ten lines, each ended";
    EXPECT_TRUE(lines[0].startsWith("HCol1=RGB("));
    EXPECT_TRUE(lines[5].startsWith("FCol1=RGB("));
    EXPECT_EQ(lines[10], "");

    // A theme caption joins its three lines with 10 then 13.
    model.Label1[0].Caption = u"颜色(0)\n\r&H00FF8000&\n\rRGB(0,128,255)";
    form.refresh();
    EXPECT_EQ(label("Label1(0)")->caption(), "颜色(0)\n&H00FF8000&\nRGB(0,128,255)");
}

TEST_F(Form4WindowTest, DoubleClickOnACellPressesOnceAndPicksOnce) {
    chooseColour(10, 20, 30);
    LabelWidget* cell = label("Label1(14)");
    const Colour picked = model.Label1[14].BackColor.get();
    QSignalSpy presses(cell, &LabelWidget::mouseDown);
    QSignalSpy doubleClicks(cell, &LabelWidget::dblClick);
    QSignalSpy sliderChanges(bar("scColor(0)"), &ScrollBarWidget::changed);
    EventCount toolTipChanges(label("Label3(40)"), QEvent::ToolTipChange);
    const colour::Rgb before = colour::LongToRgb(model.Label2[0].BackColor.get());
    const colour::Rgb after = colour::LongToRgb(picked);
    ASSERT_TRUE(before.red != after.red && before.green != after.green && before.blue != after.blue)
        << "the pick moves all three sliders, so its pass runs three nested passes";

    // Through the window, as a real X server delivers it: press, release,
    // double-click, release.
    QTest::mouseDClick(form.windowHandle(), Qt::LeftButton, {}, inWindow(cell));
    EXPECT_EQ(toolTipChanges.count, 1)
        << "the widgets show the end of the pick once, not what each nested pass wrote";

    EXPECT_EQ(presses.count(), 1);
    EXPECT_EQ(doubleClicks.count(), 1);
    EXPECT_EQ(model.PickCount, 1) << "one pick, into colour 1";
    EXPECT_EQ(model.Color1, picked);
    EXPECT_EQ(control<QLineEdit>("Text1(0)")->text(), text(colour::callForm(picked)));
    ASSERT_NE(model.Label1[14].BackColor.get(), picked) << "the pick regenerated the palette";
    EXPECT_EQ(control<QPlainTextEdit>("Text4")->toPlainText(), QString::number(picked.value()))
        << "the inspector shows the cell as it was before the pick: no press after it";

    // The pick moved the sliders in the model, whose own Change handling ran
    // there; the widgets only follow, raising nothing more.
    const colour::Rgb channels = colour::LongToRgb(picked);
    EXPECT_EQ(bar("scColor(0)")->value(), channels.red);
    EXPECT_EQ(bar("scColor(2)")->value(), channels.blue);
    EXPECT_EQ(sliderChanges.count(), 0);
}

TEST_F(Form4WindowTest, AnyButtonPressOnACellFillsTheInspector) {
    chooseColour(10, 10, 10);
    for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
        SCOPED_TRACE(button);
        model.Text6.Text.clear();
        QTest::mouseClick(form.windowHandle(), button, {}, inWindow(label("Label2(3)")));
        EXPECT_EQ(control<QLineEdit>("Text6")->text(),
                  text(colour::htmlForm(model.Label2[3].BackColor.get())));
        EXPECT_EQ(shownColour(label("Label4"), {3, 3}),
                  modelColour(model.Label2[3].BackColor.get()));
    }
    EXPECT_EQ(model.PickCount, 0);
}

TEST_F(Form4WindowTest, TypedTextAndChosenNotationsGoIntoTheModel) {
    auto* prefix = control<QLineEdit>("Text2");
    prefix->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(prefix, "Tone");
    EXPECT_EQ(model.Text2.Text, u"Tone");
    EXPECT_EQ(model.Text2.SelStart, 4);
    EXPECT_EQ(model.Text2.SelLength, 0);

    QTest::mouseClick(control("Option1(0)"), Qt::LeftButton, {}, {50, 8});
    EXPECT_TRUE(model.Option1[0].Value) << "a click right of the caption selects too";
    EXPECT_FALSE(model.Option1[2].Value);
    model.Option1[0].Value = false;
    model.Option1[3].Value = true;
    form.refresh();
    EXPECT_TRUE(control<QRadioButton>("Option1(3)")->isChecked());
    EXPECT_FALSE(control<QRadioButton>("Option1(0)")->isChecked());
}

TEST_F(Form4WindowTest, EditingTheCodeKeepsTheStoredLineEndsOutsideTheEdit) {
    chooseColour(1, 2, 3);
    const std::u16string generated = model.T_CODE.Text;
    auto* code = control<QPlainTextEdit>("T_CODE");
    code->setFocus(Qt::TabFocusReason);

    QTest::keyClick(code, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(code, "x");
    EXPECT_EQ(model.T_CODE.Text, generated + u"x");

    QTextCursor cursor = code->textCursor();
    cursor.movePosition(QTextCursor::Start);
    cursor.movePosition(QTextCursor::EndOfBlock);  // the end of the first line
    code->setTextCursor(cursor);
    QTest::keyClick(code, Qt::Key_Return);
    const std::size_t firstEnd = generated.find(u'\r');
    EXPECT_EQ(model.T_CODE.Text,
              generated.substr(0, firstEnd) + u"\r\n" + generated.substr(firstEnd) + u"x");
    EXPECT_EQ(code->toPlainText(), displayText(model.T_CODE.Text));

    QTest::keyClick(code, Qt::Key_Backspace);
    EXPECT_EQ(model.T_CODE.Text, generated + u"x");
}

TEST_F(Form4WindowTest, ButtonsRunTheirCommands) {
    control<QPushButton>("Command2")->click();
    EXPECT_EQ(model.ThemeCounter, 1);
    EXPECT_EQ(label("Label1(0)")->caption(), QString(text(model.Label1[0].Caption)).remove('\r'));
    EXPECT_EQ(label("Label1(0)")->caption().count('\n'), 2) << "a theme caption in three lines";
    EXPECT_EQ(shownColour(label("Label1(16)"), {3, 3}),
              modelColour(model.Label1[16].BackColor.get()));
    EXPECT_EQ(control<QPlainTextEdit>("T_CODE")->toPlainText().count('\n'), 17);

    control<QLineEdit>("Text1(0)")->setText("255,0,0");
    control<QLineEdit>("Text1(1)")->setText("0,0,255");
    QTest::mouseClick(control("Command3"), Qt::LeftButton);
    EXPECT_EQ(shownColour(label("Label2(0)"), {3, 3}), QColor(255, 0, 0));
    EXPECT_EQ(shownColour(label("Label2(1)"), {3, 3}), QColor(0, 0, 255));

    testing_support::MessageBoxCloser user;
    QTest::mouseClick(control("Command4"), Qt::LeftButton);
    ASSERT_EQ(user.seen.size(), 2u);
    EXPECT_EQ(user.seen[0].text, "48");
    EXPECT_EQ(user.seen[1].text, "48");
    EXPECT_EQ(form.windowTitle(), "48");
}

TEST_F(Form4WindowTest, EnterInAnInputBoxGeneratesAndEveryKeyStillReachesTheBox) {
    auto* first = control<QLineEdit>("Text1(0)");
    first->setText("255,0,0");
    control<QLineEdit>("Text1(1)")->setText("0,0,255");
    first->setFocus(Qt::TabFocusReason);
    QTest::keyClick(first, Qt::Key_End);
    QTest::keyClicks(first, "0");
    EXPECT_EQ(model.Text1[0].Text, u"255,0,00") << "the key reached the box";
    EXPECT_EQ(model.Label2[0].BackColor.get(), colour::kWhite) << "no Enter, no generation";

    QTest::keyClick(first, Qt::Key_Return);
    EXPECT_EQ(model.Color1, Colour(255));
    EXPECT_EQ(shownColour(label("Label2(0)"), {3, 3}), QColor(255, 0, 0));
    EXPECT_EQ(shownColour(label("Label2(1)"), {3, 3}), QColor(0, 0, 255));
    EXPECT_EQ(first->text(), "255,0,00");
}

TEST_F(Form4WindowTest, TypedColoursInAChosenNotationBuildTheCustomTheme) {
    // Typed the way a user types: focus, select all, type over, Enter.
    const auto typeInto = [&](const QString& box, const QString& typed) {
        auto* edit = control<QLineEdit>(box);
        edit->setFocus(Qt::TabFocusReason);
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(edit, typed);
    };
    QTest::mouseClick(control("Option1(1)"), Qt::LeftButton);  // HTML
    typeInto("Text1(0)", "#ff8000");
    typeInto("Text1(1)", "0080FF");
    QTest::keyClick(control("Text1(1)"), Qt::Key_Return);

    EXPECT_EQ(model.Color1.value(), 33023);
    EXPECT_EQ(model.Color2.value(), 0xFF8000);
    EXPECT_EQ(shownColour(label("Label2(0)"), {3, 3}), QColor(255, 128, 0));
    EXPECT_EQ(shownColour(label("Label2(1)"), {3, 3}), QColor(0, 128, 255));
    EXPECT_EQ(label("Label1(12)")->caption(), "颜色(12)\n&H000080FF&\nRGB(255,128,0)");
    EXPECT_EQ(shownColour(label("Label1(12)"), {3, 3}), QColor(255, 128, 0));
    EXPECT_EQ(control<QLineEdit>("Text1(0)")->text(), "#ff8000") << "the boxes keep their texts";
}

TEST_F(Form4WindowTest, APressOnTheFreeAreaResetsTheWindowOncePerPress) {
    const QColor buttonFace = QApplication::palette().color(QPalette::Active, QPalette::Button);
    const QPoint freeArea(2, 458);
    testing_support::MessageBoxCloser user;
    std::vector<QColor> behindTheBox;
    user.whileOpen = [&] { behindTheBox.push_back(shownColour(&form, freeArea)); };

    QTest::mouseDClick(form.windowHandle(), Qt::RightButton, {}, freeArea);
    ASSERT_EQ(user.seen.size(), 1u) << "the second press of a double-click is no press";
    const Colour face = Colour::fromRgb(buttonFace.red(), buttonFace.green(), buttonFace.blue());
    EXPECT_EQ(user.seen[0].text, QString::number(face.value()));
    ASSERT_EQ(behindTheBox.size(), 1u);
    EXPECT_EQ(behindTheBox[0], buttonFace) << "the window shows the new colour behind the box";
    EXPECT_EQ(model.Label2[0].BackColor.get(), face) << "the shades were rebuilt from it";
    EXPECT_TRUE(model.T_CODE.Text.starts_with(u"HCol1=RGB("));

    // Presses on controls without a press handler stay with the control,
    // whichever the button, the single-line and the multi-line boxes alike.
    // The code box answers the right button with its context menu, which the
    // user closes again.
    QTimer menuCloser;
    QObject::connect(&menuCloser, &QTimer::timeout, [] {
        if (QWidget* menu = QApplication::activePopupWidget()) {
            menu->close();
        }
    });
    menuCloser.start(10);
    for (QWidget* widget :
         {control("Label4"), control("Label5"), control("lbRGB(2)"), control("scColor(2)"),
          control("Option1(3)"), control("Command4"), control("T_CODE"), control("Text4"),
          control("Text1(0)"), control("Text1(1)"), control("Text2"), control("Text3"),
          control("Text5"), control("Text6")}) {
        for (const Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton}) {
            for (const QPoint at : {QPoint(1, 1), widget->rect().center()}) {
                SCOPED_TRACE(widget->objectName().toStdString());
                QTest::mouseClick(form.windowHandle(), button, {}, inWindow(widget, at));
                EXPECT_EQ(user.seen.size(), 1u)
                    << "button " << button << " at " << at.x() << "," << at.y();
            }
        }
    }
}

QString spoken(QWidget* widget, QAccessible::Text which) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    return accessible == nullptr ? QStringLiteral("(not accessible)") : accessible->text(which);
}

TEST_F(Form4WindowTest, ScreenReadersHearEachCellsNumberAndColour) {
    struct Row {
        const char* name;
        const char* spokenName;
        const char* description;
    };
    const Row atStart[] = {
        {"Label1(0)", "色格 0，#FFFFFF", "色格 0：十进制 16777215，#FFFFFF，RGB(255,255,255)"},
        {"Label3(59)", "对比色格 59，#FFFFFF",
         "对比色格 59：十进制 16777215，#FFFFFF，RGB(255,255,255)"},
        {"Label2(0)", "颜色预览 1，#FFFFFF",
         "颜色预览 1：十进制 16777215，#FFFFFF，RGB(255,255,255)"},
        {"Label2(20)", "色样 20，#FFFFFF", "色样 20：十进制 16777215，#FFFFFF，RGB(255,255,255)"},
    };
    for (const Row& row : atStart) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(QAccessible::queryAccessibleInterface(label(row.name))->role(),
                  QAccessible::StaticText);
        EXPECT_EQ(spoken(label(row.name), QAccessible::Name), row.spokenName);
        EXPECT_EQ(spoken(label(row.name), QAccessible::Description), row.description);
    }

    chooseColour(70, 130, 180);
    const Row afterGeneration[] = {
        {"Label2(0)", "颜色预览 1，#4682B4",
         "颜色预览 1：十进制 11829830，#4682B4，RGB(70,130,180)；"
         "Tarnvik，Long=11829830，#4682B4，RGB(70,130,180)"},
        {"Label2(1)", "颜色预览 2，#B97D4B",
         "颜色预览 2：十进制 4947385，#B97D4B，RGB(185,125,75)；"
         "Selvane，Long=4947385，#B97D4B，RGB(185,125,75)"},
    };
    for (const Row& row : afterGeneration) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(spoken(label(row.name), QAccessible::Name), row.spokenName);
        EXPECT_EQ(spoken(label(row.name), QAccessible::Description), row.description);
    }

    // Every cell of the three arrays says the colour it now shows; the ramp
    // cells and swatches carry no caption beyond their number.
    const auto expectSpeaks = [&](const char* array, std::size_t i, const Label& cell,
                                  const QString& kind, int number) {
        const QString name = QStringLiteral("%1(%2)").arg(array).arg(i);
        SCOPED_TRACE(name.toStdString());
        const Colour colour = cell.BackColor.get();
        const QString said = QStringLiteral("%1 %2").arg(kind).arg(number);
        EXPECT_EQ(spoken(label(name), QAccessible::Name),
                  said + "，" + text(colour::htmlForm(colour)));
        EXPECT_EQ(spoken(label(name), QAccessible::Description),
                  said + "：十进制 " + QString::number(colour.value()) + "，" +
                      text(colour::htmlForm(colour)) + "，" + text(colour::callForm(colour)));
    };
    for (std::size_t i = 0; i < kRampCells; ++i) {
        const int index = static_cast<int>(i);
        expectSpeaks("Label1", i, model.Label1[i], "色格", index);
        expectSpeaks("Label3", i, model.Label3[i], "对比色格", index);
    }
    for (std::size_t i = 2; i < kSwatchCells; ++i) {
        expectSpeaks("Label2", i, model.Label2[i], "色样", static_cast<int>(i));
    }
}

TEST_F(Form4WindowTest, CellsSpeakWhatTheLastGenerationOrThemeWroteIntoThem) {
    const auto spokenName = [&](const char* name) {
        return spoken(label(name), QAccessible::Name);
    };
    bar("scColor(0)")->setValue(40);
    EXPECT_EQ(spokenName("Label2(0)"), "颜色预览 1，#280000");
    const QString rampCell17 = spokenName("Label1(17)");
    EXPECT_EQ(rampCell17, "色格 17，" + text(colour::htmlForm(model.Label1[17].BackColor.get())));

    // The theme repaints cells 0..16, each with a caption of its own that
    // the description reads out after the colour.
    control<QPushButton>("Command2")->click();
    const Colour themed = model.Label1[3].BackColor.get();
    EXPECT_EQ(spokenName("Label1(3)"), "色格 3，" + text(colour::htmlForm(themed)));
    const QString description = spoken(label("Label1(3)"), QAccessible::Description);
    EXPECT_TRUE(description.startsWith("色格 3：十进制 " + QString::number(themed.value())))
        << description.toStdString();
    EXPECT_TRUE(
        description.endsWith("；" + QString(label("Label1(3)")->caption()).replace('\n', "，")))
        << description.toStdString();
    EXPECT_EQ(spokenName("Label1(17)"), rampCell17) << "beyond the theme, the ramp stays";

    // A caption changed alone is read out too.
    model.Label2[7].Caption = u"七";
    form.refresh();
    EXPECT_TRUE(spoken(label("Label2(7)"), QAccessible::Description).endsWith("；七"));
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
    chooseColour(0, 0, 99);
    EXPECT_EQ(spoken(control("lbRGB(5)"), QAccessible::Name), "99") << "readouts speak their value";
}

TEST_F(Form4WindowTest, TheWindowCarriesTheLaunchersIcon) {
    const QIcon icon = form.windowIcon();
    ASSERT_FALSE(icon.isNull());
    // Drawn from the vector source at every size: the middle swatch at the
    // centre, the window's grey in the margin.
    for (const int size : {16, 48, 256}) {
        SCOPED_TRACE(size);
        const QImage image = icon.pixmap(size).toImage();
        ASSERT_EQ(image.size(), QSize(size, size));
        EXPECT_EQ(image.pixelColor(size / 2, size / 2), QColor(0x76a4cf));
        if (size >= 48) {
            EXPECT_EQ(image.pixelColor(size * 11 / 128, size / 2), QColor(0xe0e0e0));
        }
    }
}

}  // namespace
}  // namespace window
