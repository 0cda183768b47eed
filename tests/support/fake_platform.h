#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "handlers/platform.h"

namespace testing_support {

// System colours of a light desktop theme (colour::kLightDesktop), fixed so
// that tests can name them; a test may change any entry.
class FixedSystemColours : public colour::SystemColours {
  public:
    std::map<int, colour::Colour> table = lightDesktop();

    colour::Colour colour(int index) const override {
        const auto found = table.find(index);
        return found == table.end() ? colour::Colour(0) : found->second;
    }

  private:
    static std::map<int, colour::Colour> lightDesktop() {
        std::map<int, colour::Colour> light;
        for (const colour::SystemColourEntry& entry : colour::kLightDesktop) {
            light.emplace(entry.index, entry.colour);
        }
        return light;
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
