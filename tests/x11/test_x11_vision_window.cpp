// The details window and the colour-vision window on a real X server with a
// window manager, on a full-HD screen and on one of twice its pixels at
// twice the density: both opened with real keys (Ctrl+I, Ctrl+M) beside the
// main window and clear of it, then ramp cells picked in turn with real
// double-clicks (xdotool). After each pick, the details window's suggestions
// are read against a table that colorjs.io computed (suggestion_picks.json),
// and the colour-vision window's colours, as the X server shows them, and
// its list of pairs against a table that colorspacious computed
// (vision_picks.json); tests/export/consumers computes both again under the
// consumers label. Run under tests/x11/run_on_xvfb.sh --wm.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QFile>
#include <QGroupBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QScreen>
#include <QScrollBar>
#include <QSlider>
#include <QTest>
#include <algorithm>
#include <cstdio>

#include "colour/contrast.h"
#include "colour/contrast_repair.h"
#include "colour/vision.h"
#include "platform/qt_text.h"
#include "tests/support/other_programs.h"
#include "tests/support/qt_support.h"
#include "view/details_window.h"
#include "view/form4_window.h"
#include "view/palette_picture.h"
#include "view/vision_window.h"

namespace window {
namespace {

using testing_support::kX11WaitMs;
using testing_support::xdotool;

QJsonObject table(const char* path) {
    QFile file(QString::fromUtf8(path));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path;
    return QJsonDocument::fromJson(file.readAll()).object();
}

// Whether the window manager has framed a shown window.
bool framed(const QWidget& widget) {
    return widget.isVisible() && widget.frameGeometry() != widget.geometry();
}

QString levelName(const QString& key) {
    for (const colour::ContrastLevel& level : colour::kContrastLevels) {
        if (QLatin1String(level.key.data(), static_cast<qsizetype>(level.key.size())) == key) {
            return toQString(level.name);
        }
    }
    ADD_FAILURE() << "no level " << key.toStdString();
    return {};
}

std::size_t levelRow(const QString& key) {
    for (std::size_t i = 0; i < colour::kContrastLevels.size(); ++i) {
        if (QLatin1String(colour::kContrastLevels[i].key.data(),
                          static_cast<qsizetype>(colour::kContrastLevels[i].key.size())) == key) {
            return i;
        }
    }
    ADD_FAILURE() << "no level " << key.toStdString();
    return 0;
}

colour::Colour colourOf(const QString& hex) {
    bool read = false;
    const uint value = hex.mid(1).toUInt(&read, 16);
    EXPECT_TRUE(read && hex.size() == 7) << hex.toStdString();
    return colour::Colour::fromRgb(static_cast<int>(value >> 16),
                                   static_cast<int>((value >> 8) & 0xFF),
                                   static_cast<int>(value & 0xFF));
}

// The greatest difference of one channel between two colours.
int channelDistance(QColor a, QColor b) {
    return std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                     std::abs(a.blue() - b.blue())});
}

CellRef cellOf(const QString& name) {
    const qsizetype open = name.indexOf(QLatin1Char('('));
    const QString array = name.left(open);
    const int index = name.mid(open + 1).chopped(1).toInt();
    return {array == QLatin1String("Label1")   ? CellArray::Label1
            : array == QLatin1String("Label3") ? CellArray::Label3
                                               : CellArray::Label2,
            index};
}

struct X11VisionWindowTest : ::testing::Test {
    Form4Window form;

    void SetUp() override {
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        ASSERT_TRUE(QTest::qWaitFor([&] { return framed(form); }, kX11WaitMs));
    }

    template <typename Widget = QWidget>
    Widget* control(const QWidget& in, const QString& name) {
        return testing_support::findControl<Widget>(in, name);
    }

    // Opens a window of the program's own with a real key, and waits until
    // the window manager has framed it, shows it and has given it the focus.
    template <typename Window>
    Window* openWithKey(const char* keys, const char* name) {
        xdotool({QStringLiteral("key"), QLatin1String(keys)});
        Window* window = nullptr;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                window = form.findChild<Window*>(QLatin1String(name));
                return window != nullptr && framed(*window);
            },
            kX11WaitMs));
        EXPECT_TRUE(window != nullptr && QTest::qWaitForWindowExposed(window)) << name;
        // It opens with the focus in it. (Qt counts the main window active
        // too while one of its own windows is, so the application is asked.)
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return window != nullptr && QApplication::activeWindow() == window; },
            kX11WaitMs))
            << name;
        return window;
    }

    // A point in Qt's logical pixels as the X server counts them: at twice
    // the density, twice as far.
    QPoint onScreen(QPoint logical) const { return logical * form.devicePixelRatio(); }

    // A real double-click on the middle of a cell.
    void pick(const QString& cellName) {
        QWidget* cell = control(form, cellName);
        const QPoint inWindow = onScreen(cell->mapTo(&form, cell->rect().center()));
        xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"),
                 QString::number(form.winId()), QString::number(inWindow.x()),
                 QString::number(inWindow.y())});
        const QPoint there = cell->mapToGlobal(cell->rect().center());
        ASSERT_TRUE(QTest::qWaitFor([&] { return QCursor::pos() == there; }, kX11WaitMs));
        xdotool({QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"),
                 QStringLiteral("--delay"), QStringLiteral("80"), QStringLiteral("1")});
    }

    // What the details window suggests for one pair, against the table.
    void expectSuggestions(DetailsWindow& details, const QString& pairName,
                           const QJsonObject& pair) {
        SCOPED_TRACE(pairName.toStdString());
        auto* box = control<QGroupBox>(details, pairName);
        const QString text = pair["text"].toString();
        const QString background = pair["background"].toString();
        EXPECT_EQ(control<QLabel>(*box, QStringLiteral("colours"))->text().toLower(),
                  QStringLiteral("文字 %1，背景 %2").arg(text, background));
        const QJsonArray suggestions = pair["suggestions"].toArray();
        int shown = 0;
        for (const char* level : {"aaNormal", "aaaNormal"}) {
            for (const colour::Changed changed :
                 {colour::Changed::Text, colour::Changed::Background}) {
                const QString change = changed == colour::Changed::Text
                                           ? QStringLiteral("foreground")
                                           : QStringLiteral("background");
                const QString key = suggestionKey(levelRow(QLatin1String(level)), changed);
                SCOPED_TRACE(key.toStdString());
                QWidget* sample = control(*box, QStringLiteral("suggestion(%1)").arg(key));
                QWidget* outOfReach = control(*box, QStringLiteral("outOfReach(%1)").arg(key));
                const auto found =
                    std::find_if(suggestions.begin(), suggestions.end(), [&](const QJsonValue& s) {
                        return s["level"].toString() == QLatin1String(level) &&
                               s["change"].toString() == change;
                    });
                if (found == suggestions.end()) {
                    EXPECT_FALSE(sample->isVisible());
                    EXPECT_FALSE(outOfReach->isVisible());
                    continue;
                }
                ++shown;
                const QJsonObject suggestion = found->toObject();
                const QString what = levelName(QLatin1String(level)) + QStringLiteral("：") +
                                     (changed == colour::Changed::Text ? QStringLiteral("文字")
                                                                       : QStringLiteral("背景"));
                const QString ratio = suggestion["ratio"].toString() + QStringLiteral(":1");
                if (suggestion["colour"].isNull()) {
                    EXPECT_FALSE(sample->isVisible());
                    EXPECT_TRUE(outOfReach->isVisible());
                    EXPECT_EQ(outOfReach->accessibleName(),
                              QStringLiteral("%1无法达到，最高 %2").arg(what, ratio));
                    continue;
                }
                const QString colour = suggestion["colour"].toString();
                EXPECT_TRUE(sample->isVisible());
                EXPECT_FALSE(outOfReach->isVisible());
                const bool text = changed == colour::Changed::Text;
                EXPECT_EQ(sample->accessibleName(),
                          QStringLiteral("%1改为 %2，对比度 %3；示例：文字 %4，背景 %5")
                              .arg(what, colour, ratio, text ? colour : pair["text"].toString(),
                                   text ? pair["background"].toString() : colour));
            }
        }
        EXPECT_EQ(shown, suggestions.size());
    }

    // Every cell of the colour-vision window's two pictures as the X server
    // shows them: the original exactly the table's, the simulated exactly the
    // program's own simulation of it, and within one step a channel of
    // colorspacious's. Gives the cells where colorspacious differs.
    QStringList expectPictures(VisionWindow& vision, const QJsonObject& cells, bool* allShown) {
        const QPixmap shot = vision.screen()->grabWindow(vision.winId());
        const QImage image = shot.toImage();
        auto* original = control<PalettePicture>(vision, QStringLiteral("original"));
        auto* seen = control<PalettePicture>(vision, QStringLiteral("seen"));
        const colour::Simulation simulation = vision.simulation();
        QStringList differing;
        int wrong = 0;
        for (auto it = cells.begin(); it != cells.end(); ++it) {
            const QJsonArray pair = it.value().toArray();
            const CellRef cell = cellOf(it.key());
            const auto read = [&](PalettePicture* picture) {
                const QRect inside = picture->cellArea(cell).adjusted(1, 1, -1, -1);
                return testing_support::mostCommonColour(
                    image, inside.translated(picture->mapTo(&vision, QPoint(0, 0))));
            };
            const colour::Colour before = colourOf(pair[0].toString());
            const colour::Rgb ours = colour::LongToRgb(simulation(before));
            const QColor theirs(pair[1].toString());
            const QColor shownOriginal = read(original);
            const QColor shownSeen = read(seen);
            if (shownOriginal != QColor(pair[0].toString()) ||
                shownSeen != QColor(ours.red, ours.green, ours.blue)) {
                ++wrong;
                if (allShown == nullptr) {
                    ADD_FAILURE() << it.key().toStdString() << ": shows "
                                  << shownOriginal.name().toStdString() << " and "
                                  << shownSeen.name().toStdString();
                }
                continue;
            }
            if (shownSeen != theirs) {
                differing << QStringLiteral("%1 %2: %3, colorspacious %4")
                                 .arg(it.key(), pair[0].toString(), shownSeen.name(),
                                      theirs.name());
                if (allShown == nullptr) {
                    EXPECT_LE(channelDistance(shownSeen, theirs), 1) << it.key().toStdString();
                }
            }
        }
        if (allShown != nullptr) {
            *allShown = wrong == 0;
        }
        return differing;
    }
};

TEST_F(X11VisionWindowTest, RealPicksShowTheIndependentSuggestionsAndColoursAsSeen) {
    const QJsonObject suggestionTable = table(SHADES_SUGGESTION_PICKS);
    const QJsonObject visionTable = table(SHADES_VISION_PICKS);
    ASSERT_EQ(suggestionTable["start"], visionTable["start"]);
    const QColor start(suggestionTable["start"].toString());
    const std::array<std::pair<const char*, int>, 3> channels = {
        {{"scColor(0)", start.red()}, {"scColor(1)", start.green()}, {"scColor(2)", start.blue()}}};
    for (const auto& [name, value] : channels) {
        control<QScrollBar>(form, QLatin1String(name))->setValue(value);
    }

    auto* details = openWithKey<DetailsWindow>("ctrl+i", "details");
    ASSERT_NE(details, nullptr);
    // Ctrl+M is the main window's key: the user gives it the focus again
    // with a click on its title bar, where openbox need not be asked.
    const QPoint title =
        onScreen(QPoint((form.frameGeometry().left() + form.frameGeometry().right()) / 2,
                        (form.frameGeometry().top() + form.geometry().top()) / 2));
    xdotool({QStringLiteral("mousemove"), QString::number(title.x()), QString::number(title.y()),
             QStringLiteral("click"), QStringLiteral("1")});
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &form; }, kX11WaitMs));
    auto* vision = openWithKey<VisionWindow>("ctrl+m", "vision");
    ASSERT_NE(vision, nullptr);
    // Where the program places its windows, neither covers the main window.
    const QRect main = form.frameGeometry();
    EXPECT_FALSE(details->frameGeometry().intersects(main));
    EXPECT_FALSE(vision->frameGeometry().intersects(main));
    std::printf("main %d,%d %dx%d, details %d,%d %dx%d, vision %d,%d %dx%d\n", main.x(), main.y(),
                main.width(), main.height(), details->frameGeometry().x(),
                details->frameGeometry().y(), details->frameGeometry().width(),
                details->frameGeometry().height(), vision->frameGeometry().x(),
                vision->frameGeometry().y(), vision->frameGeometry().width(),
                vision->frameGeometry().height());

    const QJsonArray suggestionPicks = suggestionTable["picks"].toArray();
    const QJsonArray visionPicks = visionTable["picks"].toArray();
    ASSERT_EQ(suggestionPicks.size(), visionPicks.size());
    ASSERT_FALSE(visionPicks.isEmpty());
    int colours = 0;
    QStringList differing;
    for (qsizetype i = 0; i < visionPicks.size(); ++i) {
        const QJsonObject suggested = suggestionPicks[i].toObject();
        const QJsonObject seen = visionPicks[i].toObject();
        const QString cell = seen["cell"].toString();
        SCOPED_TRACE(cell.toStdString());
        ASSERT_EQ(suggested["cell"].toString(), cell);
        ASSERT_EQ(suggested["colour"].toString(), seen["picked"].toString());

        // The simulation the window is set to before the pick.
        const QString deficiency = seen["deficiency"].toString();
        const auto chosen = std::find_if(
            colour::kDeficiencies.begin(), colour::kDeficiencies.end(),
            [&](const colour::DeficiencyName& name) {
                return QLatin1String(name.key.data(), static_cast<qsizetype>(name.key.size())) ==
                       deficiency;
            });
        ASSERT_NE(chosen, colour::kDeficiencies.end()) << deficiency.toStdString();
        control<QComboBox>(*vision, QStringLiteral("deficiency"))
            ->setCurrentIndex(static_cast<int>(chosen - colour::kDeficiencies.begin()));
        control<QSlider>(*vision, QStringLiteral("severity"))->setValue(seen["severity"].toInt());

        const colour::Colour picked = colourOf(seen["picked"].toString());
        pick(cell);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return (i % 2 == 0 ? form.model().Color1 : form.model().Color2) == picked; },
            kX11WaitMs));

        const QJsonObject pairs = suggested["pairs"].toObject();
        for (auto it = pairs.begin(); it != pairs.end(); ++it) {
            expectSuggestions(*details, it.key(), it.value().toObject());
        }

        const QJsonObject cells = seen["cells"].toObject();
        ASSERT_EQ(cells.size(), 2 * kRampCells + kSwatchCells);
        // The X server shows the new pictures once the window has painted.
        bool allShown = false;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                expectPictures(*vision, cells, &allShown);
                return allShown;
            },
            kX11WaitMs));
        differing << expectPictures(*vision, cells, nullptr);
        colours += static_cast<int>(cells.size());

        QStringList lost;
        for (const QJsonValue& value : seen["lost"].toArray()) {
            const QJsonObject pair = value.toObject();
            QStringList levels;
            for (const QJsonValue& level : pair["levels"].toArray()) {
                levels << levelName(level.toString());
            }
            lost << QStringLiteral("色格 %1：对比度 %2:1，模拟后 %3:1，不再通过 %4")
                        .arg(cellOf(pair["cell"].toString()).index)
                        .arg(pair["ratio"].toString(), pair["seen"].toString(),
                             levels.join(QStringLiteral("、")));
        }
        auto* list = control<QListWidget>(*vision, QStringLiteral("lost"));
        QStringList listed;
        for (int row = 0; row < list->count(); ++row) {
            listed << list->item(row)->text();
        }
        EXPECT_EQ(listed, lost);
    }
    // The colours where colorspacious and the program differ, each within a
    // step: named in the run's output.
    std::printf("%d colours as seen, %lld of them other than colorspacious's by one step\n",
                colours, static_cast<long long>(differing.size()));
    for (const QString& line : differing) {
        std::printf("  %s\n", qPrintable(line));
    }
}

}  // namespace
}  // namespace window
