// Start-up of the program's window against a bare toolkit window of the same
// size, each the whole process from its exec to its first painted frame, and
// the peak resident memory of each process.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/side_by_side.h"

extern char** environ;

namespace {

// The entry that opens a window and reports its first frame, built beside
// this program.
std::string startupWindow() {
    return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "startup_window")
        .string();
}

struct Start {
    double seconds = 0;     // exec to the first painted frame
    double peakMiB = 0;     // peak resident memory of the whole process
};

Start start(const std::string& mode) {
    std::array<int, 2> pipe{};
    if (::pipe(pipe.data()) != 0) {
        std::abort();
    }
    const std::string program = startupWindow();
    const std::string fd = std::to_string(pipe[1]);
    std::vector<char*> argv = {const_cast<char*>(program.c_str()), const_cast<char*>(mode.c_str()),
                               const_cast<char*>(fd.c_str()), nullptr};

    const auto begin = std::chrono::steady_clock::now();
    pid_t child = 0;
    if (posix_spawn(&child, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
        std::abort();
    }
    close(pipe[1]);
    char byte = 0;
    const bool painted = read(pipe[0], &byte, 1) == 1;
    const auto painted_at = std::chrono::steady_clock::now();
    close(pipe[0]);

    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    if (!painted || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::abort();
    }
    // Linux gives ru_maxrss in kibibytes.
    return {std::chrono::duration<double>(painted_at - begin).count(), usage.ru_maxrss / 1024.0};
}

void Startup(benchmark::State& state) {
    const std::vector<std::string> modes = {"bare", "shades", "shades_without_song"};
    std::vector<double> peak(modes.size(), 0.0);
    std::vector<bench::Version> versions;
    for (std::size_t m = 0; m < modes.size(); ++m) {
        versions.push_back({modes[m], [&, m] {
                                const Start s = start(modes[m]);
                                peak[m] += s.peakMiB;
                                return s.seconds;
                            }});
    }
    const bench::Means means = bench::runSideBySide(state, versions, "ms");
    bench::reportRatio(state, means, "shades", "bare");
    bench::reportRatio(state, means, "shades_without_song", "bare");
    const auto iterations = static_cast<double>(state.iterations());
    for (std::size_t m = 0; m < modes.size(); ++m) {
        state.counters[modes[m] + "_MiB"] = peak[m] / iterations;
    }
    state.counters["shades_MiB/bare_MiB"] = peak[1] / peak[0];
}
BENCHMARK(Startup)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

int main(int argc, char** argv) {
    // The windows need no screen of their own.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
