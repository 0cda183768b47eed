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
//   of its own beside the target, flushed, then takes the target's name. On
//   Linux that file has no name until it is complete (O_TMPFILE), where the
//   file system allows: then it is linked straight to a name not taken yet,
//   and has a hidden ".shades-export-*" name only between its link and its
//   rename over a file it replaces; elsewhere it has that name from the
//   start. SIGTERM, SIGINT or SIGHUP remove a hidden file before the program
//   ends as the signal ends it (where the program left the signal's default
//   action in place); what SIGKILL or a power cut leaves, the next write
//   into the folder removes. The new file keeps the replaced one's mode, and
//   its owner and group where the user may set them; a set-ID bit only with
//   the owner or group it was for.
// - A symbolic link stays: the file it points to is replaced, in its own
//   folder.
// - A file the user may not write is refused, and so is a file in a folder
//   the user may not add a file to, which a replacement needs; nothing
//   changes.
// - A file with a second hard link is written in place, so that every name
//   keeps the new content: the whole content is ready in memory, room for it
//   is reserved first, and the three signals wait until it is written.
// - A descriptor of the process's own (/dev/stdout, /dev/fd/N,
//   /proc/self/fd/N, or a link to one) is written to where it stands, as
//   standard output is; the file behind it is never replaced.
// - Anything else that exists (a device, a pipe, a terminal) is written
//   straight to, never replaced.
//
// On failure any earlier file stays as it was and no file is left behind.
std::optional<std::string> writeFileAtomically(const std::string& path, std::string_view bytes);

}  // namespace exporting
