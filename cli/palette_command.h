#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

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

// All that standard input holds, read when a run asks for it ("-"): its
// bytes, or the errno of the read that failed.
using StandardInput = std::function<std::variant<std::string, int>()>;

// Writes bytes to standard output while a run goes on: gives 0, or the
// errno of the write that failed.
using StandardOutputWriter = std::function<int(std::string_view)>;

// Runs shades-palette with its arguments, the program's name left off. A file
// named by --output is written here, whole or not at all; standard output is
// left to the caller, but for a batch of colours given a `writer`, whose
// reports go out through it a piece at a time as they are made, so that no
// batch is held whole. Without a `standardInput`, "-" reads nothing.
CommandResult runPaletteCommand(std::span<const std::string_view> arguments,
                                StandardOutput standardOutput,
                                const StandardInput& standardInput = {},
                                const StandardOutputWriter& writer = {});

// All that a descriptor gives until its end, or the errno of the read that
// failed.
std::variant<std::string, int> readAll(int descriptor);

// Writes what a run prints to the open standard output and error, and gives
// the exit status: that of the run, or kWriteFailure when standard output
// cannot take it all, with the reason on standard error unless the reader of
// a pipe has gone (EPIPE, which the program takes instead of SIGPIPE).
int finish(CommandResult result, int outDescriptor, int errDescriptor);

}  // namespace cli
