#pragma once

#include <QColor>
#include <QRect>
#include <QString>
#include <QWidget>
#include <optional>
#include <string>

#include "colour/colour.h"
#include "model/window_model.h"
#include "view/cell_names.h"

class QPainter;

namespace window {

// A label of the window, drawn by hand: its background (or none), a single
// border (or none) and its caption in several lines across the top. Painting
// it directly, rather than through style sheets, keeps a regeneration of all
// the cells cheap enough for every step of a slider drag. System colours are
// resolved at paint time, so the label follows the running palette.
class LabelWidget : public QWidget {
    Q_OBJECT

  public:
    enum class Border { None, Single };
    enum class Fill { Opaque, Transparent };
    enum class Alignment { Left, Centre };
    // A label in a face that is slow to load can leave its caption out of
    // its first frame and draw it in the next, so that the window shows
    // without waiting for the face.
    enum class FirstFrame { WithCaption, WithoutCaption };

    struct Design {
        Border border = Border::Single;
        Fill fill = Fill::Opaque;
        Alignment alignment = Alignment::Centre;
        FirstFrame firstFrame = FirstFrame::WithCaption;
    };

    LabelWidget(const colour::SystemColours& system, Design design, QWidget* parent);

    // Makes the label a colour cell for screen readers: its accessible name
    // and description say its name and the colour it shows in decimal,
    // #RRGGBB and RGB(r,g,b) forms, and the description its contrast with
    // `contrastCell` where it has one (the ramp cells: the contrast cell
    // under each). Any other label has its caption as its accessible name.
    void describeAsColourCell(CellName name, const LabelWidget* contrastCell = nullptr);

    // What a screen reader reads of the label, put together when it asks:
    // a drag rewrites every cell on each step, and nobody may be listening.
    // The description is null where the label has none of its own.
    QString spokenName() const;
    QString spokenDescription() const;

    // Shows the model's label, touching only what changed since the last call.
    void apply(const Label& label);

    // What the label shows, for whoever needs to read the window back.
    const Label& shown() const { return shown_; }
    const QString& caption() const { return caption_; }
    // Whether the label has been drawn with its caption, if it has one.
    bool drawnWhole() const { return painted_ && !holdingCaption_; }

  signals:
    // A label whose first frame left its caption out has drawn it now.
    void captionDrawn();
    // A press with any mouse button; the second press of a double-click
    // arrives as dblClick alone.
    void mouseDown();
    void dblClick();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

  private:
    void tellScreenReaders();

    const colour::SystemColours& system_;
    Design design_;
    Label shown_;
    QString caption_;
    bool painted_ = false;
    bool holdingCaption_ = false;  // the last frame left the caption out

    struct ColourCell {
        CellName name;
        const LabelWidget* contrastCell = nullptr;
    };
    std::optional<ColourCell> colourCell_;
};

// The plain colour a colour value shows as, system colours resolved.
QColor toQColor(colour::Colour colour, const colour::SystemColours& system);

// Draws a label of the given design over the whole of `area`: the background
// unless the label is transparent, the border, and the caption in `text`
// across the top. Kept apart from the widget so that whatever else needs a
// label's look (the benchmarks' plain-Qt baseline) draws exactly the same.
struct LabelColours {
    QColor back;
    QColor border;
    QColor text;
};
void paintLabel(QPainter& painter, QRect area, LabelWidget::Design design,
                const LabelColours& colours, const QString& caption);

}  // namespace window
