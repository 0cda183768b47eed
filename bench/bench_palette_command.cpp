// The command line shades-palette: the whole process from its exec to its
// exit, side by side with /bin/true, the cost of any process, with a minimal
// C program that prints the same bytes, dynamically linked as C compilers
// build it and linked whole, and with the program's other linkings; a
// thousand colours through one call against a thousand calls; and one run
// of the command within this process.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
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

// Runs a program with its output going to /dev/null, its input from the
// file named (or none), and waits for its end.
void runToExit(std::vector<std::string> arguments, const std::string& input = {}) {
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    if (!input.empty()) {
        posix_spawn_file_actions_addopen(&actions, 0, input.c_str(), O_RDONLY, 0);
    }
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

// A thousand colours, one a line in a file, through one call that reads
// them from standard input, against a thousand calls of one colour each:
// --describe as JSON (0), --contrast as CSV (1), and for --suggest as JSON
// (2) a thousand pairs. (--contrast's JSON carries every failing pair's
// suggestions, some 23 ms a colour, which leaves process starts out of the
// picture.)
void ThousandColours(benchmark::State& state) {
    constexpr int kColours = 1000;
    struct Report {
        std::string option;
        std::string format;
        int perItem;
    };
    const std::array<Report, 3> reports = {{
        {"--describe", "json", 1},
        {"--contrast", "csv", 1},
        {"--suggest", "json", 2},
    }};
    const Report& chosen = reports[static_cast<std::size_t>(state.range(0))];
    const std::string& report = chosen.option;
    const int perItem = chosen.perItem;
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("bench-colours-" + std::to_string(getpid()));
    std::vector<std::string> colours;
    std::mt19937 random(20270104);
    {
        std::ofstream out(file);
        for (int i = 0; i < kColours * perItem; ++i) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "#%06X", static_cast<unsigned>(random() & 0xFFFFFF));
            colours.emplace_back(hex);
            out << hex << (i % perItem == perItem - 1 ? '\n' : ' ');
        }
    }
    const std::string program = commandLine();
    std::vector<bench::Version> versions = {
        {"one_call", bench::timed([&] {
             runToExit({program, report, "--format", chosen.format, "-"}, file);
         })},
        {"thousand_calls", bench::timed([&] {
             for (std::size_t i = 0; i < colours.size(); i += static_cast<std::size_t>(perItem)) {
                 std::vector<std::string> arguments = {program, report, "--format", chosen.format};
                 arguments.insert(arguments.end(), colours.begin() + static_cast<long>(i),
                                  colours.begin() + static_cast<long>(i) + perItem);
                 runToExit(std::move(arguments));
             }
         })},
    };
    const bench::Means means = bench::runSideBySide(state, versions, "ms");
    bench::reportRatio(state, means, "one_call", "thousand_calls");
    state.counters["per_colour_us"] = means["one_call"] * 1e6 / kColours;
    std::filesystem::remove(file);
}
BENCHMARK(ThousandColours)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Iterations(4)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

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
