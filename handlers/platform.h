#pragma once

#include <functional>
#include <optional>
#include <string>

#include "colour/colour.h"

// The platform services that the handlers use. platform/ implements them on
// Qt; tests fake them.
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

// Takes a colour from anywhere on the screen. The user picks while the event
// loop runs, so a pick starts here and ends later in its callback.
class ScreenPicker {
  public:
    // The picked colour, or nothing when the user cancelled or the pick
    // failed.
    using Done = std::function<void(std::optional<colour::Colour>)>;

    virtual ~ScreenPicker() = default;
    // Starts a pick. `done` runs exactly once: from the event loop when the
    // user has picked, or before start returns when no pick can begin; not
    // at all if the picker goes first. The caller starts no second pick
    // before then.
    virtual void start(Done done) = 0;
};

struct Platform {
    const colour::SystemColours& systemColours;
    Clipboard& clipboard;
    MessageBox& messageBox;
    ScreenPicker& screenPicker;
};

}  // namespace window
