#include "view/scroll_bar.h"

#include <QKeyEvent>
#include <QPainter>
#include <QSignalBlocker>

namespace window {

ScrollBarWidget::ScrollBarWidget(int pageStep, QWidget* parent)
    : QScrollBar(Qt::Horizontal, parent) {
    setRange(0, 255);
    setSingleStep(1);
    setPageStep(pageStep);
    // The window's scroll bars are Tab stops and follow the arrow keys.
    setFocusPolicy(Qt::StrongFocus);
    // Qt's scrolling menu is no part of the window's scroll bars.
    setContextMenuPolicy(Qt::PreventContextMenu);

    connect(this, &QAbstractSlider::sliderPressed, this, [this] { movedInDrag_ = false; });
    connect(this, &QAbstractSlider::valueChanged, this, [this](int value) {
        if (isSliderDown()) {
            movedInDrag_ = true;
            emit scrolled(value);
        } else {
            emit changed(value);
        }
    });
    connect(this, &QAbstractSlider::sliderReleased, this, [this] {
        if (movedInDrag_) {
            movedInDrag_ = false;
            emit changed(value());
        }
    });
}

void ScrollBarWidget::keyPressEvent(QKeyEvent* event) {
    // Qt's horizontal scroll bar steps backwards on the Right key; here Left
    // and Up step down, Right and Down step up, as scroll bars usually do.
    switch (event->key()) {
        case Qt::Key_Left:
        case Qt::Key_Up:
            triggerAction(SliderSingleStepSub);
            break;
        case Qt::Key_Right:
        case Qt::Key_Down:
            triggerAction(SliderSingleStepAdd);
            break;
        case Qt::Key_PageUp:
            triggerAction(SliderPageStepSub);
            break;
        case Qt::Key_PageDown:
            triggerAction(SliderPageStepAdd);
            break;
        default:
            QScrollBar::keyPressEvent(event);
            return;
    }
    event->accept();
}

void ScrollBarWidget::paintEvent(QPaintEvent* event) {
    QScrollBar::paintEvent(event);
    if (!hasFocus()) {
        return;
    }
    // One logical pixel wide, whole device pixels at any density.
    QPainter painter(this);
    const QColor focus = palette().color(QPalette::Highlight);
    const QRect r = rect();
    painter.fillRect(r.x(), r.y(), r.width(), 1, focus);
    painter.fillRect(r.x(), r.bottom(), r.width(), 1, focus);
    painter.fillRect(r.x(), r.y() + 1, 1, r.height() - 2, focus);
    painter.fillRect(r.right(), r.y() + 1, 1, r.height() - 2, focus);
}

void ScrollBarWidget::apply(int newValue) {
    if (newValue == value()) {
        return;
    }
    const QSignalBlocker blocker(this);
    setValue(newValue);
}

}  // namespace window
