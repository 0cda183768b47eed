/*
 * Turns slider, shade-depth and focus events into palette passes, readouts and selections on the
 * window's model. The three colour sliders get their Change callback in the constructor, so a
 * write that moves one and a direct call to its handlers both end in applySliderColour, which
 * composes the colour and runs BuildPalette. The shade depth is only stored; the next palette pass
 * reads it.
 */
#include "handlers/form4_handlers.h"

#include "colour/text_forms.h"
#include "palette/shades.h"

namespace window {

Form4Handlers::Form4Handlers(WindowModel& model, Platform platform)
    : model_(model), platform_(platform) {
    for (int i = 0; i < 3; ++i) {
        // The callback keeps this, so the handlers object must stay at its address while a slider
        // may still call back.
        model_.scColor[static_cast<std::size_t>(i)].Value.onChange([this, i] { scColorChange(i); });
    }
}

void Form4Handlers::applySliderColour() {
    const Colour colour =
        Colour::fromRgb(model_.scColor[0].Value.get(), model_.scColor[1].Value.get(),
                        model_.scColor[2].Value.get());
    // The pass writes the same three channels back to the sliders; those writes move nothing, so
    // this call starts no further pass.
    palette::BuildPalette(model_, platform_.systemColours, colour, model_.Text2.Text,
                          model_.Text3.Text);
}

void Form4Handlers::scColorChange(int /*index*/) {
    applySliderColour();
}
void Form4Handlers::scColorScroll(int /*index*/) {
    applySliderColour();
}

void Form4Handlers::H1Change() {
    model_.Label5.Caption = colour::decimalForm(model_.H1.Value.get());
    // Swatch 20 keeps its colour until BuildPalette next runs.
    model_.ShadeDepth = model_.H1.Value.get();
}
void Form4Handlers::H1Scroll() {
    H1Change();
}

void Form4Handlers::gotFocus(FocusBox box) {
    switch (box) {
        case FocusBox::Text1_0:
            return SelectAll(model_.Text1[0], false);
        case FocusBox::Text1_1:
            return SelectAll(model_.Text1[1], false);
        case FocusBox::T_CODE:
            return SelectAll(model_.T_CODE, true);
        case FocusBox::Text4:
            return SelectAll(model_.Text4, true);
        case FocusBox::Text5:
            return SelectAll(model_.Text5, true);
        case FocusBox::Text6:
            return SelectAll(model_.Text6, true);
    }
}

Label& Form4Handlers::cell(CellArray array, int index) {
    // A negative index turns into a huge one here, so at() throws std::out_of_range for it as for
    // one past the end. Index 21 fits Label1 but throws for Label2.
    const auto member = static_cast<std::size_t>(index);
    switch (array) {
        case CellArray::Label1:
            return model_.Label1.at(member);
        case CellArray::Label3:
            return model_.Label3.at(member);
        case CellArray::Label2:
            break;
    }
    return model_.Label2.at(member);
}

void Form4Handlers::SelectAll(TextBox& Tet, bool B_COPY) {
    Tet.SelStart = 0;
    Tet.SelLength = static_cast<Long>(Tet.Text.size());
    // An empty box has nothing to give: clearing the clipboard for it would
    // only destroy what the user had copied.
    if (B_COPY && !Tet.Text.empty()) {
        platform_.clipboard.setText(Tet.Text);
    }
}

}  // namespace window
