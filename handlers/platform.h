#pragma once

#include <optional>
#include <string>

#include "colour/colour.h"

// The platform services that the handlers use. The Qt view implements them
// for real; tests fake them.
namespace window {

// Where pasted text comes from: the clipboard (Ctrl+V, Shift+Insert, the
// context menu) or, on X11, the primary selection (a middle click).
enum class ClipboardMode { Clipboard, Selection };

class Clipboard {
  public:
    virtual ~Clipboard() = default;
    // Replaces whatever the clipboard holds with plain text. When another
    // program holds the clipboard the text may not arrive; that is not an
    // error of the program's.
    virtual void setText(const std::u16string& text) = 0;
    // The plain text that whoever holds the clipboard or the selection
    // offers, asked of that program. Nothing where nobody holds it, where it
    // offers no text (an image only), where it does not answer in time, or
    // where the platform has no such selection. The platform cannot tell an
    // empty text from an answer that never came, so an empty text is nothing
    // too.
    virtual std::optional<std::u16string> offeredText(ClipboardMode mode) = 0;
};

class MessageBox {
  public:
    virtual ~MessageBox() = default;
    // Shows a modal message with an OK button and the default title and
    // returns when the user has closed it.
    virtual void show(const std::u16string& text) = 0;
};

struct Platform {
    const colour::SystemColours& systemColours;
    Clipboard& clipboard;
    MessageBox& messageBox;
};

}  // namespace window
