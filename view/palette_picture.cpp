#include "view/palette_picture.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "view/display_text.h"
#include "view/label_widget.h"
#include "view/layout.h"

namespace window {
namespace {

using namespace layout;

// The part of the window that the cells take, in its pixels: from the
// ramp's first cell to the end of its rows across, and down to the last row
// of swatches.
constexpr int kOrigin = 60 / kTwipsPerPixel;
constexpr int kLastX = (60 + 720 * (kRampColumns - 1) + 735) / kTwipsPerPixel - 1;
constexpr int kLastY = (4860 + 555) / kTwipsPerPixel - 1;

// The window draws its cells' captions at 9 pixels (6.75 points); smaller
// than 7 they could not be read at all.
constexpr int kCaptionPixels = 9;
constexpr int kLeastCaptionPixels = 7;

QRect designedArea(CellRef cell) {
    switch (cell.array) {
        case CellArray::Label1:
            return toPixels(rampCell(cell.index, RampHalf::Upper));
        case CellArray::Label3:
            return toPixels(rampCell(cell.index, RampHalf::Lower));
        case CellArray::Label2:
            break;
    }
    const auto at = static_cast<std::size_t>(cell.index);
    return toPixels(at < kPreviews.size() ? kPreviews[at] : swatch(cell.index));
}

QColor qColour(colour::Colour colour) {
    const colour::Rgb rgb = colour::LongToRgb(colour);
    return {rgb.red, rgb.green, rgb.blue};
}

ShownCell shownCell(const Label& label, const colour::SystemColours& system) {
    return {colour::Get颜色的值(label.BackColor.get(), system),
            colour::Get颜色的值(label.ForeColor.get(), system), label.Caption};
}

template <std::size_t N>
void seeAll(std::array<ShownCell, N>& cells, const colour::Simulation& simulation) {
    for (ShownCell& cell : cells) {
        cell.back = simulation(cell.back);
        cell.text = simulation(cell.text);
    }
}

template <std::size_t N>
void takeCaptions(std::array<QString, N>& shown, const std::array<ShownCell, N>& before,
                  const std::array<ShownCell, N>& after, bool given) {
    for (std::size_t i = 0; i < N; ++i) {
        if (!given || after[i].caption != before[i].caption) {
            shown[i] = displayText(after[i].caption);
        }
    }
}

}  // namespace

ShownCells shownCells(const WindowModel& model, const colour::SystemColours& system) {
    ShownCells cells{colour::Get颜色的值(model.Form4.BackColor.get(), system),
                     colour::Get颜色的值(colour::kWindowText, system),
                     {},
                     {},
                     {}};
    for (std::size_t i = 0; i < kRampCells; ++i) {
        cells.Label1[i] = shownCell(model.Label1[i], system);
        cells.Label3[i] = shownCell(model.Label3[i], system);
    }
    for (std::size_t i = 0; i < kSwatchCells; ++i) {
        cells.Label2[i] = shownCell(model.Label2[i], system);
    }
    return cells;
}

ShownCells seenCells(const ShownCells& cells, const colour::Simulation& simulation) {
    ShownCells seen = cells;
    seen.form = simulation(cells.form);
    seen.border = simulation(cells.border);
    seeAll(seen.Label1, simulation);
    seeAll(seen.Label3, simulation);
    seeAll(seen.Label2, simulation);
    return seen;
}

PalettePicture::PalettePicture(const QFont& font, QWidget* parent) : QWidget(parent), font_(font) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    font_.setPixelSize(kLeastCaptionPixels);
}

void PalettePicture::setCells(const ShownCells& cells) {
    if (given_ && cells == cells_) {
        return;
    }
    takeCaptions(label1Captions_, cells_.Label1, cells.Label1, given_);
    takeCaptions(label3Captions_, cells_.Label3, cells.Label3, given_);
    takeCaptions(label2Captions_, cells_.Label2, cells.Label2, given_);
    cells_ = cells;
    given_ = true;
    update();
}

QSize PalettePicture::sizeHint() const {
    return {static_cast<int>(std::lround((kLastX - kOrigin) * kScale)) + 1,
            static_cast<int>(std::lround((kLastY - kOrigin) * kScale)) + 1};
}

// A little over half its size, so that the window can shrink to a small
// screen and its pictures with it.
QSize PalettePicture::minimumSizeHint() const {
    constexpr int kLeastWidth = 160;
    return {kLeastWidth, heightForWidth(kLeastWidth)};
}

int PalettePicture::heightForWidth(int width) const {
    const double scale = static_cast<double>(width - 1) / (kLastX - kOrigin);
    return static_cast<int>(std::lround((kLastY - kOrigin) * scale)) + 1;
}

double PalettePicture::scale() const {
    return std::min(static_cast<double>(width() - 1) / (kLastX - kOrigin),
                    static_cast<double>(height() - 1) / (kLastY - kOrigin));
}

// The designed pixels from the first to the last of an area, each edge
// rounded on its own, so that two cells that share a border pixel in the
// window share one here too.
QRect PalettePicture::scaled(QRect designed, double scale) const {
    const auto at = [scale](int pixel) {
        return static_cast<int>(std::lround((pixel - kOrigin) * scale));
    };
    return QRect(QPoint(at(designed.left()), at(designed.top())),
                 QPoint(at(designed.right()), at(designed.bottom())));
}

QRect PalettePicture::cellArea(CellRef cell) const {
    return scaled(designedArea(cell), scale());
}

void PalettePicture::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const double scale = this->scale();
    font_.setPixelSize(
        std::max(kLeastCaptionPixels, static_cast<int>(std::lround(kCaptionPixels * scale))));
}

void PalettePicture::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.fillRect(rect(), qColour(cells_.form));
    painter.setFont(font_);
    const double scale = this->scale();
    const QColor border = qColour(cells_.border);
    const auto paint = [&](CellRef cell, const ShownCell& shown, const QString& caption) {
        paintLabel(painter, scaled(designedArea(cell), scale), LabelWidget::Design{},
                   {qColour(shown.back), border, qColour(shown.text)}, caption);
    };
    // In the order the window lays its cells on each other: each upper cell
    // with its contrast cell, then the previews and swatches.
    for (int i = 0; i < kRampCells; ++i) {
        const auto at = static_cast<std::size_t>(i);
        paint({CellArray::Label1, i}, cells_.Label1[at], label1Captions_[at]);
        paint({CellArray::Label3, i}, cells_.Label3[at], label3Captions_[at]);
    }
    for (int i = 0; i < kSwatchCells; ++i) {
        const auto at = static_cast<std::size_t>(i);
        paint({CellArray::Label2, i}, cells_.Label2[at], label2Captions_[at]);
    }
}

}  // namespace window
