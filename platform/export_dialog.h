#pragma once

#include <QPointer>
#include <QWidget>

#include "handlers/exporting.h"

namespace window {

// The standard save dialog titled "导出调色板", with one filter per export
// format. Choosing a filter gives the file name that format's extension, and
// a name typed without one gets it on accepting.
class QtExportDialog : public ExportDialog {
  public:
    explicit QtExportDialog(QWidget* parent);

    std::optional<ExportTarget> askTarget() override;

  private:
    QPointer<QWidget> parent_;
};

}  // namespace window
