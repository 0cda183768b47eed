/*
 * Drives the window's handlers as a user would and checks the model they leave, with fakes
 * standing in for the message box and the system colours. A generation reads the two boxes under
 * the chosen notation into Color1 and Color2, shows them in the previews, then builds a theme of
 * 17 entries into the cells and the code text. Colours stay in the model between commands, so a
 * text that is not taken leaves the earlier colour in force. For that reason table-driven cases
 * mostly start from a fresh window, while the hostile texts at the end deliberately share one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "colour/forms.h"
#include "colour/text_forms.h"
#include "handlers/form4_handlers.h"
#include "tests/support/handled_window.h"
#include "tests/support/hostile_texts.h"

namespace window {
namespace {

using colour::Colour;

using colour::kHtmlNotation;
using colour::kLongNotation;
using colour::kRgbNotation;
using colour::kVbNotation;

// Red is the lowest byte and blue the highest, the reverse of HTML order: #FF0000 is 255 here and
// #0000FF is 16711680.
constexpr Colour kRed{0x0000FF};
constexpr Colour kBlue{0xFF0000};

// The window with helpers for typing and pressing Enter.
struct Window : testing_support::HandledWindow {
    // Only prepares the model; nothing is read until a handler runs.
    void type(std::size_t notation, std::u16string first, std::u16string second) {
        testing_support::selectNotation(model, notation);
        model.Text1[0].Text = std::move(first);
        model.Text1[1].Text = std::move(second);
    }
    // The handler takes the key by reference and could change it, so the helper also checks that
    // Enter comes back as it went in.
    void pressEnter(int box = 0) {
        Integer key = kEnterKey;
        form.text1KeyPress(box, key);
        EXPECT_EQ(key, kEnterKey);
    }
    // A theme line ends in a single 13, so this counts the entries written: 17 for a whole theme,
    // fewer where it stopped.
    long codeLines() const { return std::ranges::count(model.T_CODE.Text, u'\r'); }
};

// The references are bound to parts of w, so w must be declared before them. A test that makes a
// window of its own has to go through that window's members, as these names still mean w.
struct CommandsTest : ::testing::Test {
    Window w;
    WindowModel& model = w.model;
    Form4Handlers& form = w.form;
};

TEST_F(CommandsTest, GenerateShowsBothColoursAndBuildsTheirTheme) {
    model.Label2[0].Caption = u"caption";
    w.type(kRgbNotation, u"255,0,0", u"0,0,255");
    form.command3Click();

    EXPECT_EQ(model.Color1, kRed);
    EXPECT_EQ(model.Color2, kBlue);
    EXPECT_EQ(model.Label2[0].BackColor.get(), kRed);
    EXPECT_EQ(model.Label2[1].BackColor.get(), kBlue);
    // Only the backgrounds of the previews change.
    EXPECT_EQ(model.Label2[0].Caption, u"caption");
    EXPECT_EQ(model.Label2[0].ForeColor.get(), colour::kWindowText);
    // Colour 2 feeds entries 0..7 and colour 1 entries 8..16 of the theme.
    EXPECT_EQ(model.Label1[4].BackColor.get(), kBlue);
    // Entries 4 and 12 hold the typed colours themselves, which is why they can be compared
    // exactly.
    EXPECT_EQ(model.Label1[12].BackColor.get(), kRed);
    EXPECT_EQ(model.Label1[16].BackColor.get(), kRed);
    EXPECT_EQ(w.codeLines(), 17);
    EXPECT_EQ(model.T_CODE.Text.substr(0, 8), u"qz颜色(0)=");
    // Generating reads the box but does not rewrite its text in another form.
    EXPECT_EQ(model.Text1[0].Text, u"255,0,0");
    EXPECT_TRUE(w.fakes.messageBox.shown.empty());
}

TEST_F(CommandsTest, HtmlWithoutTheHashReadsTheSame) {
    w.type(kHtmlNotation, u"FF0000", u"#0000FF");
    form.command3Click();
    EXPECT_EQ(model.Label2[0].BackColor.get(), kRed);
    EXPECT_EQ(model.Label2[1].BackColor.get(), kBlue);
}

TEST_F(CommandsTest, InitialTextsShowBlackOrNearlyBlackGreen) {
    struct Case {
        std::size_t notation;
        std::int32_t preview1, preview2;
    };
    // Under HTML the final digit of each text ends up in the green channel: 256 is 0x000100, a
    // green of 1, and 512 is a green of 2.
    const Case cases[] = {
        {kLongNotation, 0, 0},
        {kHtmlNotation, 256, 512},
        {kRgbNotation, 0, 0},
        {kVbNotation, 0, 0},  // -1 is shown as black
    };
    for (const Case& c : cases) {
        Window fresh;
        fresh.type(c.notation, u"颜色1", u"颜色2");
        fresh.form.command3Click();
        EXPECT_EQ(fresh.model.Color1.value(), c.preview1) << c.notation;
        EXPECT_EQ(fresh.model.Color2.value(), c.preview2) << c.notation;
        EXPECT_EQ(fresh.model.Label2[0].BackColor.get().value(), c.preview1) << c.notation;
        EXPECT_EQ(fresh.model.Label2[1].BackColor.get().value(), c.preview2) << c.notation;
        EXPECT_EQ(fresh.codeLines(), 17) << c.notation;
    }
}

TEST_F(CommandsTest, TwoPicksReadBackUnderRgb) {
    // The first double-click fills the first box and the next one the second, whichever array the
    // cell belongs to.
    model.Label1[3].BackColor.set(Colour::fromRgb(255, 200, 16));
    form.cellDblClick(CellArray::Label1, 3);
    const Colour second = model.Label3[40].BackColor.get();
    form.cellDblClick(CellArray::Label3, 40);
    ASSERT_EQ(model.Text1[0].Text, u"RGB(255,200,16)");
    ASSERT_EQ(model.Text1[1].Text, colour::callForm(second));

    // Blackened first, so that the colours found afterwards can only have come from reading the
    // two texts.
    model.Color1 = colour::kBlack;
    model.Color2 = colour::kBlack;
    form.command3Click();
    EXPECT_EQ(model.Color1, Colour::fromRgb(255, 200, 16));
    EXPECT_EQ(model.Color2, second);
    EXPECT_EQ(model.Label2[0].BackColor.get(), model.Color1);
}

// A value above white would be refused by the preview and stop the theme at
// its first cell of that colour; it is not taken, so the colour and its
// preview stay and the whole theme is built.
TEST_F(CommandsTest, AValueAboveWhiteKeepsThePreviousColour) {
    struct Case {
        std::size_t notation;
        std::u16string aboveWhite, blue;
    };
    // White is 16777215. 99999999 is above it but still fits in 32 bits, whereas 99999999999 does
    // not, so the two rows reach the refusal by different sizes of number.
    const Case cases[] = {
        {kRgbNotation, u"0,0,0,1", u"0,0,255"},
        {kLongNotation, u"99999999", u"16711680"},
        {kLongNotation, u"99999999999", u"16711680"},  // beyond 32 bits as well
        {kHtmlNotation, u"#FFFFFF7F", u"0000FF"},
    };
    for (const Case& c : cases) {
        Window fresh;
        // A first generation supplies the previous colour, red, that the refused text must leave
        // in place.
        fresh.type(kRgbNotation, u"255,0,0", u"0,0,255");
        fresh.form.command3Click();
        fresh.model.Label2[0].BackColor.set(colour::kWhite);  // so that showing it again is seen
        fresh.type(c.notation, c.aboveWhite, c.blue);
        fresh.form.command3Click();
        const std::string row = testing::PrintToString(c.aboveWhite);
        EXPECT_EQ(fresh.model.Color1, kRed) << row;
        EXPECT_EQ(fresh.model.Label2[0].BackColor.get(), kRed) << row;
        EXPECT_EQ(fresh.model.Color2, kBlue) << row;
        EXPECT_EQ(fresh.codeLines(), 17) << row;
    }
}

// A colour that no control takes (left from elsewhere) fails at the preview,
// which is skipped, and stops the theme at its first cell of that colour
// without a word.
TEST_F(CommandsTest, GenerateSkipsARefusedPreviewAndEndsWhereTheThemeStops) {
    // Set directly, since typing could not put it there. The text typed next is too large to be
    // taken, so this value is still colour 1 when the theme is built.
    model.Color1 = Colour(99999999);
    w.type(kLongNotation, u"99999999999", u"255");
    form.command3Click();
    EXPECT_EQ(model.Color1.value(), 99999999);
    EXPECT_EQ(model.Label2[0].BackColor.get(), colour::kWhite);
    EXPECT_EQ(model.Label2[1].BackColor.get(), kRed);
    // Entries 0 to 11 were written before the stop.
    EXPECT_EQ(w.codeLines(), 12);  // entry 12 is colour 1 itself
    // The cell where the theme stops gets neither caption nor background.
    EXPECT_TRUE(model.Label1[12].Caption.empty());
    EXPECT_EQ(model.Label1[12].BackColor.get(), colour::kWhite);
    EXPECT_TRUE(w.fakes.messageBox.shown.empty());
}

TEST_F(CommandsTest, CustomThemeCarriesOnPastARefusedEntry) {
    // This button works from the colours already in the model and not from the boxes, so no text
    // is typed here.
    model.Color2 = Colour(99999999);
    form.command1Click();
    EXPECT_EQ(w.codeLines(), 4);  // entry 4 is colour 2 itself
    EXPECT_TRUE(model.Label1[4].Caption.empty());
    EXPECT_TRUE(w.fakes.messageBox.shown.empty());

    model.Color2 = kBlue;
    form.command1Click();
    // The code is written afresh on each click: 17 lines, not 4 + 17 = 21.
    EXPECT_EQ(w.codeLines(), 17);
    EXPECT_EQ(model.Label1[4].BackColor.get(), kBlue);
}

TEST_F(CommandsTest, ThemeButtonShowsTheNextBuiltInTheme) {
    // Each press moves the counter on by one.
    form.command2Click();
    EXPECT_EQ(model.ThemeCounter, 1);
    EXPECT_EQ(model.Label1[0].BackColor.get(), Colour::fromRgb(248, 246, 242));
    form.command2Click();
    EXPECT_EQ(model.ThemeCounter, 2);
}

TEST_F(CommandsTest, EnterWithBothBoxesFilledGenerates) {
    for (const int box : {0, 1}) {
        Window clicked;
        clicked.type(kRgbNotation, u"255,0,0", u"0,0,255");
        clicked.form.command3Click();

        Window entered;
        entered.type(kRgbNotation, u"255,0,0", u"0,0,255");
        entered.pressEnter(box);
        // The whole models are compared, so any difference between Enter and the button would
        // show, not just one in the colours.
        EXPECT_TRUE(entered.model == clicked.model) << box;
    }

    w.type(kLongNotation, u"  ", u"\t");  // blanks count as text
    // Red beforehand, so that the blanks being read as 0, which is black, is visible.
    model.Color1 = kRed;
    w.pressEnter();
    EXPECT_EQ(model.Color1, colour::kBlack);
    EXPECT_EQ(w.codeLines(), 17);
}

TEST_F(CommandsTest, OtherKeysAndAnEmptyBoxDoNothing) {
    struct Case {
        Integer key;
        std::u16string first, second;
    };
    // The first two rows leave one box empty. The others fill both but send a line feed (10) or a
    // space (32), which do not count as Enter.
    const Case cases[] = {
        {kEnterKey, u"", u"0,0,255"},
        {kEnterKey, u"255,0,0", u""},
        {10, u"255,0,0", u"0,0,255"},
        {32, u"255,0,0", u"0,0,255"},
    };
    // The second window gets the same texts but no key, so equality means that the key press
    // changed nothing at all.
    for (const Case& c : cases) {
        Window untouched;
        untouched.type(kRgbNotation, c.first, c.second);
        Window pressed;
        pressed.type(kRgbNotation, c.first, c.second);
        Integer key = c.key;
        pressed.form.text1KeyPress(0, key);
        EXPECT_EQ(key, c.key);
        EXPECT_TRUE(pressed.model == untouched.model) << c.key;
    }
}

TEST_F(CommandsTest, PressOnTheWindowResetsToTheButtonFace) {
    // Entry 15 is the button face. The box shows it in decimal: 0x10 * 65536 + 0x20 * 256 + 0x30 =
    // 1056816.
    w.fakes.systemColours.table[15] = Colour(0x102030);
    // Texts unlike the default prefixes, so that HCol and FCol in the final code cannot have come
    // from these boxes.
    model.Text2.Text = u"X";
    model.Text3.Text = u"Y";
    Colour backgroundWhileOpen;
    std::u16string codeWhileOpen;
    // Runs while the fake box is up, inside formMouseDown, and so records which steps come before
    // the box: the background is already set, the code is not yet written.
    w.fakes.messageBox.whileOpen = [&] {
        backgroundWhileOpen = model.Form4.BackColor.get();
        codeWhileOpen = model.T_CODE.Text;
    };
    form.formMouseDown();

    EXPECT_EQ(w.fakes.messageBox.shown, std::vector<std::u16string>{u"1056816"});
    EXPECT_EQ(backgroundWhileOpen.value(), 0x102030);
    EXPECT_EQ(codeWhileOpen, u"颜色处理结果");  // the palette follows the box
    EXPECT_EQ(model.Form4.BackColor.get().value(), 0x102030);
    EXPECT_EQ(model.Label2[0].BackColor.get().value(), 0x102030);
    // The outer pass writes the code with the default prefixes.
    EXPECT_EQ(model.T_CODE.Text.substr(0, 6), u"HCol1=");
    EXPECT_NE(model.T_CODE.Text.find(u"\rFCol1="), std::u16string::npos);
}

TEST_F(CommandsTest, PressOnTheWindowReportsTheDesktopsButtonFace) {
    form.formMouseDown();
    // 15790320 is 0xF0F0F0, that is 240 in each channel.
    EXPECT_EQ(w.fakes.messageBox.shown, std::vector<std::u16string>{u"15790320"});
    EXPECT_EQ(model.Form4.BackColor.get(), Colour::fromRgb(240, 240, 240));
}

TEST_F(CommandsTest, ConversionDemonstrationShowsFortyEightTwice) {
    std::u16string captionWhileOpen;
    w.fakes.messageBox.whileOpen = [&] { captionWhileOpen = model.Form4.Caption; };
    form.command4Click();
    EXPECT_EQ(w.fakes.messageBox.shown, (std::vector<std::u16string>{u"48", u"48"}));
    EXPECT_EQ(model.Form4.Caption, u"48");
    EXPECT_EQ(captionWhileOpen, u"48");  // set by the first box's action already

    // The fake keeps adding to its list, so the two boxes above are cleared before the next call
    // is checked.
    w.fakes.messageBox.shown.clear();
    model.Form4.Caption = u"Form1";
    // Hexadecimal 19 is 1 * 16 + 9 = 25. The caption still becomes 48, so it does not follow the
    // argument; it was set to another text first to make that visible.
    form.CODE16TO10(u"19");
    EXPECT_EQ(w.fakes.messageBox.shown, std::vector<std::u16string>{u"25"});
    EXPECT_EQ(model.Form4.Caption, u"48");
}

// Whatever a user types or pastes into the colour boxes, the window carries
// on in a consistent state.
using testing_support::Hostile;
using testing_support::hostileTexts;

// One window serves all the cases of a test, so each text meets whatever colours and cells the one
// before it left.
struct HostileInputTest : ::testing::Test, testing_support::HandledWindow {
    void choose(std::size_t notation) { testing_support::selectNotation(model, notation); }

    // What a generation must leave, whatever it was given.
    void expectConsistent() {
        for (const Colour typed : {model.Color1, model.Color2}) {
            EXPECT_GE(typed.value(), 0);
        }
        for (std::size_t i = 0; i < 2; ++i) {
            const Colour typed = i == 0 ? model.Color1 : model.Color2;
            // A colour that is not plain may have been refused by its preview, which then shows
            // something older, so only plain ones are compared.
            if (typed.isPlain()) {
                EXPECT_EQ(model.Label2[i].BackColor.get(), typed) << "preview " << i;
            }
        }
        for (const auto* cells : {&model.Label1, &model.Label3}) {
            for (const Label& cell : *cells) {
                // A failed ASSERT leaves this helper only; the test that called it carries on with
                // its next step.
                ASSERT_TRUE(cell.BackColor.get().isValid() && cell.ForeColor.get().isValid());
            }
        }
        for (const ScrollBar& slider : model.scColor) {
            EXPECT_TRUE(slider.Value.get() >= 0 && slider.Value.get() <= 255);
        }
        // The theme's lines, entry by entry, up to its first refused entry.
        std::u16string lines;
        // The expected code is rebuilt from ThemeColors and compared whole, so a leftover or
        // missing line fails. An entry is written three times, parted by apostrophes: for
        // RGB(248,246,242) as &H00F2F6F8&, as 15922936 and as the RGB call. Nothing after the
        // first invalid entry is expected, even if later ones are valid.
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
    // Three different channels, so that a reader mixing up their order would be noticed.
    constexpr Colour kOther = Colour::fromRgb(1, 2, 3);
    for (const Hostile& hostile : hostileTexts()) {
        for (std::size_t notation = 0; notation < colour::kNotationCount; ++notation) {
            for (const std::size_t box : {0u, 1u}) {
                SCOPED_TRACE(::testing::Message()
                             << hostile.name << ", notation " << notation << ", box " << box);
                choose(notation);
                // Written by the notation under test, so the other box holds a text that this
                // notation can read back exactly.
                const std::u16string other = colour::notation(notation).write(kOther).str();
                model.Text1[box].Text = hostile.text;
                model.Text1[1 - box].Text = other;

                form.command3Click();
                // The hostile text must not disturb its neighbour: with it in box 0, colour 2 is
                // checked, and with it in box 1, colour 1.
                EXPECT_EQ((box == 0 ? model.Color2 : model.Color1), kOther);
                expectConsistent();

                Integer enter = kEnterKey;
                // Enter comes from the box with the hostile text. Were that text empty, Enter
                // would do nothing, and the state left by the button must still hold.
                form.text1KeyPress(static_cast<int>(box), enter);
                expectConsistent();
                EXPECT_EQ(model.Text1[box].Text, hostile.text);
                EXPECT_EQ(model.Text1[1 - box].Text, other);
            }
        }
    }
}

}  // namespace
}  // namespace window
