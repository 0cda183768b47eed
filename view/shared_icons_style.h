#pragma once

#include <QIcon>
#include <QProxyStyle>
#include <QString>
#include <map>
#include <tuple>

namespace window {

// The application's own style, handing out one icon for each of its standard
// icons instead of a new one at each call. Qt's styles load a standard icon
// anew from its image files whenever a widget asks for it, and Qt's pixmap
// cache keys the pixmaps that it draws of an icon by the identity of the
// icon's images: every save dialog (its tool buttons, its buttons, each
// file's and folder's icon) and every message box would add copies of the
// same images to that cache until it is full (see kPixmapCacheKiB), evicting
// what the rest of the program keeps there. Shared, they are loaded and cached once.
class SharedIconsStyle : public QProxyStyle {
  public:
    // Over the style that the application has, which the command line or
    // the desktop may have chosen.
    SharedIconsStyle();

    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption* option,
                       const QWidget* widget) const override;

  private:
    // What a standard icon depends on: the arrows point the other way from
    // right to left, and the icon theme may supply it.
    using Key = std::tuple<StandardPixmap, Qt::LayoutDirection, QString>;
    mutable std::map<Key, QIcon> icons_;
};

// What Qt's pixmap cache may hold, in KiB. The style keeps there what it
// has drawn of each button, field, frame and list at each size and state
// (hovered, pressed, focused, in an active window or not), up to 10 MiB by
// default: the program would grow towards that for as long as it runs, as
// combinations it had not met came up. The window and a dialog over it show
// far fewer pieces at once than a mebibyte holds.
constexpr int kPixmapCacheKiB = 1024;

// The application's style and the bound of what it keeps drawn; once, after
// the QApplication is made.
void useApplicationStyle();

}  // namespace window
