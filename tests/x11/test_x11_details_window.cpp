// The details window on a real X server with a window manager: Ctrl+I typed
// and ramp cells pressed with real X input (xdotool), and what the window then
// shows read back against a table that colorjs.io and apca-w3 computed.
// Run under tests/x11/run_on_xvfb.sh --wm; the CTest label is x11.
#include <gtest/gtest.h>

#include <QAction>
#include <QCursor>
#include <QFile>
#include <QGroupBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>
#include <array>
#include <optional>

#include "colour/css_forms.h"
#include "colour/forms.h"
#include "platform/qt_text.h"
#include "tests/support/other_programs.h"
#include "tests/support/qt_support.h"
#include "view/details_window.h"
#include "view/form4_window.h"
#include "view/label_widget.h"

namespace window {
namespace {

using testing_support::kX11WaitMs;
using testing_support::xdotool;

// "色格 20" for Label1(20), "对比色格 30" for Label3(30), as the window names
// the ramp's cells to the user.
QString spokenCell(const QString& cell) {
    static const QRegularExpression kMember(QStringLiteral(R"(^(Label1|Label3)\((\d+)\)$)"));
    const QRegularExpressionMatch match = kMember.match(cell);
    EXPECT_TRUE(match.hasMatch()) << cell.toStdString();
    return (match.captured(1) == QLatin1String("Label1") ? QStringLiteral("色格 ")
                                                         : QStringLiteral("对比色格 ")) +
           match.captured(2);
}

// The presses and the contrast figures the window must show for each: the
// table that tests/export/consumers/details_table.mjs computes with
// colorjs.io and apca-w3 (and checks under the consumers label), from the
// palette of RGB(70,130,180), whose ramp cells are LightenColor of it and
// their contrast cells InvertColor of those.
QJsonArray pressTable() {
    QFile file(QStringLiteral(SHADES_DETAILS_PRESSES));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << SHADES_DETAILS_PRESSES;
    return QJsonDocument::fromJson(file.readAll()).array();
}

struct X11DetailsWindowTest : ::testing::Test {
    Form4Window form;

    void SetUp() override {
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }

    template <typename Widget = QWidget>
    Widget* control(QWidget& in, const QString& name) {
        return testing_support::findControl<Widget>(in, name);
    }
    DetailsWindow* details() { return control<DetailsWindow>(form, QStringLiteral("details")); }

    // A press of the real mouse on the middle of a cell. What the details
    // window shows is read as the press's own handling ends, before any
    // further event: it must follow within that event.
    QString pressAndRead(LabelWidget* cell, QLabel* heading) {
        const QPoint inWindow = cell->mapTo(&form, cell->rect().center());
        xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"),
                 QString::number(form.winId()), QString::number(inWindow.x()),
                 QString::number(inWindow.y())});
        const QPoint there = cell->mapToGlobal(cell->rect().center());
        EXPECT_TRUE(QTest::qWaitFor([&] { return QCursor::pos() == there; }, kX11WaitMs));
        QString readOnThePress;
        // Connected after the window's own handling of the press, so it runs
        // right after it.
        const QMetaObject::Connection reader = QObject::connect(
            cell, &LabelWidget::mouseDown, [&] { readOnThePress = heading->text(); });
        xdotool({QStringLiteral("click"), QStringLiteral("1")});
        EXPECT_TRUE(QTest::qWaitFor([&] { return !readOnThePress.isNull(); }, kX11WaitMs));
        QObject::disconnect(reader);
        return readOnThePress;
    }
};

TEST_F(X11DetailsWindowTest, ARealPressOnARampCellShowsItsFormsAndItsContrastCellsFigures) {
    const std::array<std::pair<const char*, int>, 3> channels = {
        {{"scColor(0)", 70}, {"scColor(1)", 130}, {"scColor(2)", 180}}};
    for (const auto& [name, value] : channels) {
        control<QScrollBar>(form, QLatin1String(name))->setValue(value);
    }

    // Ctrl+I typed in the window opens the details window beside it, where
    // it leaves the cells free for the pointer.
    xdotool({QStringLiteral("key"), QStringLiteral("ctrl+i")});
    ASSERT_TRUE(QTest::qWaitFor([&] { return details()->isVisible(); }, kX11WaitMs));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(details()));
    const int right = form.frameGeometry().right() + 20;
    details()->move(right, form.frameGeometry().top());
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return details()->frameGeometry().left() >= right; }, kX11WaitMs));

    auto* heading = control<QLabel>(*details(), QStringLiteral("heading"));
    const std::span<const colour::ColourForm> registry = colour::colourForms();
    const QJsonArray presses = pressTable();
    ASSERT_FALSE(presses.isEmpty());
    for (const QJsonValue& value : presses) {
        const QJsonObject press = value.toObject();
        const QString cellName = press["cell"].toString();
        const QString colour = press["colour"].toString();
        const QString contrastColour = press["contrastColour"].toString();
        SCOPED_TRACE(cellName.toStdString());
        auto* cell = control<LabelWidget>(form, cellName);
        EXPECT_EQ(pressAndRead(cell, heading),
                  QStringLiteral("检视的颜色：%1，%2").arg(spokenCell(cellName), colour));

        // Every form of the registry, in its order, as the registry writes
        // the cell's colour; check_colours.mjs measures those texts against
        // colorjs.io.
        const std::optional<colour::Colour> shown = colour::readCssColour(colour.toStdU16String());
        ASSERT_TRUE(shown) << colour.toStdString();
        for (std::size_t i = 0; i < registry.size(); ++i) {
            SCOPED_TRACE(toQString(registry[i].name).toStdString());
            EXPECT_EQ(control<QLineEdit>(*details(), QStringLiteral("formText(%1)").arg(i))->text(),
                      toQString(registry[i].write(*shown).str()));
        }

        auto* pair = control<QGroupBox>(*details(), QStringLiteral("pairContrastCell"));
        EXPECT_TRUE(pair->isVisible());
        EXPECT_EQ(pair->title(), "与" + spokenCell(press["contrastCell"].toString()));
        const std::pair<const char*, QString> labels[] = {
            {"colours", QStringLiteral("文字 %1，背景 %2").arg(contrastColour, colour)},
            {"ratio", "对比度 " + press["ratio"].toString() + ":1"},
            {"passed", "通过：" + press["passed"].toString()},
            {"failed", "未通过：" + press["failed"].toString()},
            {"apca", "APCA Lc " + press["apca"].toString()},
        };
        for (const auto& [label, expectedText] : labels) {
            EXPECT_EQ(control<QLabel>(*pair, QLatin1String(label))->text(), expectedText) << label;
        }
    }
}

}  // namespace
}  // namespace window
