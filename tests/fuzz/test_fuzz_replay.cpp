// Replays every committed input of one fuzz target (its seeds, and every
// input that once broke a contract) through the target in the ordinary build,
// so that GCC's build and its sanitizers check the same contracts on each
// run. A broken contract aborts the target and fails its case.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#ifdef SHADES_FUZZ_FORM_SEEDS
#include "fuzz/form_seeds.h"
#endif

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> committedInputs() {
    std::vector<fs::path> inputs;
    for (const auto& entry : fs::directory_iterator(SHADES_FUZZ_CORPUS)) {
        if (entry.is_regular_file()) {
            inputs.push_back(entry.path());
        }
    }
    std::sort(inputs.begin(), inputs.end());
    return inputs;
}

// A case is named after its file, so that a failure says which input broke.
std::string caseName(const ::testing::TestParamInfo<fs::path>& info) {
    std::string name = info.param.filename().string();
    std::replace_if(
        name.begin(), name.end(), [](unsigned char c) { return !std::isalnum(c); }, '_');
    return name;
}

class Replay : public ::testing::TestWithParam<fs::path> {};

TEST_P(Replay, KeepsEveryContract) {
    std::ifstream file(GetParam(), std::ios::binary);
    ASSERT_TRUE(file) << GetParam();
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), {}};
    EXPECT_EQ(LLVMFuzzerTestOneInput(bytes.data(), bytes.size()), 0);
}

INSTANTIATE_TEST_SUITE_P(SHADES_FUZZ_TARGET, Replay, ::testing::ValuesIn(committedInputs()),
                         caseName);

#ifdef SHADES_FUZZ_FORM_SEEDS
// The seeds that the build takes from the registry of colour forms: each
// types its form's example, and keeps every contract.
class ReplayFormSeed : public ::testing::TestWithParam<fuzzing::Seed> {};

TEST_P(ReplayFormSeed, TypesTheFormsExampleAndKeepsEveryContract) {
    const std::string& bytes = GetParam().bytes;
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    fuzzing::FuzzInput in(data, bytes.size());
    EXPECT_EQ(in.u32(), static_cast<std::uint32_t>(colour::kExampleColour.value()));
    EXPECT_EQ(in.text(bytes.size()), GetParam().text);
    EXPECT_EQ(LLVMFuzzerTestOneInput(data, bytes.size()), 0);
}

INSTANTIATE_TEST_SUITE_P(SHADES_FUZZ_TARGET, ReplayFormSeed,
                         ::testing::ValuesIn(fuzzing::formSeeds()),
                         [](const auto& info) { return info.param.name; });
#endif

}  // namespace
