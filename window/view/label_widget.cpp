#include "window/view/label_widget.h"

#include <QMouseEvent>
#include <QPainter>

#include "window/view/display_text.h"

namespace window {

QColor toQColor(colour::Colour colour, const colour::SystemColours& system) {
    const colour::Rgb rgb = colour::LongToRgb(colour::Get颜色的值(colour, system));
    return QColor(rgb.red, rgb.green, rgb.blue);
}

LabelWidget::LabelWidget(const colour::SystemColours& system, Design design, QWidget* parent)
    : QWidget(parent), system_(system), design_(design) {
    // The label paints every pixel itself when it is opaque; Qt need not
    // clear the area first.
    setAttribute(Qt::WA_OpaquePaintEvent, design.fill == Fill::Opaque);
}

void LabelWidget::apply(const Label& label) {
    if (label == shown_) {
        return;
    }
    if (label.Caption != shown_.Caption) {
        caption_ = displayText(label.Caption);
    }
    if (label.ToolTipText != shown_.ToolTipText) {
        setToolTip(displayText(label.ToolTipText));
    }
    const bool repaint = label.Caption != shown_.Caption || label.BackColor != shown_.BackColor ||
                         label.ForeColor != shown_.ForeColor;
    shown_ = label;
    if (repaint) {
        update();
    }
}

void paintLabel(QPainter& painter, QRect area, LabelWidget::Design design,
                const LabelColours& colours, const QString& caption) {
    const bool opaque = design.fill == LabelWidget::Fill::Opaque;
    const bool unscaled = painter.deviceTransform().type() <= QTransform::TxTranslate;
    if (design.border == LabelWidget::Border::Single && opaque && unscaled) {
        // One pixel to a pixel, two plain fills draw the same pixels as a
        // fill and a stroked outline, and cost the raster engine far less;
        // scaled, the outline's pen falls on pixels of its own.
        painter.fillRect(area, colours.border);
        area.adjust(1, 1, -1, -1);
        painter.fillRect(area, colours.back);
    } else {
        if (opaque) {
            painter.fillRect(area, colours.back);
        }
        if (design.border == LabelWidget::Border::Single) {
            painter.setPen(colours.border);
            painter.drawRect(area.adjusted(0, 0, -1, -1));
            area.adjust(1, 1, -1, -1);
        }
    }
    if (caption.isEmpty()) {
        return;
    }
    const int horizontal =
        design.alignment == LabelWidget::Alignment::Centre ? Qt::AlignHCenter : Qt::AlignLeft;
    painter.setPen(colours.text);
    painter.drawText(area, horizontal | Qt::AlignTop | Qt::TextWordWrap, caption);
}

void LabelWidget::paintEvent(QPaintEvent* /*event*/) {
    const bool holdCaption = design_.firstFrame == FirstFrame::WithoutCaption && !painted_;
    painted_ = true;
    if (holdCaption) {
        // The next frame, a turn of the event loop later, has the caption.
        QMetaObject::invokeMethod(this, qOverload<>(&QWidget::update), Qt::QueuedConnection);
    }
    QPainter painter(this);
    paintLabel(painter, rect(), design_,
               {toQColor(shown_.BackColor.get(), system_), toQColor(colour::kWindowText, system_),
                toQColor(shown_.ForeColor.get(), system_)},
               holdCaption ? QString() : caption_);
}

void LabelWidget::mousePressEvent(QMouseEvent* event) {
    // Accepted even where nobody listens: a press on a label never counts as
    // a press on the window behind it.
    event->accept();
    emit mouseDown();
}

void LabelWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    // Qt's default would treat the second press as another press.
    event->accept();
    emit dblClick();
}

}  // namespace window
