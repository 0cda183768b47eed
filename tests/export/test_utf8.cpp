/*
 * Checks toUtf8 and fromUtf8 against written-out tables of UTF-16 text and UTF-8 bytes.
 * Well-formed text is converted in both directions, so a row pins each function separately and not
 * merely their agreement. Malformed input runs one way only, because the replacement character no
 * longer tells what it replaced.
 */
#include "export/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace exporting {
namespace {

// Every length of sequence at its edges, both ways.
TEST(Utf8, CharactersCrossBothWays) {
    struct Case {
        std::u16string text;
        std::string bytes;
    };
    // The rows sit on both sides of each change of length: U+007F takes one byte and U+0080 two,
    // U+07FF two and U+0800 three, U+FFFF three and U+10000 four.
    const Case cases[] = {
        {u"", ""},
        {u"RGB(1,2,3)\r\n", "RGB(1,2,3)\r\n"},
        {u"\u007F\u0080", "\x7F\xC2\x80"},
        {u"\u07FF\u0800", "\xDF\xBF\xE0\xA0\x80"},
        {u"颜色\uFFFF", "\xE9\xA2\x9C\xE8\x89\xB2\xEF\xBF\xBF"},
        {u"\U00010000\U0001F3A8\U0010FFFF", "\xF0\x90\x80\x80\xF0\x9F\x8E\xA8\xF4\x8F\xBF\xBF"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(toUtf8(c.text), c.bytes) << testing::PrintToString(c.bytes);
        EXPECT_EQ(fromUtf8(c.bytes), c.text) << testing::PrintToString(c.bytes);
    }
}

TEST(Utf8, WhatIsNoCharacterBecomesTheReplacement) {
    const char16_t high = 0xD83C;
    const char16_t low = 0xDFA8;
    const struct {
        std::u16string text;
        std::string bytes;
    } lone[] = {
        {std::u16string{high}, "\xEF\xBF\xBD"},
        {std::u16string{low} + u"x", "\xEF\xBF\xBDx"},
        {std::u16string{low, high}, "\xEF\xBF\xBD\xEF\xBF\xBD"},  // a pair in the wrong order
        {std::u16string{high, u'\r', low}, "\xEF\xBF\xBD\r\xEF\xBF\xBD"},
    };
    for (const auto& c : lone) {
        EXPECT_EQ(toUtf8(c.text), c.bytes) << testing::PrintToString(c.bytes);
    }

    // Each byte that fits no valid sequence gives a U+FFFD of its own, so the cut E9 A2 gives two
    // and F4 90 80 80 four. Literals are split before an "a" because the hex escape would
    // otherwise take it in as another digit.
    const struct {
        const char* name;
        std::string bytes;
        std::u16string text;
    } invalid[] = {
        {"a Latin-1 byte", "caf\xE9", u"caf\uFFFD"},
        {"a cut sequence", "\xE9\xA2", u"\uFFFD\uFFFD"},
        {"a lone continuation",
         "\x80"
         "a",
         u"\uFFFDa"},
        {"a continuation missing",
         "\xC3"
         "a",
         u"\uFFFDa"},
        {"an overlong slash", "\xC0\xAF", u"\uFFFD\uFFFD"},
        {"an overlong zero", "\xE0\x80\x80", u"\uFFFD\uFFFD\uFFFD"},
        {"an encoded surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"a five-byte lead", "\xF8", u"\uFFFD"},
    };
    for (const auto& c : invalid) {
        EXPECT_EQ(fromUtf8(c.bytes), c.text) << c.name;
    }
}

}  // namespace
}  // namespace exporting
