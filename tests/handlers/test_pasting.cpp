// Text pasted or dropped into the boxes: where it goes, what a single-line
// and a multi-line box make of it, and what comes of a clipboard or a
// selection with nothing on offer.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "handlers/form4_handlers.h"
#include "tests/support/handled_window.h"

namespace window {
namespace {

using namespace std::string_literals;

struct PastingTest : ::testing::Test, testing_support::HandledWindow {
    TextBox& select(TextBox& box, std::u16string text, Long start, Long length) {
        box.Text = std::move(text);
        box.SelStart = start;
        box.SelLength = length;
        return box;
    }
};

// Every box takes what is on offer from either source into its own text.
TEST_F(PastingTest, EachBoxTakesTheTextOnOfferFromEitherSource) {
    struct Member {
        EditBox box;
        TextBox WindowModel::*single;
        std::size_t index;  // into Text1, where single is null
    };
    const Member members[] = {
        {EditBox::Text1_0, nullptr, 0},
        {EditBox::Text1_1, nullptr, 1},
        {EditBox::Text2, &WindowModel::Text2, 0},
        {EditBox::Text3, &WindowModel::Text3, 0},
        {EditBox::T_CODE, &WindowModel::T_CODE, 0},
        {EditBox::Text4, &WindowModel::Text4, 0},
        {EditBox::Text5, &WindowModel::Text5, 0},
        {EditBox::Text6, &WindowModel::Text6, 0},
    };
    fakes.clipboard.text = u"clip";
    fakes.clipboard.selection = u"sel";
    for (const Member& member : members) {
        SCOPED_TRACE(static_cast<int>(member.box));
        TextBox& box = member.single != nullptr ? model.*member.single : model.Text1[member.index];
        select(box, u"ab", 1, 0);
        form.paste(member.box, ClipboardMode::Clipboard);
        EXPECT_EQ(box.Text, u"aclipb");
        form.paste(member.box, ClipboardMode::Selection);
        EXPECT_EQ(box.Text, u"aclipselb");
        EXPECT_EQ(box.SelStart, 8);
        EXPECT_EQ(box.SelLength, 0);
    }
}

// Nobody holding the clipboard or the selection, an owner offering no text,
// one that did not answer and an empty text all leave the box as it was,
// its selection included.
TEST_F(PastingTest, NothingOnOfferChangesNothing) {
    for (const std::optional<std::u16string>& offered :
         {std::optional<std::u16string>{}, std::optional<std::u16string>{u""}}) {
        for (const EditBox box : {EditBox::Text1_0, EditBox::T_CODE}) {
            fakes.clipboard.text = offered;
            fakes.clipboard.selection = offered;
            TextBox& target = box == EditBox::T_CODE ? model.T_CODE : model.Text1[0];
            select(target, u"kept", 1, 2);
            const TextBox before = target;
            form.paste(box, ClipboardMode::Selection);
            form.paste(box, ClipboardMode::Clipboard);
            EXPECT_EQ(target, before);
        }
    }
    EXPECT_EQ(fakes.clipboard.writes, 0);
}

TEST_F(PastingTest, ThePasteReplacesTheSelectionLimitedToTheText) {
    struct Case {
        const char* name;
        Long start;
        Long length;
        std::u16string expected;
        Long cursor;
    };
    for (const Case& c : {
             Case{"selection", 1, 2, u"aXd", 2},
             {"cursor at the end", 4, 0, u"abcdX", 5},
             {"selection beyond the end", 3, 100, u"abcX", 4},
             {"start beyond the end", 50, 3, u"abcdX", 5},
             {"negative start", -5, 1, u"Xbcd", 1},
             {"negative length", 2, -1, u"abXcd", 3},
             {"widest selection", 2147483647, 2147483647, u"abcdX", 5},
         }) {
        for (const EditBox box : {EditBox::Text6, EditBox::Text4}) {
            SCOPED_TRACE(::testing::Message() << c.name << ", box " << static_cast<int>(box));
            TextBox& target = select(box == EditBox::Text6 ? model.Text6 : model.Text4, u"abcd",
                                     c.start, c.length);
            form.pasteText(box, u"X");
            EXPECT_EQ(target.Text, c.expected);
            EXPECT_EQ(target.SelStart, c.cursor);
            EXPECT_EQ(target.SelLength, 0);
        }
    }
}

// A single-line box keeps every code as pasted, as a line edit does; a
// multi-line box stores each line break as 13 10 and a no-break space as the
// space that it reports.
TEST_F(PastingTest, LineBreaksAsEachKindOfBoxKeepsThem) {
    const std::u16string pasted = u"a\r\nb\rc\nd\u2028e\u2029f\n\rg\uFDD0h\u00A0i\tj\0k\U0001F600"s;
    select(model.Text2, u"", 0, 0);
    form.pasteText(EditBox::Text2, pasted);
    EXPECT_EQ(model.Text2.Text, pasted);

    select(model.T_CODE, u"", 0, 0);
    form.pasteText(EditBox::T_CODE, pasted);
    EXPECT_EQ(model.T_CODE.Text, u"a\r\nb\r\nc\r\nd\r\ne\r\nf\r\n\r\ng\r\nh i\tj\0k\U0001F600"s);
    EXPECT_EQ(model.T_CODE.SelStart, static_cast<Long>(model.T_CODE.Text.size()));
}

// The stored breaks of the generators pair up as the box reads them: a paste
// at a position inside a two-code break goes before that break, and the
// pasted breaks add exactly their number of lines to the ones around them.
TEST_F(PastingTest, AMultiLinePasteNeverSplitsAStoredBreak) {
    struct Case {
        const char* name;
        std::u16string text;
        Long at;
        std::u16string pasted;
        std::u16string expected;
        Long cursor;
    };
    for (const Case& c : {
             Case{"inside 13 13", u"a\r\rb", 2, u"X", u"aX\r\rb", 2},
             {"inside 10 13", u"a\n\rb", 2, u"X", u"aX\n\rb", 2},
             {"after a lone 13", u"a\rb", 2, u"X", u"a\rXb", 3},
             {"a break after a lone 13", u"a\r", 2, u"\n", u"a\r\r\n", 4},
             {"a break inside 13 13", u"a\r\rb", 2, u"\n", u"a\r\n\r\rb", 3},
         }) {
        SCOPED_TRACE(c.name);
        select(model.Text4, c.text, c.at, 0);
        form.pasteText(EditBox::Text4, c.pasted);
        EXPECT_EQ(model.Text4.Text, c.expected);
        EXPECT_EQ(model.Text4.SelStart, c.cursor);
    }
}

// A box holds at most its limit after a paste: a paste that fits, replacing
// the selection, goes in whole; one unit more and nothing goes in. A
// multi-line box counts its stored units, two for each line break.
TEST_F(PastingTest, APasteGoesInWholeOrNotAtAll) {
    struct Case {
        const char* name;
        Long selected;
        std::size_t pasted;
        bool taken;
    };
    const Case cases[] = {
        {"up to the limit", 0, 10, true},
        {"one beyond the limit", 0, 11, false},
        {"the limit after replacing the selection", 5, 15, true},
        {"one beyond after replacing the selection", 5, 16, false},
        {"a mebibyte", 0, std::size_t{1} << 20, false},
    };
    for (const auto& [box, target, limit] :
         {std::tuple{EditBox::Text1_1, &model.Text1[1], kLineBoxLimit},
          std::tuple{EditBox::T_CODE, &model.T_CODE, kAreaBoxLimit}}) {
        const std::u16string filler(limit - 10, u'9');
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << c.name << ", limit " << limit);
            select(*target, filler, 0, c.selected);
            const TextBox before = *target;
            form.pasteText(box, std::u16string(c.pasted, u'8'));
            if (c.taken) {
                EXPECT_EQ(target->Text.size(), filler.size() - c.selected + c.pasted);
                EXPECT_EQ(target->SelStart, static_cast<Long>(c.pasted));
            } else {
                EXPECT_EQ(*target, before);
            }
        }
    }
    select(model.Text4, std::u16string(kAreaBoxLimit - 2, u'9'), 0, 0);
    form.pasteText(EditBox::Text4, u"\n");
    EXPECT_EQ(model.Text4.Text.size(), kAreaBoxLimit);
    form.pasteText(EditBox::Text4, u"\n");
    EXPECT_EQ(model.Text4.Text.size(), kAreaBoxLimit);
}

}  // namespace
}  // namespace window
