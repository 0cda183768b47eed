#pragma once

#include <cstddef>
#include <string_view>

namespace exporting {

// The UTF-8 sequence at the start of `bytes` (which is not empty): its
// length in bytes with its code point in `code`, or 0 where no valid
// sequence starts there (a stray or cut-off byte, an overlong form, a
// surrogate or a code beyond U+10FFFF). File names and command-line
// arguments are bytes that need not be UTF-8.
std::size_t utf8SequenceAt(std::string_view bytes, char32_t& code);

}  // namespace exporting
