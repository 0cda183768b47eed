#include "decoration/qt_wayland_decoration.h"
#include "decoration/title_bar.h"

namespace decoration {

// Offers the title bar to Qt under the key "shades" (title_bar_plugin.json),
// the name the program asks for in QT_WAYLAND_DECORATION.
class TitleBarPlugin : public QtWaylandClient::QWaylandDecorationPlugin {
    Q_OBJECT
    // The interface id is the one Qt 6.4 loads decoration plugins by.
    Q_PLUGIN_METADATA(IID
                      "org.qt-project.Qt.WaylandClient.QWaylandDecorationFactoryInterface.5.4" FILE
                      "title_bar_plugin.json")
  public:
    QtWaylandClient::QWaylandAbstractDecoration* create(const QString& /*key*/,
                                                        const QStringList& /*paramList*/) override {
        return new TitleBar;
    }
};

}  // namespace decoration

#include "title_bar_plugin.moc"
