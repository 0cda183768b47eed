#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>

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

}  // namespace window
