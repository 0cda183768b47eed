/*
 * Puts pasted or dropped text into the model's text boxes. The text on offer is fetched first,
 * then swapped for the box's selection, and the cursor ends up behind it with nothing selected.
 * The limit is checked before the box is touched, so a refused paste leaves both text and
 * selection alone.
 */
#include <algorithm>

#include "handlers/form4_handlers.h"
#include "model/line_breaks.h"

namespace window {
namespace {

bool isMultiLine(EditBox box) {
    return box == EditBox::T_CODE || box == EditBox::Text4;
}

}  // namespace

TextBox& Form4Handlers::box(EditBox box) {
    switch (box) {
        case EditBox::Text1_0:
            return model_.Text1[0];
        case EditBox::Text1_1:
            return model_.Text1[1];
        case EditBox::Text2:
            return model_.Text2;
        case EditBox::Text3:
            return model_.Text3;
        case EditBox::T_CODE:
            return model_.T_CODE;
        case EditBox::Text4:
            return model_.Text4;
        case EditBox::Text5:
            return model_.Text5;
        case EditBox::Text6:
            break;
    }
    return model_.Text6;
}

void Form4Handlers::paste(EditBox which, ClipboardMode from) {
    if (const std::optional<std::u16string> offered = platform_.clipboard.offeredText(from)) {
        pasteText(which, *offered);
    }
}

void Form4Handlers::pasteText(EditBox which, std::u16string_view text) {
    if (text.empty()) {
        return;
    }
    TextBox& target = box(which);
    auto [start, end] = target.selection();
    std::u16string inserted;
    if (isMultiLine(which)) {
        // The box never places its cursor inside a two-code line break.
        start = breakStartAt(target.Text, start);
        // The end moves back like the start, and the maximum keeps it from falling before the
        // start, so the length end - start is never negative.
        end = std::max(start, breakStartAt(target.Text, end));
        inserted = multiLineStored(text);
    } else {
        inserted = text;
    }
    const std::size_t limit = isMultiLine(which) ? kAreaBoxLimit : kLineBoxLimit;
    // The replaced units free their room first: a full single-line box of 1024 units with 10
    // selected takes 10 new ones, but not 11.
    if (target.Text.size() - (end - start) + inserted.size() > limit) {
        return;
    }
    target.Text.replace(start, end - start, inserted);
    std::size_t cursor = start + inserted.size();
    if (isMultiLine(which)) {
        cursor = breakStartAt(target.Text, cursor);
    }
    target.SelStart = static_cast<Long>(cursor);
    target.SelLength = 0;
}

}  // namespace window
