/*
 * Maps a cell reference to a kind and number, then joins the two with a space.
 */
#include "view/cell_names.h"

#include "colour/text_forms.h"

namespace window {

CellName cellName(CellRef cell) {
    switch (cell.array) {
        case CellArray::Label1:
            return {u"色格", cell.index};
        case CellArray::Label3:
            return {u"对比色格", cell.index};
        case CellArray::Label2:
            break;
    }
    // Label2 cells at index 0 and 1 are the previews, numbered 1 and 2; from index 2 on the number
    // is the index itself.
    constexpr int kPreviews = 2;
    return cell.index < kPreviews ? CellName{u"颜色预览", cell.index + 1}
                                  : CellName{u"色样", cell.index};
}

std::u16string cellNameText(CellName name) {
    std::u16string text(name.kind);
    text += u' ';
    colour::appendDecimal(text, name.number);
    return text;
}

}  // namespace window
