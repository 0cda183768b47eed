#include <algorithm>

#include "handlers/form4_handlers.h"
#include "model/line_breaks.h"

namespace window {
namespace {

bool isMultiLine(EditBox box) {
    return box == EditBox::T_CODE || box == EditBox::Text4;
}

// Pasted text as a multi-line box stores it. The box reads 13 10, a lone 13
// or 10, the line and paragraph separators and the frame marks of its
// document each as one line break, and reports a no-break space as a plain
// space; the model stores what the box then reports, each break as 13 10.
std::u16string multiLineText(std::u16string_view pasted) {
    std::u16string stored;
    stored.reserve(pasted.size());
    for (std::size_t at = 0; at < pasted.size(); ++at) {
        const char16_t code = pasted[at];
        switch (code) {
            case u'\r':
                if (at + 1 < pasted.size() && pasted[at + 1] == u'\n') {
                    ++at;
                }
                [[fallthrough]];
            case u'\n':
            case u'\u2028':  // line separator
            case u'\u2029':  // paragraph separator
            case u'\uFDD0':  // the document's frame marks
            case u'\uFDD1':
                stored += u"\r\n";
                break;
            case u'\u00A0':
                stored += u' ';
                break;
            default:
                stored += code;
        }
    }
    return stored;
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
        end = std::max(start, breakStartAt(target.Text, end));
        inserted = multiLineText(text);
    } else {
        inserted = text;
    }
    const std::size_t limit = isMultiLine(which) ? kAreaBoxLimit : kLineBoxLimit;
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
