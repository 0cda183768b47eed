/*
 * Checks the conversion between stored text, whose line breaks are one or two character codes, and
 * shown text, where each break is a single newline. The cases run from stored to shown through
 * displayText() and DisplayedText, then map cursor positions in both directions, and finally turn
 * typed text back into stored form.
 */
#include "view/display_text.h"

#include <gtest/gtest.h>

namespace window {
namespace {

TEST(DisplayTextTest, EveryStoredLineBreakShowsAsOneBreak) {
    struct Case {
        const char* name;
        std::u16string stored;
        QString shown;
    };
    // A break is a pair of codes or a lone one, read from the left. In a 13 13 13 b the first two
    // 13s pair up and the third stands alone, so two newlines show.
    const Case cases[] = {
        {"caption, 10 then 13", u"Tarnvik\n\rLong=0\n\r#000000", "Tarnvik\nLong=0\n#000000"},
        {"tool tip, 10 alone", u"3=0\n#000000\nRGB(0,0,0)", "3=0\n#000000\nRGB(0,0,0)"},
        {"code lines, 13 13 and 13", u"H1=RGB(1,1,1)\r\rF1=RGB(2,2,2)\r",
         "H1=RGB(1,1,1)\nF1=RGB(2,2,2)\n"},
        {"typed, 13 then 10", u"a\r\nb", "a\nb"},
        {"two breaks in a row", u"a\r\n\r\nb", "a\n\nb"},
        {"three codes: a pair and a lone one", u"a\r\r\rb", "a\n\nb"},
        {"no break", u"颜色处理结果", "颜色处理结果"},
        {"empty", u"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(displayText(c.stored), c.shown);
        EXPECT_EQ(DisplayedText(c.stored).text(), c.shown);
    }
}

TEST(DisplayTextTest, PositionsMapBetweenShownAndStored) {
    // "ab" 13 13 "c" 13: shown as "ab", break, "c", break.
    const DisplayedText text(u"ab\r\rc\r");
    ASSERT_EQ(text.text(), "ab\nc\n");
    // Index is the shown position, value the stored one. Shown 3 is "c", stored at 4 because the
    // break before it took places 2 and 3; the last entry is the end of the text.
    const qsizetype storedOfShown[] = {0, 1, 2, 4, 5, 6};
    for (qsizetype shown = 0; shown <= text.text().size(); ++shown) {
        SCOPED_TRACE(shown);
        EXPECT_EQ(text.storedPosition(shown), storedOfShown[shown]);
        EXPECT_EQ(text.shownPosition(storedOfShown[shown]), shown);
    }
    EXPECT_EQ(text.shownPosition(3), 2) << "inside a two-code break counts as its start";
    // Positions outside the text are clamped to its two ends, here 0 and 6.
    EXPECT_EQ(text.storedPosition(-1), 0);
    EXPECT_EQ(text.storedPosition(99), 6);
    EXPECT_EQ(DisplayedText().storedPosition(0), 0);
}

TEST(DisplayTextTest, TypedBreaksAreStoredAs13Then10) {
    QString typed = QStringLiteral("a\nb");
    typed += QChar::ParagraphSeparator;
    typed += QStringLiteral("c");
    EXPECT_EQ(storedText(typed), u"a\r\nb\r\nc");
    EXPECT_EQ(storedText(QStringLiteral("颜色")), u"颜色");
}

}  // namespace
}  // namespace window
