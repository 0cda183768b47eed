/*
 * Round-trips the whole colour range through each registered form, one form at a time, with four
 * threads that each take every fourth value. The threads share two atomics, a failure count and
 * the lowest failing value, which are judged after all have been joined.
 */
#include <atomic>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "colour/forms.h"

namespace colour {
namespace {

// Every sRGB colour written in every form of the registry and read again is
// the same colour. The colours are shared out among a few threads.
TEST(EveryFormEveryColour, ReadsBack) {
    constexpr std::int32_t kColours = Colour::kMaxPlain + 1;
    constexpr unsigned kThreads = 4;
    for (const ColourForm& form : colourForms()) {
        std::atomic<long> failures{0};
        std::atomic<std::int32_t> firstFailure{kColours};
        std::vector<std::thread> threads;
        for (unsigned t = 0; t < kThreads; ++t) {
            threads.emplace_back([&, t] {
                // Thread t takes t, t + 4, t + 8 and so on, so no value is skipped or done twice.
                for (std::int32_t value = static_cast<std::int32_t>(t); value < kColours;
                     value += kThreads) {
                    const Colour colour(value);
                    if (readIn(form, form.write(colour)) != colour) {
                        ++failures;
                        std::int32_t seen = firstFailure.load();
                        // A failed exchange reloads seen, so the loop ends once value is stored or
                        // a lower one is already there.
                        while (value < seen && !firstFailure.compare_exchange_weak(seen, value)) {
                        }
                    }
                }
            });
        }
        for (std::thread& thread : threads) {
            thread.join();
        }
        std::string first;
        // kColours itself marks "no failure" and is not a colour to be written.
        if (firstFailure.load() < kColours) {
            const FormText text = form.write(Colour(firstFailure.load()));
            first.assign(text.begin(), text.end());
        }
        EXPECT_EQ(failures.load(), 0)
            << testing::PrintToString(form.name) << ", the first " << first;
    }
}

}  // namespace
}  // namespace colour
