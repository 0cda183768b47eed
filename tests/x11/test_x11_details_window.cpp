// The details window on a real X server with a window manager: Ctrl+I typed
// and ramp cells pressed with real X input (xdotool), and what the window then
// shows read back against figures worked out outside the program.
// Run under tests/x11/run_on_xvfb.sh --wm; the CTest label is x11.
#include <gtest/gtest.h>

#include <QAction>
#include <QCursor>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>
#include <array>
#include <cmath>
#include <map>
#include <vector>

#include "colour/forms.h"
#include "tests/support/qt_support.h"
#include "tests/x11/x11_input.h"
#include "view/details_window.h"
#include "view/form4_window.h"
#include "view/label_widget.h"

namespace window {
namespace {

using testing_support::kX11WaitMs;
using testing_support::xdotool;

// The numbers of one style-sheet form of a colour, and the decimals the
// program writes each of them to. A shown figure may lie half a unit of its
// last decimal from the number, and a little more for the last digits of the
// conversion matrices.
struct Figures {
    std::vector<double> numbers;
    std::vector<int> decimals;
};

double within(int decimals) {
    return 0.5 * std::pow(10.0, -decimals) + 2e-6;
}

const std::vector<int> kWhole = {0, 0, 0};
const std::vector<int> kTwo = {2, 2, 2};
const std::vector<int> kFive = {5, 5, 5};
const std::vector<int> kOklch = {5, 5, 3};

// One press and what the window must show for it. The figures are those of
// the palette of RGB(70,130,180), whose ramp cells are LightenColor of it and
// their contrast cells InvertColor of those, computed outside the program
// from the published formulas: the WCAG 2 relative-luminance ratio, cut to
// two decimals; APCA-W3 0.0.98G-4g, the contrast cell as text on the cell;
// CSS Color 4's conversions (sRGB to XYZ D65, Bradford to D50 for Lab and
// LCH; its OKLab matrices) and the usual hue, saturation and lightness.
struct Press {
    const char* cell;
    const char* heading;
    // The window's four notations, LONG, HTML, RGB, VB.
    std::array<const char*, 4> designed;
    // The style-sheet forms by the name of their function.
    std::map<QString, Figures> css;
    const char* pairTitle;
    const char* colours;
    const char* ratio;
    const char* passed;
    const char* failed;
    const char* apca;
};

const Press kPresses[] = {
    {"Label1(20)",
     "检视的颜色：色格 20，#70ACDE",
     {"14593136", "#70ACDE", "RGB(112,172,222)", "&H00DEAC70&"},
     {{"rgb", {{112, 172, 222}, kWhole}},
      {"hsl", {{207.2727273, 62.5000000, 65.4901961}, kTwo}},
      {"hwb", {{207.2727273, 43.9215686, 12.9411765}, kTwo}},
      {"lab", {{67.7304999, -9.7448445, -31.8082340}, kTwo}},
      {"lch", {{67.7304999, 33.2674878, 252.9669090}, kTwo}},
      {"oklab", {{0.72297939, -0.04091494, -0.08704175}, kFive}},
      {"oklch", {{0.72297939, 0.09617848, 244.82360734}, kOklch}}},
     "与对比色格 20",
     "文字 #8F5321，背景 #70ACDE",
     "对比度 2.52:1",  // 2.522399
     "通过：无",
     "未通过：正文 AA、正文 AAA、大字 AA、大字 AAA、图形与控件",
     "APCA Lc 30.5"},  // 30.5307
    {"Label1(30)",
     "检视的颜色：色格 30，#0C487A",
     {"8013836", "#0C487A", "RGB(12,72,122)", "&H007A480C&"},
     {{"rgb", {{12, 72, 122}, kWhole}},
      {"hsl", {{207.2727273, 82.0895522, 26.2745098}, kTwo}},
      {"hwb", {{207.2727273, 4.7058824, 52.1568627}, kTwo}},
      {"lab", {{29.1772004, -2.9564157, -34.2156811}, kTwo}},
      {"lch", {{29.1772004, 34.3431686, 265.0616073}, kTwo}},
      {"oklab", {{0.39382394, -0.03560925, -0.09578210}, kFive}},
      {"oklch", {{0.39382394, 0.10218722, 249.60619692}, kOklch}}},
     "与对比色格 30",
     "文字 #F3B785，背景 #0C487A",
     "对比度 5.36:1",  // 5.362020
     "通过：正文 AA、大字 AA、大字 AAA、图形与控件",
     "未通过：正文 AAA",
     "APCA Lc -58.4"},  // -58.3612
    {"Label1(45)",
     "检视的颜色：色格 45，#8A4E1C",
     {"1855114", "#8A4E1C", "RGB(138,78,28)", "&H001C4E8A&"},
     {{"rgb", {{138, 78, 28}, kWhole}},
      {"hsl", {{27.2727273, 66.2650602, 32.5490196}, kTwo}},
      {"hwb", {{27.2727273, 10.9803922, 45.8823529}, kTwo}},
      {"lab", {{39.8932179, 23.0121515, 39.2417507}, kTwo}},
      {"lch", {{39.8932179, 45.4914730, 59.6117832}, kTwo}},
      {"oklab", {{0.48608467, 0.05658878, 0.08489760}, kFive}},
      {"oklch", {{0.48608467, 0.10202888, 56.31442665}, kOklch}}},
     "与对比色格 45",
     "文字 #75B1E3，背景 #8A4E1C",
     "对比度 2.87:1",  // 2.872273: below the 3 of graphics too
     "通过：无",
     "未通过：正文 AA、正文 AAA、大字 AA、大字 AAA、图形与控件",
     "APCA Lc -36.4"},  // -36.4322
    {"Label3(30)",
     "检视的颜色：对比色格 30，#F3B785",
     {"8763379", "#F3B785", "RGB(243,183,133)", "&H0085B7F3&"},
     {{"rgb", {{243, 183, 133}, kWhole}},
      {"hsl", {{27.2727273, 82.0895522, 73.7254902}, kTwo}},
      {"hwb", {{27.2727273, 52.1568627, 4.7058824}, kTwo}},
      {"lab", {{79.2195433, 18.0293166, 34.2963019}, kTwo}},
      {"lch", {{79.2195433, 38.7465170, 62.2694214}, kTwo}},
      {"oklab", {{0.82328246, 0.04667515, 0.08325659}, kFive}},
      {"oklch", {{0.82328246, 0.09544752, 60.72422371}, kOklch}}},
     "与色格 30",
     "文字 #0C487A，背景 #F3B785",
     "对比度 5.36:1",
     "通过：正文 AA、大字 AA、大字 AAA、图形与控件",
     "未通过：正文 AAA",
     "APCA Lc 57.0"},  // 57.0384
};

// The numbers in a form's text, in their order: "hsl(207.27 62.5% 65.49%)"
// gives 207.27, 62.5, 65.49.
std::vector<double> numbersIn(const QString& text) {
    static const QRegularExpression kNumber(QStringLiteral(R"([-+]?(?:\d+\.?\d*|\.\d+))"));
    std::vector<double> numbers;
    for (const QRegularExpressionMatch& match : kNumber.globalMatch(text)) {
        numbers.push_back(match.captured().toDouble());
    }
    return numbers;
}

// A form's name as its style-sheet function: "oklch" of "oklch()" or "OKLCH".
QString functionName(std::u16string_view name) {
    return QString::fromUtf16(name.data(), static_cast<qsizetype>(name.size()))
        .toLower()
        .remove(QStringLiteral("()"));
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
    for (const Press& press : kPresses) {
        SCOPED_TRACE(press.cell);
        auto* cell = control<LabelWidget>(form, QLatin1String(press.cell));
        EXPECT_EQ(pressAndRead(cell, heading), QString::fromUtf8(press.heading));

        for (std::size_t i = 0; i < registry.size(); ++i) {
            const QString name = functionName(registry[i].name);
            SCOPED_TRACE(name.toStdString());
            const QString shown =
                control<QLineEdit>(*details(), QStringLiteral("formText(%1)").arg(i))->text();
            if (i < press.designed.size()) {
                EXPECT_EQ(shown, QLatin1String(press.designed[i]));
                continue;
            }
            if (name == QLatin1String("hex")) {
                EXPECT_EQ(shown,
                          QString::fromLatin1(press.designed[colour::kHtmlNotation]).toLower());
                continue;
            }
            const auto figures = press.css.find(name);
            if (figures == press.css.end()) {
                ADD_FAILURE() << "no figures to check the form " << name.toStdString() << " by";
                continue;
            }
            const std::vector<double> numbers = numbersIn(shown);
            ASSERT_EQ(numbers.size(), figures->second.numbers.size()) << shown.toStdString();
            for (std::size_t n = 0; n < numbers.size(); ++n) {
                EXPECT_LE(std::abs(numbers[n] - figures->second.numbers[n]),
                          within(figures->second.decimals[n]))
                    << shown.toStdString() << ", number " << n;
            }
        }

        auto* pair = control<QGroupBox>(*details(), QStringLiteral("pairContrastCell"));
        EXPECT_TRUE(pair->isVisible());
        EXPECT_EQ(pair->title(), QString::fromUtf8(press.pairTitle));
        const std::pair<const char*, const char*> labels[] = {
            {"colours", press.colours}, {"ratio", press.ratio}, {"passed", press.passed},
            {"failed", press.failed},   {"apca", press.apca},
        };
        for (const auto& [label, expected] : labels) {
            EXPECT_EQ(control<QLabel>(*pair, QLatin1String(label))->text(),
                      QString::fromUtf8(expected))
                << label;
        }
    }
}

}  // namespace
}  // namespace window
