#include "model/line_breaks.h"

namespace window {

std::size_t breakStartAt(std::u16string_view stored, std::size_t at) {
    // Pairs are read from the start, so only a walk from there knows whether
    // a code is the first or the second of its pair.
    for (std::size_t walked = 0; walked < stored.size() && walked < at;) {
        const std::size_t length = breakLength(stored, walked);
        if (length == 2 && walked + 1 == at) {
            return walked;
        }
        walked += length == 0 ? 1 : length;
    }
    return at;
}

std::u16string multiLineStored(std::u16string_view given) {
    std::u16string stored;
    stored.reserve(given.size());
    for (std::size_t at = 0; at < given.size(); ++at) {
        const char16_t code = given[at];
        switch (code) {
            case u'\r':
                if (at + 1 < given.size() && given[at + 1] == u'\n') {
                    ++at;
                }
                [[fallthrough]];
            case u'\n':
            case u'\u2028':  // line separator
            case u'\u2029':  // paragraph separator
            case u'\uFDD0':  // the document's frame marks
            case u'\uFDD1':
                stored += kStoredLineBreak;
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

}  // namespace window
