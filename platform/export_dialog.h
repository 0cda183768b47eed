#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include "handlers/exporting.h"

namespace window {

// The standard save dialog titled "导出调色板", with one filter per export
// format. Choosing a filter gives the file name that format's extension in
// place of the one it had; a typed name with a known extension is written in
// that extension's format, and one without gets the selected type's. It opens
// in the folder of the last export, at first in the user's documents.
class QtExportDialog : public ExportDialog {
  public:
    explicit QtExportDialog(QWidget* parent);

    std::optional<ExportTarget> askTarget(const std::string& suggestedName) override;

  private:
    QPointer<QWidget> parent_;
    QString lastFolder_;
};

}  // namespace window
