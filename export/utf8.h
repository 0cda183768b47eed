#pragma once

#include <string>
#include <string_view>

// The program's texts are UTF-16; files, file names and the system's messages
// are UTF-8 bytes. These are the two crossings, each total: what is no
// character on one side becomes U+FFFD on the other.
namespace exporting {

// UTF-16 as UTF-8. A lone surrogate, which no character is, becomes U+FFFD.
std::string toUtf8(std::u16string_view text);

// UTF-8 as UTF-16. A byte that starts no valid sequence (a file name need
// not be UTF-8), an overlong form, an encoded surrogate or a code beyond
// U+10FFFF stands as U+FFFD, one for each byte passed over.
std::u16string fromUtf8(std::string_view bytes);

}  // namespace exporting
