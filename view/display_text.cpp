#include "view/display_text.h"

#include <algorithm>

#include "model/line_breaks.h"

namespace window {
namespace {

// Walks the stored text once, handing each shown character and the stored
// position it starts at to `put`.
template <typename Put>
void convert(std::u16string_view stored, Put&& put) {
    for (std::size_t at = 0; at < stored.size();) {
        if (const std::size_t length = breakLength(stored, at); length > 0) {
            put(u'\n', at);
            at += length;
        } else {
            put(stored[at], at);
            ++at;
        }
    }
}

}  // namespace

QString displayText(std::u16string_view stored) {
    // Written in place: this runs for every caption and tool tip of a drag step.
    QString text(static_cast<qsizetype>(stored.size()), Qt::Uninitialized);
    QChar* out = text.data();
    convert(stored, [&](char16_t code, std::size_t) { *out++ = QChar(code); });
    text.truncate(out - text.constData());
    return text;
}

DisplayedText::DisplayedText(std::u16string_view stored) : text_(displayText(stored)) {
    storedAt_.clear();
    storedAt_.reserve(static_cast<std::size_t>(text_.size()) + 1);
    convert(stored,
            [&](char16_t, std::size_t at) { storedAt_.push_back(static_cast<qsizetype>(at)); });
    storedAt_.push_back(static_cast<qsizetype>(stored.size()));
}

qsizetype DisplayedText::storedPosition(qsizetype shown) const {
    const qsizetype last = static_cast<qsizetype>(storedAt_.size()) - 1;
    return storedAt_[static_cast<std::size_t>(std::clamp<qsizetype>(shown, 0, last))];
}

qsizetype DisplayedText::shownPosition(qsizetype stored) const {
    // The last shown position that starts at or before the stored one.
    const auto after = std::upper_bound(storedAt_.begin(), storedAt_.end(), stored);
    return std::max<qsizetype>(0, static_cast<qsizetype>(after - storedAt_.begin()) - 1);
}

std::u16string storedText(const QString& typed) {
    return multiLineStored(
        std::u16string_view(QStringView(typed).utf16(), static_cast<std::size_t>(typed.size())));
}

}  // namespace window
