#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

// What the fuzz targets share: reading typed values from the fuzzer's bytes,
// and stopping at the first broken contract.
namespace fuzzing {

// Reads little-endian values from the front of the input. Past its end every
// read gives 0, so any input, the empty one included, decodes to something.
class FuzzInput {
  public:
    FuzzInput(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    bool empty() const { return position_ >= size_; }

    std::uint8_t byte() { return empty() ? 0 : data_[position_++]; }
    std::uint16_t u16() {
        const unsigned low = byte();  // the operands of | have no order of evaluation
        return static_cast<std::uint16_t>(low | unsigned{byte()} << 8);
    }
    std::uint32_t u32() {
        const std::uint32_t low = u16();
        return low | std::uint32_t{u16()} << 16;
    }
    std::int16_t i16() { return static_cast<std::int16_t>(u16()); }
    std::int32_t i32() { return static_cast<std::int32_t>(u32()); }

    // A number in 0..count-1; count must be positive.
    int below(int count) { return static_cast<int>(byte() % static_cast<unsigned>(count)); }

    // A text of at most maxLength code units, as a user might type or paste
    // it. The characters that the readers of typed colours treat specially
    // come often; now and then any UTF-16 code unit, lone surrogates
    // included.
    std::u16string text(std::size_t maxLength) {
        std::u16string typed;
        while (typed.size() < maxLength && !empty()) {
            const std::uint8_t pick = byte();
            typed +=
                pick < kAnyUnit ? kAlphabet[pick % kAlphabet.size()] : static_cast<char16_t>(u16());
        }
        return typed;
    }

    // The bytes that text() reads as `typed`: the inputs that start the
    // fuzzer from a given text.
    static std::string encodeText(std::u16string_view typed) {
        std::string bytes;
        for (const char16_t c : typed) {
            const std::size_t index = kAlphabet.find(c);
            if (index != std::u16string_view::npos) {
                bytes += static_cast<char>(index);
            } else {
                bytes += static_cast<char>(kAnyUnit);
                bytes += static_cast<char>(c & 0xFF);
                bytes += static_cast<char>(c >> 8);
            }
        }
        return bytes;
    }

  private:
    // The characters that the readers of typed colours treat specially; a
    // byte from kAnyUnit on picks any UTF-16 code unit instead.
    static constexpr std::u16string_view kAlphabet =
        u"0123456789ABCDEFabcdef#&HhOo,.+-eE \t\n\r()RGBrgb颜色\uFF10\uFF21";
    static constexpr std::uint8_t kAnyUnit = 0xF0;
    static_assert(kAlphabet.size() <= kAnyUnit);

    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t position_ = 0;
};

// A broken contract aborts, so that libFuzzer keeps the input as a crash and
// a replay in the ordinary tests fails on it.
inline void check(bool holds, const char* contract) {
    if (!holds) {
        std::fprintf(stderr, "Broken contract: %s\n", contract);
        std::abort();
    }
}

}  // namespace fuzzing
