#include <unistd.h>

#include <string_view>
#include <vector>

#include "cli/palette_command.h"

int main(int argc, char** argv) {
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    const cli::StandardOutput standardOutput = isatty(STDOUT_FILENO) == 1
                                                   ? cli::StandardOutput::Terminal
                                                   : cli::StandardOutput::FileOrPipe;
    cli::CommandResult result = cli::runPaletteCommand(arguments, standardOutput);
    if (const auto reason = cli::writeWhole(STDOUT_FILENO, result.out)) {
        result.err += "shades-palette: 无法写出标准输出：" + *reason + "\n";
        result.status = cli::kWriteFailure;
    }
    // Nothing is left to tell of a standard error that cannot be written.
    static_cast<void>(cli::writeWhole(STDERR_FILENO, result.err));
    return result.status;
}
