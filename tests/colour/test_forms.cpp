/*
 * Walks the table that colourForms() returns and holds it to its promises: the order of its first
 * entries, names and patterns used once, and texts that come back as the colour they were written
 * from. The tests share no state beyond that table. Two ways of reading appear: form.read gives a
 * Colour directly, while readIn gives an optional that is empty where the form cannot take the
 * text. Colours are compared as plain integers with red in the lowest byte, so 0xB48246 is red 70,
 * green 130, blue 180.
 */
#include "colour/forms.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>

namespace colour {
namespace {

// Searches by exact, case-sensitive name, so "RGB" and "rgb" find two different forms; nullptr
// means no form has the name.
const ColourForm* formNamed(std::u16string_view name) {
    const auto forms = colourForms();
    const auto found = std::ranges::find(forms, name, &ColourForm::name);
    return found == forms.end() ? nullptr : &*found;
}

TEST(ColourForms, TheWindowsNotationsAreItsFourOptionButtons) {
    ASSERT_EQ(kNotationCount, 4u);
    EXPECT_EQ(notation(kLongNotation).name, u"LONG");
    EXPECT_EQ(notation(kHtmlNotation).name, u"HTML");
    EXPECT_EQ(notation(kRgbNotation).name, u"RGB");
    EXPECT_EQ(notation(kVbNotation).name, u"VB");
    const auto forms = colourForms();
    for (std::size_t i = 0; i < forms.size(); ++i) {
        // The option flag has to be set on the leading kNotationCount entries and on no later one,
        // because a notation's number doubles as its index in the table.
        EXPECT_EQ(forms[i].option, i < kNotationCount) << testing::PrintToString(forms[i].name);
        if (i < kNotationCount) {
            // Addresses are compared, not contents: notation() must hand out the table's own
            // entry, not a copy.
            EXPECT_EQ(&notation(i), &forms[i]);
        }
    }
    EXPECT_THROW(notation(kNotationCount), std::out_of_range);
}

TEST(ColourForms, EachIsNamedAndListedAsNoOther) {
    std::set<std::u16string_view> names;
    std::set<std::string_view> patterns;
    for (const ColourForm& form : colourForms()) {
        EXPECT_FALSE(form.name.empty());
        EXPECT_FALSE(form.pattern.empty()) << testing::PrintToString(form.name);
        // insert() reports false in second when the value is already in the set, which is how a
        // duplicate shows.
        EXPECT_TRUE(names.insert(form.name).second) << testing::PrintToString(form.name);
        EXPECT_TRUE(patterns.insert(form.pattern).second) << form.pattern;
    }
}

TEST(ColourForms, EachExampleIsTheFormsTextOfTheExampleColour) {
    for (const ColourForm& form : colourForms()) {
        EXPECT_EQ(form.write(kExampleColour).view(), form.example)
            << testing::PrintToString(form.name);
        EXPECT_EQ(readIn(form, form.example), kExampleColour) << testing::PrintToString(form.name);
    }
}

TEST(ColourForms, EachReadsBackTheColourItWrites) {
    for (const ColourForm& form : colourForms()) {
        // 255 and 256 lie on either side of the border between the red and green bytes; 33023 is
        // 255 + 128 * 256, so red 255, green 128, blue 0.
        for (const std::int32_t value : {0, 1, 255, 256, 33023, 1034250, 13145700, 16777215}) {
            const Colour colour(value);
            EXPECT_EQ(form.read(form.write(colour)).value(), value)
                << testing::PrintToString(form.name) << " " << value;
        }
    }
}

// Texts in each form as a user types them: nothing where the form cannot
// read the text (the window's own notations are read case by case in
// test_notation.cpp).
TEST(ColourForms, EachReadsTheTextsOfItsForm) {
    struct Case {
        std::u16string_view form;
        std::u16string_view text;
        std::optional<std::int32_t> expected;
    };
    // The hwb hue 567.27 is 207.27 plus one full turn, and 0.68261turn is about 245.74 degrees.
    // "#00000080" is refused because its fourth pair weighs 128 * 16777216, one more than a signed
    // 32-bit value holds.
    const Case cases[] = {
        {u"LONG", u" 11829830 ", 0xB48246},
        {u"LONG", u"99999999999", std::nullopt},
        {u"HTML", u"#4682b4", 0xB48246},
        {u"HTML", u"#00000080", std::nullopt},
        {u"RGB", u"rgb( 70 , 130 , 180 )", 0xB48246},
        {u"VB", u"&h00b48246&", 0xB48246},
        // The style sheet's forms, each its own function alone (their
        // reading is tried case by case in test_css_forms.cpp).
        {u"hex", u"#4682B4FF", 0xB48246},
        {u"hex", u"rgb(70 130 180)", std::nullopt},
        {u"rgb", u"RGBA(27.45% 50.98% 70.59%)", 0xB48246},
        {u"hsl", u"hsla(207.27deg, 44%, 49.02%)", 0xB48246},
        {u"hwb", u"hwb(567.27 27.45% 29.41%)", 0xB48246},
        {u"hwb", u"hsl(207.27 44% 49.02%)", std::nullopt},
        {u"lab", u"lab(51.99% -6.688% -26.264%)", 0xB48246},
        {u"lch", u"lch(51.99 33.88 4.4631rad)", 0xB48246},
        {u"oklab", u"oklab(0.588 -0.04082 -0.09057 / 50%)", std::nullopt},
        {u"oklch", u"oklch(0.588 0.09934 0.68261turn)", 0xB48246},
    };
    for (const Case& c : cases) {
        const ColourForm* form = formNamed(c.form);
        ASSERT_NE(form, nullptr) << testing::PrintToString(c.form);
        const std::optional<Colour> read = readIn(*form, c.text);
        EXPECT_EQ(read ? std::optional(read->value()) : std::nullopt, c.expected)
            << testing::PrintToString(c.form) << " " << testing::PrintToString(c.text);
    }
}

}  // namespace
}  // namespace colour
