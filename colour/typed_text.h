#pragma once

#include <string_view>

// How a typed colour's characters are seen, the same in the window's boxes
// and on the command line: which characters are blanks, and letters compared
// in either case. Only ASCII letters have a case here.
namespace colour {

template <typename Char>
constexpr bool isBlank(Char c) {
    return c == Char{' '} || c == Char{'\t'} || c == Char{'\n'};
}

template <typename Char>
constexpr Char upperAscii(Char c) {
    return (c >= Char{'a'} && c <= Char{'z'}) ? static_cast<Char>(c - Char{'a'} + Char{'A'}) : c;
}

// The text without the blanks before and after it.
template <typename Char>
constexpr std::basic_string_view<Char> withoutOuterBlanks(std::basic_string_view<Char> text) {
    while (!text.empty() && isBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

}  // namespace colour
