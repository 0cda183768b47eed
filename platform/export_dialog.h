#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include "handlers/exporting.h"

namespace window {

// The object name of the save dialog's choice of the style sheet's notation.
inline constexpr const char* kCssNotationChoiceName = "cssNotationChoice";

// The standard save dialog titled "导出调色板", with one filter per export
// format. Choosing a filter gives the file name that format's extension in
// place of the one it had; a typed name with a known extension is written in
// that extension's format, and one without gets the selected type's. It opens
// in the folder of the last export, at first in the user's documents. Below
// the file type, "CSS 写法" chooses the notation of a style sheet's colours,
// hex at first and then the last one exported with; it is enabled only while
// the file would be written as a style sheet.
class QtExportDialog : public ExportDialog {
  public:
    explicit QtExportDialog(QWidget* parent);

    std::optional<ExportTarget> askTarget(const std::string& suggestedName) override;

  private:
    QPointer<QWidget> parent_;
    QString lastFolder_;
    const colour::ColourForm* lastNotation_ = nullptr;  // nullptr: hex, as at first
};

}  // namespace window
