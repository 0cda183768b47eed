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

}  // namespace window
