#pragma once

#include <QFocusEvent>
#include <QProxyStyle>
#include <QRadioButton>

// The window's buttons, as their design has them behave.
namespace window {

// A button that answers a press anywhere on it: Qt counts only part of a
// button as the button (a push button's bevel, an option button's indicator
// and caption).
template <typename Button>
class WholeButton : public Button {
  public:
    using Button::Button;

  protected:
    bool hitButton(const QPoint& position) const override {
        return this->rect().contains(position);
    }
};

// An option button of the notation group. Tabbing into the group lands on
// the selected member, so that the group is one stop in the focus order;
// Qt would otherwise land on whichever member comes first.
class OptionButtonWidget : public WholeButton<QRadioButton> {
  public:
    using WholeButton::WholeButton;

  protected:
    void focusInEvent(QFocusEvent* event) override {
        const bool tabbed =
            event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
        if (tabbed && !isChecked()) {
            const auto members =
                parentWidget()->findChildren<QRadioButton*>(QString(), Qt::FindDirectChildrenOnly);
            for (QRadioButton* member : members) {
                if (member->isChecked()) {
                    member->setFocus(event->reason());
                    return;
                }
            }
        }
        WholeButton::focusInEvent(event);
    }
};

// The option buttons were designed around a narrow gap between the round
// indicator and the caption; the style's own gap clips "HTML" in its button.
class CompactOptionStyle : public QProxyStyle {
  public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override {
        if (metric == PM_RadioButtonLabelSpacing) {
            return kOptionLabelSpacing;
        }
        return QProxyStyle::pixelMetric(metric, option, widget);
    }

  private:
    static constexpr int kOptionLabelSpacing = 2;
};

}  // namespace window
