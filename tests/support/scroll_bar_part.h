#pragma once

#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>

namespace testing_support {

// Where a part of a scroll bar (an arrow, the track, the thumb) lies in the
// bar's own coordinates, as its style draws it.
inline QRect scrollBarPart(QScrollBar* scrollBar, QStyle::SubControl subControl) {
    QStyleOptionSlider option;
    option.initFrom(scrollBar);
    option.subControls = QStyle::SC_All;
    option.orientation = scrollBar->orientation();
    option.minimum = scrollBar->minimum();
    option.maximum = scrollBar->maximum();
    option.sliderPosition = scrollBar->sliderPosition();
    option.sliderValue = scrollBar->value();
    option.singleStep = scrollBar->singleStep();
    option.pageStep = scrollBar->pageStep();
    return scrollBar->style()->subControlRect(QStyle::CC_ScrollBar, &option, subControl, scrollBar);
}

}  // namespace testing_support
