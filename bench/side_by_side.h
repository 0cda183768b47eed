#pragma once

// Several versions of one piece of work timed in the same iterations, one
// after the other. The machine these run on is shared and its speed drifts
// from second to second; measured in turn, the versions drift alike, so that
// the ratios between them stay steady where their absolute times do not.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace bench {

// Runs one version once and returns the seconds it took by its own measure.
using Measure = std::function<double()>;

// A measure that times the whole of `work` with a steady clock.
template <typename Work>
Measure timed(Work work) {
    return [work = std::move(work)]() mutable {
        const auto start = std::chrono::steady_clock::now();
        work();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
}

struct Version {
    std::string name;
    Measure measure;
};

// The mean seconds of each version per iteration, in the order given.
class Means {
  public:
    Means(std::vector<std::string> names, std::vector<double> seconds)
        : names_(std::move(names)), seconds_(std::move(seconds)) {}

    double operator[](const std::string& name) const {
        for (std::size_t i = 0; i < names_.size(); ++i) {
            if (names_[i] == name) {
                return seconds_[i];
            }
        }
        return 0;
    }

  private:
    std::vector<std::string> names_;
    std::vector<double> seconds_;
};

// Runs every version once an iteration, each iteration starting with the
// next one so that none always runs first, and reports each version's mean
// time as the counter "<name>_<unit>" (unit "us" for microseconds, "ms" for
// milliseconds).
inline Means runSideBySide(benchmark::State& state, std::vector<Version>& versions,
                           const std::string& unit = "us") {
    std::vector<double> total(versions.size(), 0.0);
    std::size_t first = 0;
    for (auto _ : state) {
        for (std::size_t k = 0; k < versions.size(); ++k) {
            const std::size_t v = (first + k) % versions.size();
            total[v] += versions[v].measure();
        }
        first = (first + 1) % versions.size();
    }
    const double scale = unit == "ms" ? 1e3 : 1e6;
    const auto iterations = static_cast<double>(state.iterations());
    std::vector<std::string> names;
    std::vector<double> seconds;
    for (std::size_t v = 0; v < versions.size(); ++v) {
        const double mean = iterations > 0 ? total[v] / iterations : 0.0;
        state.counters[versions[v].name + "_" + unit] = mean * scale;
        names.push_back(versions[v].name);
        seconds.push_back(mean);
    }
    return Means(std::move(names), std::move(seconds));
}

// Reports `part` / `whole` as the counter "<part>/<whole>".
inline void reportRatio(benchmark::State& state, const Means& means, const std::string& part,
                        const std::string& whole) {
    const double denominator = means[whole];
    state.counters[part + "/" + whole] = denominator > 0 ? means[part] / denominator : 0.0;
}

}  // namespace bench
