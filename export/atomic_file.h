#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace exporting {

// Writes all of `bytes` to the open file `descriptor`, however many writes
// that takes and however often a signal interrupts them. Gives 0, or the
// errno of the write that failed.
int writeAll(int descriptor, std::string_view bytes);

// Writes `bytes` to the file at `path`, whole or not at all, and gives the
// reason in Chinese when it cannot.
//
// - A regular file (or none) is replaced: the new content goes into a file
//   of its own beside the target, flushed, then renamed over it. On Linux
//   that file has no name until it is complete (O_TMPFILE), where the file
//   system allows; elsewhere it is a hidden ".shades-export-*" file, which
//   SIGTERM, SIGINT or SIGHUP remove before the program ends as the signal
//   ends it (where the program left the signal's default action in place).
//   The new file keeps the replaced one's mode, and its owner and group
//   where the user may set them.
// - A symbolic link stays: the file it points to is replaced, in its own
//   folder.
// - A file the user may not write is refused, and so is a file in a folder
//   the user may not add a file to, which a replacement needs; nothing
//   changes.
// - A file with a second hard link is written in place, so that every name
//   keeps the new content: the whole content is ready in memory, room for it
//   is reserved first, and the three signals wait until it is written.
// - Anything else that exists (a device, a pipe, a terminal) is written
//   straight to, never replaced.
//
// On failure any earlier file stays as it was and no file is left behind.
std::optional<std::string> writeFileAtomically(const std::string& path, std::string_view bytes);

}  // namespace exporting
