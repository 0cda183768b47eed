#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The program's texts are UTF-16; files, file names, command-line arguments
// and the system's messages are UTF-8 bytes, which need not be valid. These
// are the crossings, each total: what is no character on one side becomes
// U+FFFD on the other.
namespace exporting {

// The UTF-8 sequence at the start of `bytes` (which is not empty): its
// length in bytes with its code point in `code`, or 0 where no valid
// sequence starts there (a stray or cut-off byte, an overlong form, a
// surrogate or a code beyond U+10FFFF).
std::size_t utf8SequenceAt(std::string_view bytes, char32_t& code);

// UTF-16 as UTF-8. A lone surrogate, which no character is, becomes U+FFFD.
std::string toUtf8(std::u16string_view text);

// UTF-8 as UTF-16. A byte that starts no valid sequence stands as U+FFFD,
// one for each byte passed over.
std::u16string fromUtf8(std::string_view bytes);

}  // namespace exporting
