/*
 * Copies out the palette, asks for a target, renders the copy as bytes and writes them. A
 * cancelled dialog ends the export before anything is rendered or written.
 */
#include "handlers/exporting.h"

#include "export/utf8.h"

namespace window {

using exporting::fromUtf8;

PaletteExport::PaletteExport(const WindowModel& model, Platform platform, ExportDialog& dialog)
    : model_(model), platform_(platform), dialog_(dialog) {}

void PaletteExport::exportPalette() {
    // The palette shown when the user asked, which also names the file.
    const exporting::Palette palette = exporting::paletteOf(model_, platform_.systemColours);
    const std::optional<ExportTarget> target = dialog_.askTarget(palette.title);
    if (!target) {
        return;
    }
    const std::string bytes = exporting::write(target->format, palette, target->options);
    // The result holds a value only on failure, namely the reason; a successful export ends
    // without a message.
    if (const auto reason = exporting::writeFileAtomically(target->path, bytes)) {
        platform_.messageBox.show(u"无法导出调色板到“" + fromUtf8(target->path) + u"”：" +
                                  fromUtf8(*reason));
    }
}

}  // namespace window
