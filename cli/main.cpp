/*
 * Ties the palette command to the process: its arguments, standard streams and exit status.
 */
#include <unistd.h>

#include <csignal>
#include <string_view>
#include <vector>

#include "cli/palette_command.h"
#include "export/atomic_file.h"

int main(int argc, char** argv) {
    // A closed pipe is a failed write like any other (status 1), not a death.
    std::signal(SIGPIPE, SIG_IGN);
    // Skips the program's name; the views point into argv, which lasts as long as the process.
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    const cli::StandardOutput standardOutput = isatty(STDOUT_FILENO) == 1
                                                   ? cli::StandardOutput::Terminal
                                                   : cli::StandardOutput::FileOrPipe;
    // Passed as a function so that input is read only when a batch asks for it.
    const cli::StandardInput standardInput = [] { return cli::readAll(STDIN_FILENO); };
    const cli::StandardOutputWriter writer = [](std::string_view bytes) {
        return exporting::writeAll(STDOUT_FILENO, bytes);
    };
    return cli::finish(cli::runPaletteCommand(arguments, standardOutput, standardInput, writer),
                       STDOUT_FILENO, STDERR_FILENO);
}
