/*
 * Shows colours in the inspector and takes them as the two input colours. A press on a cell only
 * inspects and a double-click only picks, relying on the press before it; a colour from the screen
 * goes through both steps in one callback.
 */
#include "colour/text_forms.h"
#include "handlers/form4_handlers.h"
#include "palette/shades.h"

// Inspecting and picking colour cells, and colours from the screen.
namespace window {

void Form4Handlers::cellMouseDown(CellArray array, int index) {
    const Label& pressed = cell(array, index);
    std::optional<Colour> contrastCell;
    if (array == CellArray::Label1) {
        contrastCell = model_.Label3.at(static_cast<std::size_t>(index)).BackColor.get();
    } else if (array == CellArray::Label3) {
        contrastCell = model_.Label1.at(static_cast<std::size_t>(index)).BackColor.get();
    }
    inspect({pressed.BackColor.get(), CellRef{array, index}, contrastCell});
}

void Form4Handlers::cellDblClick(CellArray array, int index) {
    PickColor(cell(array, index).BackColor.get());
}

void Form4Handlers::pickFromScreen() {
    if (screenPickOpen_) {
        return;
    }
    // Set before start, since the callback may run before start returns; set afterwards, the flag
    // would stay true and block every later pick.
    screenPickOpen_ = true;
    platform_.screenPicker.start([this](std::optional<Colour> picked) {
        screenPickOpen_ = false;
        if (picked) {
            inspect({*picked, std::nullopt, std::nullopt});
            PickColor(*picked);
        }
    });
}

void Form4Handlers::inspect(const Inspection& shown) {
    model_.Label4.BackColor.set(shown.colour);
    model_.Text4.Text = colour::decimalForm(shown.colour.value());
    model_.Text5.Text = colour::callForm(shown.colour);
    model_.Text6.Text = colour::htmlForm(shown.colour);
    inspection_ = shown;
}

void Form4Handlers::PickColor(Colour picked) {
    // The count goes from 0 to 1 for colour 1, then from 1 to 2 for colour 2 and back to 0 below,
    // so a third pick replaces colour 1 again.
    ++model_.PickCount;
    const bool first = model_.PickCount == 1;
    (first ? model_.Color1 : model_.Color2) = picked;
    model_.Text1[first ? 0 : 1].Text = colour::callForm(picked);
    palette::BuildPalette(model_, platform_.systemColours, picked, model_.Text2.Text,
                          std::u16string(kDefaultSecondPrefix));
    if (model_.PickCount == 2) {
        model_.PickCount = 0;
    }
}

}  // namespace window
