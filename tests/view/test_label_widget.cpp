// The label widget in the window: its first frame, its presses and what
// screen readers hear of the colour cells.
#include "view/label_widget.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

#include "colour/contrast.h"
#include "colour/text_forms.h"
#include "tests/support/shown_window.h"
#include "view/contrast_words.h"

namespace window {
namespace {

using colour::Colour;
using testing_support::EventCount;
using testing_support::spoken;
using testing_support::text;

struct LabelWidgetTest : testing_support::ShownWindow {};

TEST_F(LabelWidgetTest, DepthReadoutsCaptionReachesTheScreenJustAfterTheFirstFrame) {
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

TEST_F(LabelWidgetTest, DoubleClickOnACellPressesOnceAndPicksOnce) {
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

TEST_F(LabelWidgetTest, AnyButtonPressOnACellFillsTheInspector) {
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

TEST_F(LabelWidgetTest, ScreenReadersHearEachCellsNumberAndColour) {
    struct Row {
        const char* name;
        const char* spokenName;
        const char* description;
    };
    const Row atStart[] = {
        {"Label1(0)", "色格 0，#FFFFFF",
         "色格 0：十进制 16777215，#FFFFFF，RGB(255,255,255)；"
         "与对比色格 0 的对比度 1.00:1，未达任何等级"},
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
    // A ramp cell then says its contrast with the contrast cell under it.
    const auto expectSpeaks = [&](const char* array, std::size_t i, const Label& cell,
                                  const QString& kind, int number, const QString& contrast = {}) {
        const QString name = QStringLiteral("%1(%2)").arg(array).arg(i);
        SCOPED_TRACE(name.toStdString());
        const Colour colour = cell.BackColor.get();
        const QString said = QStringLiteral("%1 %2").arg(kind).arg(number);
        EXPECT_EQ(spoken(label(name), QAccessible::Name),
                  said + "，" + text(colour::htmlForm(colour)));
        EXPECT_EQ(spoken(label(name), QAccessible::Description),
                  said + "：十进制 " + QString::number(colour.value()) + "，" +
                      text(colour::htmlForm(colour)) + "，" + text(colour::callForm(colour)) +
                      contrast);
    };
    for (std::size_t i = 0; i < kRampCells; ++i) {
        const int index = static_cast<int>(i);
        const double ratio =
            colour::contrastRatio(model.Label1[i].BackColor.get(), model.Label3[i].BackColor.get());
        expectSpeaks(
            "Label1", i, model.Label1[i], "色格", index,
            QStringLiteral("；与对比色格 %1 的").arg(index) + text(contrastSentence(ratio)));
        expectSpeaks("Label3", i, model.Label3[i], "对比色格", index);
    }
    for (std::size_t i = 2; i < kSwatchCells; ++i) {
        expectSpeaks("Label2", i, model.Label2[i], "色样", static_cast<int>(i));
    }
}

// The contrast a ramp cell speaks, against figures worked out from the
// published luminance formula outside the program: the ratio cut, never
// rounded, to two decimals, and the levels that the cut figure reaches.
TEST_F(LabelWidgetTest, ARampCellSpeaksItsContrastWithItsContrastCell) {
    struct Row {
        int index;
        Colour cell;
        Colour contrastCell;
        const char* heard;
    };
    const Row rows[] = {
        {5, Colour(0x777777), Colour(0xFFFFFF),
         "对比度 4.47:1，通过 大字 AA、图形与控件"},  // 4.478
        {6, Colour(0x767676), Colour(0xFFFFFF),
         "对比度 4.54:1，通过 正文 AA、大字 AA、大字 AAA、图形与控件"},
        {7, Colour(0x959595), Colour(0x000000),
         "对比度 7.01:1，通过 正文 AA、正文 AAA、大字 AA、大字 AAA、图形与控件"},
        {8, Colour::fromRgb(0x70, 0xAC, 0xDE), Colour::fromRgb(0x8F, 0x53, 0x21),
         "对比度 2.52:1，未达任何等级"},
    };
    for (const Row& row : rows) {
        const auto i = static_cast<std::size_t>(row.index);
        model.Label1[i].BackColor.set(row.cell);
        model.Label3[i].BackColor.set(row.contrastCell);
    }
    form.refresh();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.index);
        const QString description =
            spoken(label(QStringLiteral("Label1(%1)").arg(row.index)), QAccessible::Description);
        EXPECT_TRUE(description.endsWith(QStringLiteral("；与对比色格 %1 的").arg(row.index) +
                                         QString::fromUtf8(row.heard)))
            << description.toStdString();
    }
    // The tool tips stay as the design writes them.
    EXPECT_EQ(label("Label1(5)")->toolTip(), text(model.Label1[5].ToolTipText));
}

TEST_F(LabelWidgetTest, CellsSpeakWhatTheLastGenerationOrThemeWroteIntoThem) {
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
    // Built as a string first: GCC 12 warns falsely (-Wrestrict) on the
    // assignment of this one-character literal.
    model.Label2[7].Caption = std::u16string(u"七");
    form.refresh();
    EXPECT_TRUE(spoken(label("Label2(7)"), QAccessible::Description).endsWith("；七"));
}

}  // namespace
}  // namespace window
