#include "handlers/exporting.h"

#include <cstdint>
#include <string_view>

namespace window {
namespace {

// UTF-8 as UTF-16; a byte that starts no valid sequence (a file name need
// not be UTF-8) stands as U+FFFD.
std::u16string fromUtf8(std::string_view bytes) {
    std::u16string text;
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        const int length = lead < 0x80           ? 1
                           : (lead >> 5) == 0x6  ? 2
                           : (lead >> 4) == 0xE  ? 3
                           : (lead >> 3) == 0x1E ? 4
                                                 : 0;
        std::uint32_t code = length == 1 ? lead : lead & (0x7Fu >> length);
        bool valid = length > 0 && i + static_cast<std::size_t>(length) <= bytes.size();
        for (int k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(bytes[i + static_cast<std::size_t>(k)]);
            valid = (next & 0xC0) == 0x80;
            code = (code << 6) | (next & 0x3Fu);
        }
        constexpr std::uint32_t kShortest[] = {0, 0, 0x80, 0x800, 0x10000};
        valid = valid && code >= kShortest[length] && code <= 0x10FFFF &&
                (code < 0xD800 || code > 0xDFFF);
        if (!valid) {
            text += u'\uFFFD';
            ++i;
            continue;
        }
        if (code >= 0x10000) {
            text += static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10));
            text += static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
        } else {
            text += static_cast<char16_t>(code);
        }
        i += static_cast<std::size_t>(length);
    }
    return text;
}

}  // namespace

PaletteExport::PaletteExport(const WindowModel& model, Platform platform, ExportDialog& dialog)
    : model_(model), platform_(platform), dialog_(dialog) {}

void PaletteExport::exportPalette() {
    // The palette shown when the user asked, which also names the file.
    const exporting::Palette palette = exporting::paletteOf(model_, platform_.systemColours);
    const std::optional<ExportTarget> target = dialog_.askTarget(palette.title);
    if (!target) {
        return;
    }
    const std::string bytes = exporting::write(target->format, palette);
    if (const auto reason = exporting::writeFileAtomically(target->path, bytes)) {
        platform_.messageBox.show(u"无法导出调色板到“" + fromUtf8(target->path) + u"”：" +
                                  fromUtf8(*reason));
    }
}

}  // namespace window
