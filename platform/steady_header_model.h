#pragma once

#include <QIdentityProxyModel>

namespace window {

// The save dialog's files as Qt's file system model gives them, but for the
// blank image that indents the caption of the name column: the model makes a
// new image at each request, which is at each repaint of the header, and
// Qt's pixmap cache keys what the header draws of it by the image's identity,
// so that every repaint (each dialog, each hover or resize) added an entry
// until the cache was full. This model hands out one image, kept in
// that cache under a name of its own, for every dialog.
class SteadyHeaderModel : public QIdentityProxyModel {
  public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
};

}  // namespace window
