#include "view/own_window.h"

#include <QAction>
#include <QTimer>

#include "view/beside_placement.h"

namespace window {

OwnWindow::OwnWindow(QWidget* main) : QWidget(main, Qt::Window) {
    auto* escape = new QAction(this);
    escape->setShortcut(QKeySequence(Qt::Key_Escape));
    escape->setShortcutContext(Qt::WindowShortcut);
    connect(escape, &QAction::triggered, this, &QWidget::close);
    addAction(escape);
}

void OwnWindow::showBeside() {
    setWindowState(windowState() & ~Qt::WindowMinimized);
    if (isHidden() && parentWidget() != nullptr) {
        placeBeside(*this, *parentWidget());
    }
    show();
    raise();
    activateWindow();
}

// The window is drawn into a buffer of its size, four bytes a pixel (shared
// with the X server there): megabytes on a plain screen, four times as many
// at double density. Qt keeps it after the window has closed; a closed
// window gives it back once the event that closed it is over.
void OwnWindow::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    QTimer::singleShot(0, this, [this] {
        if (isHidden()) {
            destroy();
        }
    });
}

}  // namespace window
