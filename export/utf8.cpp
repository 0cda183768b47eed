/*
 * Decodes strictly: the lead byte sets the length, each continuation byte adds six bits, and
 * `code` is written only once the finished value passes the range checks.
 */
#include "export/utf8.h"

namespace exporting {

std::size_t utf8SequenceAt(std::string_view bytes, char32_t& code) {
    const auto lead = static_cast<unsigned char>(bytes[0]);
    const std::size_t length = lead < 0x80           ? 1
                               : (lead >> 5) == 0x6  ? 2
                               : (lead >> 4) == 0xE  ? 3
                               : (lead >> 3) == 0x1E ? 4
                                                     : 0;
    if (length == 0 || length > bytes.size()) {
        return 0;
    }
    // The mask keeps the lead's payload bits: E4 BD A0 goes 0x4, 0x13D, 0x4F60.
    char32_t value = length == 1 ? lead : lead & (0x7Fu >> length);
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(bytes[k]);
        if ((next & 0xC0) != 0x80) {
            return 0;
        }
        value = (value << 6) | (next & 0x3Fu);
    }
    // Indexed by length: C0 80 decodes to 0, below 0x80, and is refused.
    constexpr char32_t kShortest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (value < kShortest[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        return 0;
    }
    code = value;
    return length;
}

}  // namespace exporting
