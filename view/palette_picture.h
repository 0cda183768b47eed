#pragma once

#include <QFont>
#include <QRect>
#include <QWidget>
#include <array>
#include <string>

#include "colour/colour.h"
#include "colour/vision.h"
#include "handlers/form4_handlers.h"
#include "model/window_model.h"

namespace window {

// One colour cell as the window shows it: its colour, the colour of its
// caption and the caption, system colours resolved.
struct ShownCell {
    colour::Colour back;
    colour::Colour text;
    std::u16string caption;

    friend bool operator==(const ShownCell&, const ShownCell&) = default;
};

// Every colour cell of the window as it shows them now, with the window's
// own colour between them and the colour of their borders: the palette a
// picture of it draws.
struct ShownCells {
    colour::Colour form;
    colour::Colour border;
    std::array<ShownCell, kRampCells> Label1;
    std::array<ShownCell, kRampCells> Label3;
    std::array<ShownCell, kSwatchCells> Label2;

    friend bool operator==(const ShownCells&, const ShownCells&) = default;
};

ShownCells shownCells(const WindowModel& model, const colour::SystemColours& system);
// The same cells with every colour as the simulation sees it; the captions
// read the same to everyone.
ShownCells seenCells(const ShownCells& cells, const colour::Simulation& simulation);

// A picture of the window's colour cells, laid out as the window lays them
// out (the ramp with its contrast cells, the swatches in their serpentine,
// the two previews) and drawn smaller, at whatever size it is given, from the
// cells it was last given and never from the screen. Each cell lies on whole
// logical pixels, neighbours sharing their border as in the window, so that
// at any density its edges fall on device pixels.
class PalettePicture : public QWidget {
  public:
    // The size it asks for: the window's cells at a little under half their
    // size, so that two pictures side by side open beside the main window
    // on a full-HD screen.
    static constexpr double kScale = 0.46;

    PalettePicture(const QFont& font, QWidget* parent);

    void setCells(const ShownCells& cells);
    const ShownCells& cells() const { return cells_; }

    // Where the cell lies in the picture at its present size.
    QRect cellArea(CellRef cell) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    double scale() const;
    QRect scaled(QRect designed, double scale) const;

    QFont font_;
    ShownCells cells_{};
    bool given_ = false;
    std::array<QString, kRampCells> label1Captions_;
    std::array<QString, kRampCells> label3Captions_;
    std::array<QString, kSwatchCells> label2Captions_;
};

}  // namespace window
