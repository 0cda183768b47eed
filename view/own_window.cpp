#include "view/own_window.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QLabel>
#include <QScrollBar>
#include <QTimer>
#include <utility>

#include "view/beside_placement.h"

namespace window {
namespace {

constexpr qreal kFontPoints = 10;

}  // namespace

OwnWindow::OwnWindow(const Families& families, QWidget* main) : QWidget(main, Qt::Window) {
    QFont windowFont;
    windowFont.setFamilies({families.latin, families.chinese});
    windowFont.setPointSizeF(kFontPoints);
    setFont(windowFont);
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

QLabel* textLabel(const QString& name, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    return label;
}

void setSpoken(QLabel* label, const QString& text) {
    label->setText(text);
    label->setAccessibleName(text);
}

void nameScrolledParts(QAbstractScrollArea& area, const QString& name) {
    const std::pair<QWidget*, QString> named[] = {
        {&area, name},
        {area.viewport(), name},
        {area.verticalScrollBar(), QStringLiteral("上下滚动")},
        {area.verticalScrollBar()->parentWidget(), QStringLiteral("上下滚动")},
        {area.horizontalScrollBar(), QStringLiteral("左右滚动")},
        {area.horizontalScrollBar()->parentWidget(), QStringLiteral("左右滚动")},
    };
    for (const auto& [widget, spoken] : named) {
        widget->setAccessibleName(spoken);
    }
}

}  // namespace window
