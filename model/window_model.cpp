/*
 * Guards writes to the window's state and gives it its starting values. Colours and bar positions
 * are checked before they are stored, and a bar that moves then calls its installed handler. That
 * handler may write bars again, so the order inside ScrollValue::set matters.
 */
#include "model/window_model.h"

#include "colour/failure.h"
#include "colour/text_forms.h"

namespace window {

using colour::FailureKind;

void ColourProperty::set(Colour colour) {
    if (!colour.isValid()) {
        colour::fail(FailureKind::InvalidPropertyValue);
    }
    value_ = colour;
}

void ScrollValue::refuseOutOfRange(int value) {
    if (value < 0 || value > 255) {
        colour::fail(FailureKind::InvalidPropertyValue);
    }
}

void ScrollValue::set(int value) {
    refuseOutOfRange(value);
    if (value == value_) {
        return;
    }
    // Stored before the call, so the handler reads the new position, and a handler that writes
    // this same position back is stopped by the test above instead of recursing.
    value_ = static_cast<Integer>(value);
    if (onChange_) {
        onChange_();
    }
}

void ScrollValue::setByUser(int value) {
    refuseOutOfRange(value);
    value_ = static_cast<Integer>(value);
}

WindowModel::WindowModel() {
    // Cells 0 and 1 are the previews, which get their captions from a palette pass.
    for (int k = 2; k < kSwatchCells; ++k) {
        Label2[static_cast<std::size_t>(k)].Caption = colour::decimalForm(k);
    }
    Label4.BackColor.set(colour::kWindowBackground);
    Label5.Caption = u"1";

    // Red is the low byte of a colour value, so 0x0000FF is the red chip.
    const std::array<Colour, 3> chips = {Colour(0x0000FF), Colour(0x00FF00), Colour(0xFF0000)};
    for (std::size_t i = 0; i < 3; ++i) {
        // Each readout sits on its channel's chip colour, in white.
        for (Label* label : {&lbRGB[i], &lbRGB[i + 3]}) {
            label->BackColor.set(chips[i]);
            label->ForeColor.set(colour::kWhite);
        }
        lbRGB[i].Caption = std::u16string(1, u"RGB"[i]);
        lbRGB[i + 3].Caption = u"255";
    }

    Text1[0].Text = u"颜色1";
    Text1[1].Text = u"颜色2";
    Text2.Text = kDefaultFirstPrefix;
    Text3.Text = kDefaultSecondPrefix;
    T_CODE.Text = u"颜色处理结果";
    Option1[2].Value = true;
}

const colour::ColourForm& selectedNotation(const WindowModel& model) {
    for (std::size_t i = 0; i < model.Option1.size(); ++i) {
        if (model.Option1[i].Value) {
            return colour::notation(i);
        }
    }
    return colour::notation(colour::kLongNotation);
}

}  // namespace window
