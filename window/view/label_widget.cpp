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

void LabelWidget::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    QRect inside = rect();
    if (design_.fill == Fill::Opaque) {
        painter.fillRect(inside, toQColor(shown_.BackColor.get(), system_));
    }
    if (design_.border == Border::Single) {
        painter.setPen(toQColor(colour::kWindowText, system_));
        painter.drawRect(inside.adjusted(0, 0, -1, -1));
        inside.adjust(1, 1, -1, -1);
    }
    if (caption_.isEmpty()) {
        return;
    }
    const int horizontal =
        design_.alignment == Alignment::Centre ? Qt::AlignHCenter : Qt::AlignLeft;
    painter.setPen(toQColor(shown_.ForeColor.get(), system_));
    painter.drawText(inside, horizontal | Qt::AlignTop | Qt::TextWordWrap, caption_);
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
