#pragma once

#include <optional>
#include <string>

#include "colour/colour.h"
#include "export/palette_export.h"

// The platform services that the handlers use. The Qt view implements them
// for real; tests fake them.
namespace window {

class Clipboard {
  public:
    virtual ~Clipboard() = default;
    // Replaces whatever the clipboard holds with plain text. When another
    // program holds the clipboard the text may not arrive; that is not an
    // error of the program's.
    virtual void setText(const std::u16string& text) = 0;
};

class MessageBox {
  public:
    virtual ~MessageBox() = default;
    // Shows a modal message with an OK button and the default title and
    // returns when the user has closed it.
    virtual void show(const std::u16string& text) = 0;
};

// Where the user chose to export the palette to, and in which format.
struct ExportTarget {
    std::string path;  // in the file system's own encoding
    exporting::Format format;
};

class ExportDialog {
  public:
    virtual ~ExportDialog() = default;
    // Asks the user for a file to export the palette to, offering every
    // format; nothing when the user cancels.
    virtual std::optional<ExportTarget> askTarget() = 0;
};

struct Platform {
    const colour::SystemColours& systemColours;
    Clipboard& clipboard;
    MessageBox& messageBox;
};

}  // namespace window
