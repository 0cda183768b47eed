#include "handlers/exporting.h"

#include <string_view>

#include "export/utf8.h"

namespace window {
namespace {

// UTF-8 as UTF-16; a byte that starts no valid sequence (a file name need
// not be UTF-8) stands as U+FFFD.
std::u16string fromUtf8(std::string_view bytes) {
    std::u16string text;
    while (!bytes.empty()) {
        char32_t code = 0;
        const std::size_t length = exporting::utf8SequenceAt(bytes, code);
        if (length == 0) {
            text += u'\uFFFD';
            bytes.remove_prefix(1);
            continue;
        }
        if (code >= 0x10000) {
            text += static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10));
            text += static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
        } else {
            text += static_cast<char16_t>(code);
        }
        bytes.remove_prefix(length);
    }
    return text;
}

}  // namespace

PaletteExport::PaletteExport(const WindowModel& model, Platform platform, ExportDialog& dialog)
    : model_(model), platform_(platform), dialog_(dialog) {}

void PaletteExport::exportPalette() {
    const std::optional<ExportTarget> target = dialog_.askTarget();
    if (!target) {
        return;
    }
    const std::string bytes =
        exporting::write(target->format, exporting::paletteOf(model_, platform_.systemColours));
    if (const auto reason = exporting::writeFileAtomically(target->path, bytes)) {
        platform_.messageBox.show(u"无法导出调色板到“" + fromUtf8(target->path) + u"”：" +
                                  fromUtf8(*reason));
    }
}

}  // namespace window
