#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

// The command line shades-palette: the window's palette without the window.
// The whole run is a function of its arguments, so that tests call it as the
// program does and look at what it would print.
namespace cli {

inline constexpr int kSuccess = 0;
inline constexpr int kWriteFailure = 1;
inline constexpr int kUsageError = 2;

// What one run leaves behind: the exit status and the bytes for standard
// output and standard error, each written whole by the caller.
struct CommandResult {
    int status = kSuccess;
    std::string out;
    std::string err;
};

// Whether standard output is a terminal, where a binary format never goes.
enum class StandardOutput { Terminal, FileOrPipe };

// Runs shades-palette with its arguments, the program's name left off. A file
// named by --output is written here, whole or not at all; standard output is
// left to the caller.
CommandResult runPaletteCommand(std::span<const std::string_view> arguments,
                                StandardOutput standardOutput);

// Writes what a run prints to the open standard output and error, and gives
// the exit status: that of the run, or kWriteFailure when standard output
// cannot take it all, with the reason on standard error unless the reader of
// a pipe has gone (EPIPE, which the program takes instead of SIGPIPE).
int finish(CommandResult result, int outDescriptor, int errDescriptor);

}  // namespace cli
