#pragma once

#include <array>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

// The text of one colour in one form (forms.h), held in place rather than on
// the heap: every form's text is short, and the details of a whole palette
// write some seven hundred of them on every drag step. It reads as a
// std::u16string_view; str() makes it a string where one is kept.
namespace colour {

class FormText {
  public:
    // The longest form's text, oklab() with two negative axes, has 32
    // characters; anything longer is a fault of its writer.
    static constexpr std::size_t kCapacity = 40;

    FormText() = default;
    explicit FormText(std::u16string_view text) { append(text); }

    FormText& operator+=(char16_t c) {
        *extend(1) = c;
        return *this;
    }
    FormText& operator+=(std::u16string_view text) { return append(text.data(), text.size()); }
    FormText& append(std::u16string_view text) { return append(text.data(), text.size()); }
    FormText& append(const char16_t* text, std::size_t count) {
        char16_t* const room = extend(count);
        // A few characters at a time: a loop of its own, where the library's
        // copy would be a call for each piece.
        for (std::size_t i = 0; i < count; ++i) {
            room[i] = text[i];
        }
        return *this;
    }

    // Room for `count` more characters at the end, which the caller then
    // writes in place: a number's digits go straight into the text.
    char16_t* extend(std::size_t count) {
        if (count > kCapacity - size_) {
            throw std::length_error("a colour form's text is longer than FormText holds");
        }
        char16_t* const room = chars_.data() + size_;
        size_ += count;
        return room;
    }

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    const char16_t* data() const { return chars_.data(); }
    const char16_t* begin() const { return chars_.data(); }
    const char16_t* end() const { return chars_.data() + size_; }

    std::u16string_view view() const { return {chars_.data(), size_}; }
    operator std::u16string_view() const { return view(); }
    std::u16string str() const { return std::u16string(view()); }

    friend bool operator==(const FormText& a, const FormText& b) { return a.view() == b.view(); }
    friend bool operator==(const FormText& a, std::u16string_view b) { return a.view() == b; }

  private:
    // Only the first size_ are ever written or read. The rest is left
    // unfilled: filling it for every text cost a palette's details a few
    // per cent.
    std::array<char16_t, kCapacity> chars_;
    std::size_t size_ = 0;
};

// The same room at the end of a string.
inline char16_t* extend(std::u16string& text, std::size_t count) {
    text.resize(text.size() + count);
    return text.data() + text.size() - count;
}
inline char16_t* extend(FormText& text, std::size_t count) {
    return text.extend(count);
}

}  // namespace colour
