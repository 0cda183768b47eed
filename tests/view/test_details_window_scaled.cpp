// The details window on a screen of twice the usual density: its colour
// patches (the swatch, the pairs' samples and the suggestions') fill whole
// device pixels, their borders two of them wide with no blended edge, and no
// text is cut short.
#include <gtest/gtest.h>

#include <QAction>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTest>

#include "tests/support/qt_support.h"
#include "tests/support/twice_the_density.h"
#include "view/details_window.h"
#include "view/form4_window.h"

namespace window {
namespace {

using testing_support::kScale;
using testing_support::kScaleSet;

struct DetailsWindowScaledTest : ::testing::Test {
    void SetUp() override {
        ASSERT_TRUE(kScaleSet);
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        form.model().Label1[14].BackColor.set(colour::Colour::fromRgb(0x46, 0x82, 0xB4));
        form.model().Label3[14].BackColor.set(colour::Colour::fromRgb(0xB9, 0x7D, 0x4B));
        form.refresh();
        QTest::mouseClick(form.findChild<QWidget*>("Label1(14)"), Qt::LeftButton);
        form.findChild<QAction*>(kDetailsActionName)->trigger();
        details = form.findChild<DetailsWindow*>("details");
        ASSERT_NE(details, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(details));
    }

    Form4Window form;
    DetailsWindow* details = nullptr;
};

// Every device pixel of a patch: its outer ring of one logical pixel in the
// border's colour, within it the patch's own colour wherever no sample text
// can reach (the whole of a swatch; a sample's padding).
void expectFilledInWholePixels(QWidget* patch, QColor border, QColor inside, int padding) {
    SCOPED_TRACE(patch->objectName().toStdString());
    const QImage image = patch->grab().toImage();
    ASSERT_EQ(image.devicePixelRatio(), kScale);
    ASSERT_EQ(image.size(), patch->size() * kScale);
    const int ring = kScale;
    const int clear = ring + padding * kScale;
    int wrong = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const int edge = std::min({x, y, image.width() - 1 - x, image.height() - 1 - y});
            if (edge < ring) {
                wrong += image.pixelColor(x, y) != border ? 1 : 0;
            } else if (edge < clear || padding < 0) {
                wrong += image.pixelColor(x, y) != inside ? 1 : 0;
            }
        }
    }
    EXPECT_EQ(wrong, 0);
}

TEST_F(DetailsWindowScaledTest, PatchesFillWholeDevicePixels) {
    const QColor border = details->palette().color(QPalette::WindowText);
    const QColor steelBlue(0x46, 0x82, 0xB4);
    // A swatch has no text: all of its inside is its colour.
    expectFilledInWholePixels(details->findChild<QWidget*>("swatch"), border, steelBlue, -1);
    const colour::Rgb colour2 = colour::LongToRgb(form.model().Color2);
    for (const char* pair : kPairNames) {
        auto* sample = details->findChild<QWidget*>(pair)->findChild<QWidget*>("sample");
        ASSERT_NE(sample, nullptr) << pair;
        // Colour 1 is shown as text on colour 2, the others on the inspected
        // colour.
        const QColor background = QLatin1String(pair) == QLatin1String("pairColours")
                                      ? QColor(colour2.red, colour2.green, colour2.blue)
                                      : steelBlue;
        expectFilledInWholePixels(sample, border, background, 3);
    }
    // Each suggestion's patch, on the background its name ends with.
    int suggestions = 0;
    for (QWidget* patch : details->findChildren<QWidget*>()) {
        if (!patch->objectName().startsWith(QLatin1String("suggestion(")) || !patch->isVisible()) {
            continue;
        }
        const QString name = patch->accessibleName();
        const qsizetype at = name.lastIndexOf(QStringLiteral("背景 #"));
        ASSERT_GE(at, 0) << name.toStdString();
        expectFilledInWholePixels(patch, border, QColor(name.mid(at + 3, 7)), 1);
        ++suggestions;
    }
    EXPECT_GT(suggestions, 0);
}

// The screen is 400 logical pixels a side here: the window keeps within it.
TEST_F(DetailsWindowScaledTest, KeepsWithinTheScreen) {
    EXPECT_TRUE(details->screen()->availableGeometry().contains(details->frameGeometry()));
    EXPECT_LT(details->height(), details->sizeHint().height());
}

TEST_F(DetailsWindowScaledTest, NoTextIsCutShort) {
    const QImage image = details->grab().toImage();
    EXPECT_EQ(image.size(), details->size() * kScale);
    for (QLabel* label : details->findChildren<QLabel*>()) {
        if (!label->isVisible()) {
            continue;
        }
        SCOPED_TRACE(label->text().toStdString());
        EXPECT_GE(label->width(), label->sizeHint().width());
        EXPECT_GE(label->height(), label->sizeHint().height());
    }
    // The forms' texts, with the few pixels of a box's own margins.
    for (QLineEdit* box : details->findChildren<QLineEdit*>()) {
        SCOPED_TRACE(box->text().toStdString());
        EXPECT_LE(box->fontMetrics().horizontalAdvance(box->text()) + 8, box->width());
    }
}

}  // namespace
}  // namespace window
