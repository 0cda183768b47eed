/*
 * Compares each text writer with a worked table, then checks the helpers for hexadecimal pairs and
 * signed decimals on their own. One colour value feeds all the writers, so a row also shows their
 * differing byte orders.
 */
#include "colour/text_forms.h"

#include <gtest/gtest.h>

namespace colour {
namespace {

TEST(TextForms, WorkedTable) {
    struct Case {
        std::int32_t colour;
        std::u16string decimal, literal, html, call;
    };
    // 33023 is red 255, green 128, blue 0: the HTML text puts red first, the literal puts blue
    // first after a zero pair.
    const Case cases[] = {
        {33023, u"33023", u"&H000080FF&", u"#FF8000", u"RGB(255,128,0)"},
        {1034250, u"1034250", u"&H000FC80A&", u"#0AC80F", u"RGB(10,200,15)"},
        {13145700, u"13145700", u"&H00C89664&", u"#6496C8", u"RGB(100,150,200)"},
        {0, u"0", u"&H00000000&", u"#000000", u"RGB(0,0,0)"},
        {16777215, u"16777215", u"&H00FFFFFF&", u"#FFFFFF", u"RGB(255,255,255)"},
    };
    for (const Case& c : cases) {
        const Colour colour(c.colour);
        EXPECT_EQ(decimalForm(c.colour), c.decimal);
        EXPECT_EQ(literalForm(colour), c.literal) << c.colour;
        EXPECT_EQ(htmlForm(colour), c.html) << c.colour;
        EXPECT_EQ(callForm(colour), c.call) << c.colour;

        // All three after a text already there, with a separator between.
        std::u16string every = u"=";
        // The starting "=" proves that the function appends and does not overwrite; the literal
        // form is not among the texts it adds.
        appendEveryForm(every, colour, LongToRgb(colour), u"; ");
        EXPECT_EQ(every, u"=" + c.decimal + u"; " + c.html + u"; " + c.call) << c.colour;
    }
}

TEST(TextForms, HexPairsAreZeroFilledUpperCase) {
    EXPECT_EQ(hexPair(0), u"00");
    EXPECT_EQ(hexPair(10), u"0A");
    EXPECT_EQ(hexPair(15), u"0F");
    EXPECT_EQ(hexPair(255), u"FF");
}

TEST(TextForms, DecimalHasASignOnlyWhenNegative) {
    EXPECT_EQ(decimalForm(-5), u"-5");
    // This value has no positive counterpart in 32 bits, so its sign cannot be handled by negating
    // a 32-bit number.
    EXPECT_EQ(decimalForm(-2147483648LL), u"-2147483648");
}

}  // namespace
}  // namespace colour
