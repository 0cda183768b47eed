/*
 * Replaces an image given as header decoration with an icon from a shared pixmap, and passes other
 * header data through unchanged.
 */
#include "platform/steady_header_model.h"

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QPixmapCache>

namespace window {

QVariant SteadyHeaderModel::headerData(int section, Qt::Orientation orientation, int role) const {
    QVariant value = QIdentityProxyModel::headerData(section, orientation, role);
    if (role != Qt::DecorationRole || value.typeId() != QMetaType::QImage) {
        return value;
    }
    const QImage image = value.value<QImage>();
    // Only the size tells images apart: any 16x1 image shares one entry, with the pixels of
    // whichever was stored first.
    const QString key =
        QStringLiteral("shades_file_dialog_header_%1x%2").arg(image.width()).arg(image.height());
    QPixmap pixmap;
    if (!QPixmapCache::find(key, &pixmap)) {
        pixmap = QPixmap::fromImage(image);
        QPixmapCache::insert(key, pixmap);
    }
    return QIcon(pixmap);
}

}  // namespace window
