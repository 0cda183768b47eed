/*
 * Builds a window that draws the palette twice, as it is and as a simulated deficiency shows it,
 * and lists the contrast pairs that stop passing. A change of either control, follow(), open() and
 * the show event lead to render(), which takes a snapshot of the model and the choice and compares
 * it with the last one drawn. Only a different snapshot goes on to the labels, both pictures and
 * showLostPairs(). The controls themselves hold the choice, and simulation() reads it back from
 * them.
 */
#include "view/vision_window.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>
#include <vector>

#include "colour/contrast.h"
#include "colour/contrast_repair.h"
#include "export/palette_export.h"
#include "export/simulated_palette.h"
#include "export/utf8.h"
#include "platform/qt_text.h"
#include "view/cell_names.h"
#include "view/contrast_words.h"

namespace window {
namespace {

// The commonest deficiency is a weakness of the green cones: the window
// opens on it, at its strongest.
constexpr std::size_t kFirstDeficiency = 1;
// The start row is a bare index, so reordering the table stops the build here instead of opening
// the window on another deficiency.
static_assert(colour::kDeficiencies[kFirstDeficiency].deficiency ==
              colour::Deficiency::Deuteranopia);

// How many of the pairs the list shows without scrolling.
constexpr int kListedLines = 5;

// "红色盲／红色弱" for a deficiency that comes in degrees, "全色盲" for one
// that does not.
QString choiceName(const colour::DeficiencyName& name) {
    return name.graded ? toQString(name.name) + QStringLiteral("／") + toQString(name.weakness)
                       : toQString(name.name);
}

// Turns slider steps into two decimals: 37 gives "0.37" and 100 gives "1.00". QString::number
// ignores the user's locale, so the separator stays a point.
QString severityText(int steps) {
    return QString::number(static_cast<double>(steps) / VisionWindow::kSeveritySteps, 'f', 2);
}

}  // namespace

// Keeps references to the model and the system colours, so both must outlive the window. No
// palette is drawn here; the first render() does that.
VisionWindow::VisionWindow(const WindowModel& model, const colour::SystemColours& system,
                           const Families& families, QWidget* parent)
    : OwnWindow(families, parent), model_(model), system_(system) {
    setObjectName(QStringLiteral("vision"));
    setWindowTitle(QStringLiteral("色觉模拟"));
    setAccessibleName(QStringLiteral("色觉模拟"));

    auto* window = new QVBoxLayout(this);
    // Must come before the row is laid out: the buddies and addWidget calls below use the three
    // widgets it creates, which are null until then.
    createChoice();
    auto* choice = new QHBoxLayout;
    QLabel* deficiencyName = textLabel(QStringLiteral("deficiencyName"), this);
    setSpoken(deficiencyName, QStringLiteral("色觉类型"));
    deficiencyName->setBuddy(deficiency_);
    QLabel* severityName = textLabel(QStringLiteral("severityName"), this);
    setSpoken(severityName, QStringLiteral("程度"));
    severityName->setBuddy(severity_);
    choice->addWidget(deficiencyName);
    choice->addWidget(deficiency_);
    choice->addSpacing(fontMetrics().horizontalAdvance(QLatin1Char('M')));
    choice->addWidget(severityName);
    choice->addWidget(severity_, 1);
    choice->addWidget(severityValue_);
    window->addLayout(choice);

    title_ = textLabel(QStringLiteral("paletteTitle"), this);
    window->addWidget(title_);

    // The palette as it is on the left, as seen on the right, each under its
    // heading.
    QFont cellFont = font();
    cellFont.setFamilies({families.latin, families.chinese});
    auto* pictures = new QGridLayout;
    QLabel* originalHeading = textLabel(QStringLiteral("originalHeading"), this);
    setSpoken(originalHeading, QStringLiteral("原色"));
    seenHeading_ = textLabel(QStringLiteral("seenHeading"), this);
    original_ = new PalettePicture(cellFont, this);
    original_->setObjectName(QStringLiteral("original"));
    original_->setAccessibleName(QStringLiteral("原色的调色板"));
    seen_ = new PalettePicture(cellFont, this);
    seen_->setObjectName(QStringLiteral("seen"));
    pictures->addWidget(originalHeading, 0, 0);
    pictures->addWidget(seenHeading_, 0, 1);
    pictures->addWidget(original_, 1, 0);
    pictures->addWidget(seen_, 1, 1);
    window->addLayout(pictures);

    lostHeading_ = textLabel(QStringLiteral("lostHeading"), this);
    lostHeading_->setWordWrap(true);
    window->addWidget(lostHeading_);
    lost_ = new QListWidget(this);
    lost_->setObjectName(QStringLiteral("lost"));
    nameScrolledParts(*lost_, QStringLiteral("正常视觉下通过、模拟后未通过的色阶配对"));
    // Fixed, so the window's height does not depend on how many pairs are lost; further ones
    // scroll. With a font height of 16 and a frame of 1 it is 16 * 5 + 2 + 4 = 86 pixels.
    lost_->setFixedHeight(lost_->fontMetrics().height() * kListedLines + 2 * lost_->frameWidth() +
                          4);
    window->addWidget(lost_);

    auto* footer = new QHBoxLayout;
    auto* close = new QPushButton(QStringLiteral("关闭"), this);
    close->setObjectName(QStringLiteral("close"));
    close->setAccessibleName(QStringLiteral("关闭色觉模拟"));
    close->setAutoDefault(false);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    footer->addStretch();
    footer->addWidget(close);
    window->addLayout(footer);

    // Tab goes from the choice to the list and the close button; the
    // pictures take no focus.
    setTabOrder(deficiency_, severity_);
    // Each call puts its second widget right after its first, so the calls have to follow the
    // chain from front to back.
    setTabOrder(severity_, lost_);
    setTabOrder(lost_, close);
}

void VisionWindow::createChoice() {
    deficiency_ = new QComboBox(this);
    deficiency_->setObjectName(QStringLiteral("deficiency"));
    deficiency_->setAccessibleName(QStringLiteral("色觉类型"));
    // Rows are added in table order, because simulation() uses the row number as the index into
    // kDeficiencies.
    for (const colour::DeficiencyName& name : colour::kDeficiencies) {
        deficiency_->addItem(choiceName(name));
    }
    deficiency_->setCurrentIndex(static_cast<int>(kFirstDeficiency));

    severity_ = new QSlider(Qt::Horizontal, this);
    severity_->setObjectName(QStringLiteral("severity"));
    severity_->setAccessibleName(QStringLiteral("程度"));
    severity_->setRange(0, kSeveritySteps);
    severity_->setSingleStep(1);
    severity_->setPageStep(kSeveritySteps / 10);
    // Set after the range: a slider's default maximum is 99, which would cut 100 down to 99.
    severity_->setValue(kSeveritySteps);
    severityValue_ = textLabel(QStringLiteral("severityValue"), this);
    // Reserves room for the widest form of the text, so the slider does not change width as the
    // digits do.
    severityValue_->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("0.00")));

    // Connected only after the starting values are set. Filling the box and moving the slider emit
    // these signals too, and render() would then use labels and pictures the constructor has not
    // created yet.
    connect(deficiency_, &QComboBox::currentIndexChanged, this, [this] { render(); });
    connect(severity_, &QSlider::valueChanged, this, [this] { render(); });
}

colour::Simulation VisionWindow::simulation() const {
    // A combo box without a current row reports -1, which would become a huge index once unsigned;
    // it is raised to row 0 first.
    const auto index = static_cast<std::size_t>(std::max(0, deficiency_->currentIndex()));
    // The cast keeps the division in floating point: 37 steps give 0.37, where integer division
    // would give 0 for anything below 100.
    return colour::Simulation(colour::kDeficiencies.at(index).deficiency,
                              static_cast<double>(severity_->value()) / kSeveritySteps);
}

void VisionWindow::follow() {
    // Closed, it does nothing at all: it looks at the model again when it
    // opens.
    if (isVisible()) {
        render();
    }
}

void VisionWindow::open() {
    // Drawn before it shows, so that it opens with what it shows.
    render();
    showBeside();
}

// Covers a show that does not come through open(). After open() this second render() normally
// finds an equal snapshot and returns.
void VisionWindow::showEvent(QShowEvent* event) {
    render();
    OwnWindow::showEvent(event);
}

void VisionWindow::render() {
    const colour::Simulation simulation = this->simulation();
    // Holds what the drawing depends on, with the severity as whole steps so that the comparison
    // is exact.
    Shown now{shownCells(model_, system_), exporting::paletteTitle(model_.painted, system_),
              simulation.deficiency(), severity_->value()};
    // An empty shown_ equals no snapshot, so the first call always draws.
    if (shown_ == now) {
        return;
    }
    const bool graded = colour::nameOf(simulation.deficiency()).graded;
    // A disabled slider keeps its position, so going back to a graded deficiency restores the
    // severity chosen before.
    severity_->setEnabled(graded);
    severityValue_->setEnabled(graded);
    setSpoken(severityValue_, severityText(severity_->value()));
    severityValue_->setAccessibleName(QStringLiteral("程度 ") + severityValue_->text());

    const QString title = toQString(exporting::fromUtf8(now.title));
    setSpoken(title_, QStringLiteral("调色板：") + title);
    const QString seenName = toQString(colour::simulationName(simulation));
    setSpoken(seenHeading_, QStringLiteral("模拟：") + seenName);
    original_->setAccessibleDescription(title);
    seen_->setAccessibleName(QStringLiteral("模拟%1所见的调色板").arg(seenName));
    seen_->setAccessibleDescription(title);

    original_->setCells(now.cells);
    seen_->setCells(seenCells(now.cells, simulation));
    showLostPairs(now.cells, simulation);
    // Comes last because the calls above still read now, and a move would leave its contents
    // unspecified.
    shown_ = std::move(now);
}

void VisionWindow::showLostPairs(const ShownCells& cells, const colour::Simulation& simulation) {
    // Each ramp cell with the contrast cell under it, whose colour the
    // design draws as its text.
    std::vector<colour::ColourPair> pairs;
    // No cell is skipped, so a pair's position in the vector is also its cell's index.
    for (std::size_t i = 0; i < kRampCells; ++i) {
        pairs.push_back({cells.Label3[i].back, cells.Label1[i].back});
    }
    const std::vector<exporting::LostPair> lost = exporting::pairsLostTo(simulation, pairs);
    lost_->clear();
    for (const exporting::LostPair& pair : lost) {
        // The result refers to a pair by its position, which therefore serves as the cell index:
        // position 3 names cell 3 of Label1.
        const CellRef cell{CellArray::Label1, static_cast<int>(pair.pair)};
        // One arg() call with four texts fills the places in a single pass, so a percent sign with
        // a digit inside a text is not taken for a place.
        lost_->addItem(
            QStringLiteral("%1：对比度 %2，模拟后 %3，不再通过 %4")
                .arg(toQString(cellNameText(cellName(cell))),
                     toQString(hundredthsCaption(pair.hundredths)),
                     toQString(hundredthsCaption(pair.seenHundredths)),
                     toQString(colour::levelNames(pair.lost, colour::LevelOutcome::Passed))));
    }
    // With nothing lost the empty list is hidden, and the heading alone says that there are none.
    lost_->setVisible(!lost.empty());
    setSpoken(
        lostHeading_,
        lost.empty()
            ? QStringLiteral("正常视觉下通过、模拟后未通过的色阶配对：无")
            : QStringLiteral("正常视觉下通过、模拟后未通过的色阶配对：%1 对").arg(lost.size()));
}

}  // namespace window
