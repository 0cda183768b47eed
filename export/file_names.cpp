#include <algorithm>
#include <cctype>

#include "export/palette_export.h"

namespace exporting {
namespace {

bool endsWithIgnoringCase(std::string_view text, std::string_view end) {
    return text.size() >= end.size() &&
           std::equal(end.begin(), end.end(), text.end() - static_cast<std::ptrdiff_t>(end.size()),
                      [](char a, char b) {
                          return std::tolower(static_cast<unsigned char>(a)) ==
                                 std::tolower(static_cast<unsigned char>(b));
                      });
}

// An extension without its last part, the dot before that part kept:
// ".tokens." of ".tokens.json", "." of ".gpl".
std::string_view leadingParts(std::string_view extension) {
    return extension.substr(0, extension.rfind('.') + 1);
}

}  // namespace

std::optional<Format> formatOfFileName(std::string_view name) {
    std::optional<Format> found;
    std::size_t longest = 0;
    for (const FormatInfo& info : formats()) {
        if (name.size() > info.extension.size() && info.extension.size() > longest &&
            endsWithIgnoringCase(name, info.extension)) {
            found = info.format;
            longest = info.extension.size();
        }
    }
    return found;
}

std::string nameForFormat(std::string_view name, Format format) {
    const std::string_view extension = formatInfo(format).extension;
    const std::size_t lastDot = name.rfind('.');
    if (lastDot == std::string_view::npos) {
        return std::string(name) + std::string(extension);
    }
    if (lastDot + 1 == name.size()) {  // "x." is the bare name with its dot typed
        return std::string(name.substr(0, lastDot)) + std::string(extension);
    }
    // Up to and with the last dot: the dialog may already have put the new
    // type's last part in place of the old one's, so only what stands
    // before it tells the old extension.
    std::string_view stem = name.substr(0, lastDot + 1);
    std::size_t longest = 0;
    for (const FormatInfo& info : formats()) {
        const std::string_view leading = leadingParts(info.extension);
        if (leading.size() > longest && endsWithIgnoringCase(stem, leading)) {
            longest = leading.size();
        }
    }
    stem.remove_suffix(longest);
    return std::string(stem) + std::string(extension);
}

}  // namespace exporting
