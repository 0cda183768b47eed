#pragma once

#include "handlers/platform.h"
#include "model/window_model.h"

namespace window {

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
