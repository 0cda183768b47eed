#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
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
    // Runs while each message is "open", so that a test can look at the
    // window the user sees behind it.
    std::function<void()> whileOpen = [] {};

    void show(const std::u16string& text) override {
        shown.push_back(text);
        whileOpen();
    }
};

// A screen pick that stays open until the test ends it as the user would.
class FakeScreenPicker : public window::ScreenPicker {
  public:
    int starts = 0;

    void start(Done done) override {
        ++starts;
        done_ = std::move(done);
    }
    bool open() const { return static_cast<bool>(done_); }
    // The user takes a colour, or cancels (nothing).
    void finish(std::optional<colour::Colour> picked) {
        Done done = std::move(done_);
        done_ = nullptr;
        done(picked);
    }

  private:
    Done done_;
};

struct FakePlatform {
    FixedSystemColours systemColours;
    FakeClipboard clipboard;
    FakeMessageBox messageBox;
    FakeScreenPicker screenPicker;

    window::Platform platform() { return {systemColours, clipboard, messageBox, screenPicker}; }
};

}  // namespace testing_support
