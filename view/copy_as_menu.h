#pragma once

#include <QMenu>
#include <optional>
#include <vector>

#include "colour/colour.h"
#include "handlers/platform.h"

namespace window {

// The inspector boxes' menu "复制为": one entry for every form the program
// writes, each showing the inspected colour in that form and copying it.
// Greyed out until a colour is inspected.
class CopyAsMenu : public QMenu {
    Q_OBJECT

  public:
    CopyAsMenu(Clipboard& clipboard, QWidget* parent);

    // Shows the entries for `inspected`; the same colour again touches
    // nothing.
    void follow(std::optional<colour::Colour> inspected);

  private:
    Clipboard& clipboard_;
    std::optional<colour::Colour> shown_;
    std::vector<QAction*> entries_;
};

}  // namespace window
