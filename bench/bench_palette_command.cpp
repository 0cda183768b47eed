// The command line shades-palette: the whole process from its exec to its
// exit, against /bin/true as the cost of any process, and one run of the
// command within this process.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "cli/palette_command.h"

extern char** environ;

namespace {

// shades-palette is built in the build tree's cli folder, beside bench/.
std::string commandLine() {
    return (std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "cli" /
            "shades-palette")
        .string();
}

// Runs a program with its output going to /dev/null and waits for its end.
void runToExit(std::vector<std::string> arguments) {
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    if (posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
        std::abort();
    }
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::abort();
    }
}

void ProcessShadesPaletteGpl(benchmark::State& state) {
    const std::string program = commandLine();
    for (auto _ : state) {
        runToExit({program, "#4682B4", "--format", "gpl"});
    }
}
BENCHMARK(ProcessShadesPaletteGpl)->Unit(benchmark::kMillisecond)->UseRealTime();

void ProcessTrue(benchmark::State& state) {
    for (auto _ : state) {
        runToExit({"/bin/true"});
    }
}
BENCHMARK(ProcessTrue)->Unit(benchmark::kMillisecond)->UseRealTime();

void InProcessShadesPaletteGpl(benchmark::State& state) {
    const std::vector<std::string_view> arguments = {"#4682B4", "--format", "gpl"};
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            cli::runPaletteCommand(arguments, cli::StandardOutput::FileOrPipe));
    }
}
BENCHMARK(InProcessShadesPaletteGpl)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
