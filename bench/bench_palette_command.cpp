// The command line shades-palette: the whole process from its exec to its
// exit, side by side with /bin/true, the cost of any process, with a minimal
// C program that prints the same bytes, dynamically linked as C compilers
// build it and linked whole, and with the program's other linkings; and one
// run of the command within this process.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/side_by_side.h"
#include "cli/palette_command.h"

extern char** environ;

namespace {

std::filesystem::path benchFolder() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path();
}

// shades-palette, or another of its linkings, built in the build tree's cli
// folder, beside bench/.
std::string commandLine(const std::string& name = "shades-palette") {
    return (benchFolder().parent_path() / "cli" / name).string();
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

bench::Measure running(std::vector<std::string> arguments) {
    return bench::timed([arguments = std::move(arguments)] { runToExit(arguments); });
}

// One GIMP palette of steel blue, exec to exit, against the floors and
// against the program's other linkings.
void StartUp(benchmark::State& state) {
    const auto steelBlue = [](std::string program) {
        return running({std::move(program), "#4682B4", "--format", "gpl"});
    };
    std::vector<bench::Version> versions = {
        {"shades_palette", steelBlue(commandLine())},
        {"shared", steelBlue(commandLine("shades-palette-shared"))},
        {"static_cxx", steelBlue((benchFolder() / "shades_palette_static_cxx").string())},
        {"true", running({"/bin/true"})},
        {"c_program", running({(benchFolder() / "print_palette_bytes").string()})},
        {"c_static", running({(benchFolder() / "print_palette_bytes_static").string()})},
    };
    const bench::Means means = bench::runSideBySide(state, versions, "ms");
    bench::reportRatio(state, means, "shades_palette", "true");
    bench::reportRatio(state, means, "shades_palette", "c_program");
    bench::reportRatio(state, means, "shades_palette", "c_static");
    bench::reportRatio(state, means, "shared", "true");
    bench::reportRatio(state, means, "static_cxx", "true");
}
BENCHMARK(StartUp)->Unit(benchmark::kMillisecond)->UseRealTime();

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
