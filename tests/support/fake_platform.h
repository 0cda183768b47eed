#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "handlers/platform.h"

namespace testing_support {

// System colours of a light desktop theme, fixed so that tests can name them.
class FixedSystemColours : public colour::SystemColours {
  public:
    std::map<int, colour::Colour> table = {
        {5, colour::Colour(0xFFFFFF)},   // window background
        {8, colour::Colour(0x000000)},   // window text
        {15, colour::Colour(0xF0F0F0)},  // button face, 15790320
    };

    colour::Colour colour(int index) const override {
        const auto found = table.find(index);
        return found == table.end() ? colour::Colour(0) : found->second;
    }
};

class FakeClipboard : public window::Clipboard {
  public:
    std::optional<std::u16string> text;  // nothing until the program copies
    int writes = 0;
    bool heldElsewhere = false;  // another program holds it: nothing arrives
    // The primary selection's text; nothing where nobody holds it. A paste
    // from the clipboard offers `text`; a test sets it for another program.
    std::optional<std::u16string> selection;

    std::optional<std::u16string> offeredText(window::ClipboardMode mode) override {
        return mode == window::ClipboardMode::Selection ? selection : text;
    }

    void setText(const std::u16string& newText) override {
        if (!heldElsewhere) {
            text = newText;
        }
        ++writes;
    }
};

class FakeMessageBox : public window::MessageBox {
  public:
    std::vector<std::u16string> shown;

    void show(const std::u16string& text) override { shown.push_back(text); }
};

struct FakePlatform {
    FixedSystemColours systemColours;
    FakeClipboard clipboard;
    FakeMessageBox messageBox;

    window::Platform platform() { return {systemColours, clipboard, messageBox}; }
};

}  // namespace testing_support
