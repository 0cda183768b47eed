/*
 * Looks icons up in a map first and asks the base style only on a miss, keeping what it returns.
 */
#include "view/shared_icons_style.h"

#include <QApplication>
#include <QPixmapCache>
#include <QStyleOption>

namespace window {

// Passing the name makes a separate base style, so it survives when setStyle deletes the running
// one.
SharedIconsStyle::SharedIconsStyle() : QProxyStyle(QApplication::style()->name()) {}

QIcon SharedIconsStyle::standardIcon(StandardPixmap standardIcon, const QStyleOption* option,
                                     const QWidget* widget) const {
    const Key key{standardIcon,
                  option != nullptr ? option->direction : QGuiApplication::layoutDirection(),
                  QIcon::themeName()};
    const auto known = icons_.find(key);
    if (known != icons_.end()) {
        return known->second;
    }
    const QIcon icon = QProxyStyle::standardIcon(standardIcon, option, widget);
    // A null icon isn't kept, so the next call asks the base style again.
    if (!icon.isNull()) {
        icons_.emplace(key, icon);
    }
    return icon;
}

void useApplicationStyle() {
    QApplication::setStyle(new SharedIconsStyle);
    QPixmapCache::setCacheLimit(kPixmapCacheKiB);
}

}  // namespace window
