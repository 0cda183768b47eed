#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

#include "colour/colour.h"
#include "handlers/platform.h"

// The platform services of the handlers, over Qt.
namespace window {

// System colours from the running application palette: the window
// background is the palette's base (where text is entered), the window text
// its window text and the button face its button colour.
class QtSystemColours : public colour::SystemColours {
  public:
    colour::Colour colour(int index) const override;
};

// The system clipboard and, where the platform has one, the primary
// selection.
class QtClipboard : public Clipboard {
  public:
    void setText(const std::u16string& text) override;
    std::optional<std::u16string> offeredText(ClipboardMode mode) override;
};

// A modal message box over the window with only an OK button and the
// application's name as its title. Before it opens, `beforeShow` runs, so
// that the window behind it already shows what the handler has changed.
class QtMessageBox : public MessageBox {
  public:
    QtMessageBox(QWidget* parent, std::function<void()> beforeShow);

    void show(const std::u16string& text) override;

  private:
    QPointer<QWidget> parent_;
    std::function<void()> beforeShow_;
};

// Picks from the screen in the way the platform allows: on X11 the program
// reads the screen itself; on Wayland, or X11 under a Wayland session (where
// the screen reads black), the desktop's portal picks. After a pick has
// changed the model, `afterPick` shows it.
class QtScreenPicker : public ScreenPicker {
  public:
    QtScreenPicker(QWidget* window, MessageBox& messageBox, std::function<void()> afterPick);
    ~QtScreenPicker() override;

    void start(Done done) override;

  private:
    std::unique_ptr<ScreenPicker> picker_;
    std::function<void()> afterPick_;
};

}  // namespace window
