// Whatever a user types or pastes into the colour boxes, and whatever the
// clipboard does, the window carries on in a consistent state.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "colour/notation.h"
#include "colour/text_forms.h"
#include "handlers/form4_handlers.h"
#include "tests/support/fake_platform.h"
#include "tests/support/hostile_texts.h"

namespace window {
namespace {

using colour::Colour;
using testing_support::Hostile;
using testing_support::hostileTexts;

struct HostileInputTest : ::testing::Test {
    testing_support::FakePlatform fakes;
    WindowModel model;
    Form4Handlers form{model, fakes.platform()};

    void choose(std::size_t notation) {
        for (std::size_t i = 0; i < model.Option1.size(); ++i) {
            model.Option1[i].Value = i == notation;
        }
    }

    // What a generation must leave, whatever it was given.
    void expectConsistent() {
        for (const Colour typed : {model.Color1, model.Color2}) {
            EXPECT_GE(typed.value(), 0);
        }
        for (std::size_t i = 0; i < 2; ++i) {
            const Colour typed = i == 0 ? model.Color1 : model.Color2;
            if (typed.isPlain()) {
                EXPECT_EQ(model.Label2[i].BackColor.get(), typed) << "preview " << i;
            }
        }
        for (const auto* cells : {&model.Label1, &model.Label3}) {
            for (const Label& cell : *cells) {
                ASSERT_TRUE(cell.BackColor.get().isValid() && cell.ForeColor.get().isValid());
            }
        }
        for (const ScrollBar& slider : model.scColor) {
            EXPECT_TRUE(slider.Value.get() >= 0 && slider.Value.get() <= 255);
        }
        // The theme's lines, entry by entry, up to its first refused entry.
        std::u16string lines;
        for (int i = 0; i < kThemeEntries; ++i) {
            const Colour entry = model.ThemeColors[static_cast<std::size_t>(i)];
            if (!entry.isValid()) {
                break;
            }
            lines += u"qz颜色(" + colour::decimalForm(i) + u")=" + colour::literalForm(entry) +
                     u"'qz颜色(" + colour::decimalForm(i) + u")=" +
                     colour::decimalForm(entry.value()) + u"'qz颜色(" + colour::decimalForm(i) +
                     u")=" + colour::callForm(entry) + u"\r";
        }
        EXPECT_EQ(model.T_CODE.Text, lines);
    }
};

// Each hostile text in either box under every notation, the other box
// holding the notation's own form of a colour, through the button and
// through Enter: the readers finish, the boxes keep their texts, the other
// colour is read as usual and the window stays consistent.
TEST_F(HostileInputTest, PastedTextsFinishAndLeaveAConsistentWindow) {
    constexpr Colour kOther = Colour::fromRgb(1, 2, 3);
    for (const Hostile& hostile : hostileTexts()) {
        for (std::size_t notation = 0; notation < colour::kNotationCount; ++notation) {
            for (const std::size_t box : {0u, 1u}) {
                SCOPED_TRACE(::testing::Message()
                             << hostile.name << ", notation " << notation << ", box " << box);
                choose(notation);
                const std::u16string other = colour::kNotations[notation].format(kOther);
                model.Text1[box].Text = hostile.text;
                model.Text1[1 - box].Text = other;

                form.command3Click();
                EXPECT_EQ((box == 0 ? model.Color2 : model.Color1), kOther);
                expectConsistent();

                Integer enter = 13;
                form.text1KeyPress(static_cast<int>(box), enter);
                expectConsistent();
                EXPECT_EQ(model.Text1[box].Text, hostile.text);
                EXPECT_EQ(model.Text1[1 - box].Text, other);
            }
        }
    }
}

// A clipboard that another program holds takes nothing, and the box is
// still selected; the window goes on working and copies again later.
TEST_F(HostileInputTest, AClipboardThatCannotBeTakenLeavesTheSelection) {
    fakes.clipboard.text = u"held by another program";
    fakes.clipboard.heldElsewhere = true;
    form.command2Click();
    for (const FocusBox box : {FocusBox::T_CODE, FocusBox::Text4, FocusBox::Text5}) {
        form.cellMouseDown(CellArray::Label1, 3);
        form.gotFocus(box);
    }
    EXPECT_EQ(model.T_CODE.SelStart, 0);
    EXPECT_EQ(model.T_CODE.SelLength, static_cast<Long>(model.T_CODE.Text.size()));
    EXPECT_EQ(model.Text5.SelLength, static_cast<Long>(model.Text5.Text.size()));
    EXPECT_EQ(fakes.clipboard.writes, 3);
    EXPECT_EQ(fakes.clipboard.text, u"held by another program");

    fakes.clipboard.heldElsewhere = false;
    form.cellDblClick(CellArray::Label1, 0);
    form.gotFocus(FocusBox::T_CODE);
    EXPECT_EQ(fakes.clipboard.text, model.T_CODE.Text);
}

}  // namespace
}  // namespace window
