#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// How the boxes read the line-break codes of a stored text. The generators
// end lines with the codes 10 13, 13 13, 13 or 10 alone, and a multi-line box
// stores a typed line break as 13 10: reading from the start, two break codes
// in a row are one line break and a lone code is one too.
namespace window {

constexpr bool isBreakCode(char16_t code) {
    return code == u'\n' || code == u'\r';
}

// The number of stored codes of the line break that starts at `at`: 2 for a
// pair, 1 for a lone code, 0 where no break starts there.
constexpr std::size_t breakLength(std::u16string_view stored, std::size_t at) {
    if (at >= stored.size() || !isBreakCode(stored[at])) {
        return 0;
    }
    return at + 1 < stored.size() && isBreakCode(stored[at + 1]) ? 2 : 1;
}

// The stored position `at` moved out of the middle of a two-code line break
// to the start of that break, as a multi-line box places its cursor there.
std::size_t breakStartAt(std::u16string_view stored, std::size_t at);

// How a multi-line box stores each line break it is given.
inline constexpr std::u16string_view kStoredLineBreak = u"\r\n";

// A text given to a multi-line box (pasted, dropped or typed) as the box
// stores it. The box reads 13 10, a lone 13 or 10, the line and paragraph
// separators and the frame marks of its document each as one line break, and
// reports a no-break space as a plain space; the model stores what the box
// then reports, each break as kStoredLineBreak.
std::u16string multiLineStored(std::u16string_view given);

}  // namespace window
