#pragma once

#include <string>
#include <string_view>
#include <vector>

// Texts a user might paste into a colour box by mistake or on purpose: long
// runs of what the readers look for, blanks, control codes, broken UTF-16
// and full-width forms. The window's handlers and its real boxes are both
// tested with them.
namespace testing_support {

inline constexpr std::size_t kPasted = 64 * 1024;  // code units

inline std::u16string repeated(std::u16string_view unit, std::size_t length) {
    std::u16string text;
    while (text.size() < length) {
        text += unit;
    }
    text.resize(length);
    return text;
}

struct Hostile {
    const char* name;
    std::u16string text;
};

inline std::vector<Hostile> hostileTexts() {
    std::u16string controls;
    for (char16_t c = 0; c < 0x20; ++c) {
        controls += c;
    }
    controls += u'\x7F';
    return {
        {"digits", repeated(u"9", kPasted)},
        {"pieces", repeated(u"255,", kPasted)},
        {"call forms", repeated(u"RGB(1,2,3)", kPasted)},
        {"hex digits", u"#" + repeated(u"F", kPasted)},
        {"hex literal", u"&H" + repeated(u"0", kPasted)},
        {"blanks", repeated(u" \t\n", kPasted)},
        {"huge exponent", u"1e" + repeated(u"9", kPasted)},
        {"tiny fraction", u"0." + repeated(u"0", kPasted) + u"1"},
        {"control characters", controls + u"1,2,3" + controls},
        {"lone surrogates",
         u"\xD800"
         u"12,\xDFFF"
         u"34,\xDC00\xD800"},
        {"full-width digits", u"１２３，４５６，７８９"},
        {"full-width hex", u"＃ＦＦ８０００"},
        {"full-width literal", u"＆Ｈ００ＦＦ８０００＆"},
    };
}

}  // namespace testing_support
