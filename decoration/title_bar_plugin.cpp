#include "decoration/qt_wayland_decoration.h"
#include "decoration/title_bar.h"

namespace decoration {

// Offers the title bar to Qt under the key "shades" (title_bar_plugin.json),
// the name the program asks for in QT_WAYLAND_DECORATION.
class TitleBarPlugin : public QtWaylandClient::QWaylandDecorationPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QWaylandDecorationFactoryInterface_iid FILE "title_bar_plugin.json")
  public:
    QtWaylandClient::QWaylandAbstractDecoration* create(const QString& /*key*/,
                                                        const QStringList& /*paramList*/) override {
        return new TitleBar;
    }
};

}  // namespace decoration

#include "title_bar_plugin.moc"
