#pragma once

#include <QString>
#include <string>
#include <string_view>
#include <vector>

// How the widgets show the texts the model stores: each line break of the
// stored codes (model/line_breaks.h) shows as one line break. The model keeps
// the stored codes exactly; only the widgets see the converted form.
namespace window {

// A stored text as a label or a tool tip shows it.
QString displayText(std::u16string_view stored);

// A stored text as a text box shows it, together with where each position of
// the shown text lies in the stored one, so that the box can hand selections
// and edits back to the model in stored units.
class DisplayedText {
  public:
    DisplayedText() = default;
    explicit DisplayedText(std::u16string_view stored);

    const QString& text() const { return text_; }

    // The stored position of a shown position, 0..text().size().
    qsizetype storedPosition(qsizetype shown) const;
    // The shown position of a stored position; a position inside a line break
    // of two codes counts as the start of that break.
    qsizetype shownPosition(qsizetype stored) const;

  private:
    QString text_;
    std::vector<qsizetype> storedAt_{0};  // one entry per shown position, and one past the end
};

// Text typed into a multi-line box as the box stores it (multiLineStored):
// every line break, whatever the editor uses for one, becomes 13 10.
std::u16string storedText(const QString& typed);

}  // namespace window
