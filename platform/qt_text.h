#pragma once

#include <QString>
#include <string_view>

// The one crossing of the program's texts, UTF-16 as the model keeps them,
// into Qt's.
namespace window {

inline QString toQString(std::u16string_view text) {
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace window
