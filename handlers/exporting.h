#pragma once

#include <optional>
#include <string>

#include "export/palette_export.h"
#include "handlers/platform.h"
#include "model/window_model.h"

namespace window {

// Where the user chose to export the palette to, in which format, and how
// that format writes its colours (the style sheet's notation).
struct ExportTarget {
    std::string path;  // in the file system's own encoding
    exporting::Format format;
    exporting::WriteOptions options = {};
};

class ExportDialog {
  public:
    virtual ~ExportDialog() = default;
    // Asks the user for a file to export the palette to, offering every
    // format and `suggestedName` (UTF-8, without an extension) as the file's
    // name; nothing when the user cancels.
    virtual std::optional<ExportTarget> askTarget(const std::string& suggestedName) = 0;
};

// Exporting the palette that the window shows. It reads the model and changes
// nothing in it, so it stands beside the window's designed handlers.
class PaletteExport {
  public:
    PaletteExport(const WindowModel& model, Platform platform, ExportDialog& dialog);

    // Asks where to, then writes the file whole or not at all. A failure is
    // shown with the system's reason, and any earlier file stays as it was.
    void exportPalette();

  private:
    const WindowModel& model_;
    Platform platform_;
    ExportDialog& dialog_;
};

}  // namespace window
