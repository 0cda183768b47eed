#include "colour/text_forms.h"
#include "handlers/form4_handlers.h"
#include "palette/shades.h"

// Inspecting and picking colour cells.
namespace window {

void Form4Handlers::cellMouseDown(CellArray array, int index) {
    const Colour colour = cell(array, index).BackColor.get();
    model_.Label4.BackColor.set(colour);
    model_.Text4.Text = colour::decimalForm(colour.value());
    model_.Text5.Text = colour::callForm(colour);
    model_.Text6.Text = colour::htmlForm(colour);
}

void Form4Handlers::cellDblClick(CellArray array, int index) {
    PickColor(cell(array, index));
}

void Form4Handlers::PickColor(const Label& picked) {
    ++model_.PickCount;
    // Read before BuildPalette repaints the cells, the picked one included.
    const Colour colour = picked.BackColor.get();
    const bool first = model_.PickCount == 1;
    (first ? model_.Color1 : model_.Color2) = colour;
    model_.Text1[first ? 0 : 1].Text = colour::callForm(colour);
    palette::BuildPalette(model_, platform_.systemColours, colour, model_.Text2.Text,
                          std::u16string(kDefaultSecondPrefix));
    if (model_.PickCount == 2) {
        model_.PickCount = 0;
    }
}

}  // namespace window
