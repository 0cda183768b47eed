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
    double seconds = 0;        // exec to the first frame on the screen
    double firstFrameMiB = 0;  // peak resident memory up to that frame
    double peakMiB = 0;        // peak resident memory of the whole run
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
    std::array<char, 32> report{};
    const ssize_t got = read(pipe[0], report.data(), report.size() - 1);
    const auto shown = std::chrono::steady_clock::now();
    close(pipe[0]);

    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    if (got <= 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::abort();
    }
    // Linux gives both in kibibytes.
    return {std::chrono::duration<double>(shown - begin).count(),
            std::strtod(report.data(), nullptr) / 1024.0, usage.ru_maxrss / 1024.0};
}

void Startup(benchmark::State& state) {
    const std::vector<std::string> modes = {"bare", "shades", "latin_face", "song_face"};
    std::vector<Start> sums(modes.size());
    std::vector<bench::Version> versions;
    for (std::size_t m = 0; m < modes.size(); ++m) {
        versions.push_back({modes[m], [&, m] {
                                const Start s = start(modes[m]);
                                sums[m].firstFrameMiB += s.firstFrameMiB;
                                sums[m].peakMiB += s.peakMiB;
                                return s.seconds;
                            }});
    }
    const bench::Means means = bench::runSideBySide(state, versions, "ms");
    bench::reportRatio(state, means, "shades", "bare");
    state.counters["song_face-latin_face_ms"] = (means["song_face"] - means["latin_face"]) * 1e3;
    const auto iterations = static_cast<double>(state.iterations());
    for (std::size_t m = 0; m < modes.size(); ++m) {
        state.counters[modes[m] + "_first_MiB"] = sums[m].firstFrameMiB / iterations;
        state.counters[modes[m] + "_peak_MiB"] = sums[m].peakMiB / iterations;
    }
    state.counters["shades_first/bare_first"] = sums[1].firstFrameMiB / sums[0].firstFrameMiB;
    state.counters["shades_peak/bare_peak"] = sums[1].peakMiB / sums[0].peakMiB;
    state.counters["song_face-latin_face_MiB"] = (sums[3].peakMiB - sums[2].peakMiB) / iterations;
}
BENCHMARK(Startup)->Unit(benchmark::kMillisecond)->Iterations(4);

}  // namespace

int main(int argc, char** argv) {
    // The windows need no screen of their own.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
