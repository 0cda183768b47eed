/*
 * Sends presses, double-clicks and screen picks to a window built on fakes and reads the outcome
 * from its model. A press fills the inspector, Label4 and Text4 to Text6, and leaves the palette
 * alone. A double-click picks the cell's colour: PickCount decides whether it lands in Color1 or
 * Color2, and the palette and T_CODE are regenerated from it. A screen pick comes in two halves,
 * pickFromScreen and later the picker's finish, and does the work of both the press and the
 * double-click.
 */
#include <gtest/gtest.h>

#include "colour/colour.h"
#include "colour/text_forms.h"
#include "handlers/form4_handlers.h"
#include "palette/emitter.h"
#include "tests/support/handled_window.h"

#include <optional>
#include <variant>
#include <vector>

namespace window {
namespace {

using colour::Colour;

// The fixture is itself a window, so model, form and fakes are plain members here. GoogleTest
// builds a new one for each test, which is why a test can count on PickCount 0 and sliders at 0.
struct PickingTest : ::testing::Test, testing_support::HandledWindow {};

TEST_F(PickingTest, APressShowsTheCellInTheInspectorOnly) {
    model.Label3[36].BackColor.set(Colour(657930));
    const std::u16string code = model.T_CODE.Text;
    form.cellMouseDown(CellArray::Label3, 36);
    EXPECT_EQ(model.Label4.BackColor.get().value(), 657930);
    EXPECT_EQ(model.Text4.Text, u"657930");
    EXPECT_EQ(model.Text5.Text, u"RGB(10,10,10)");
    EXPECT_EQ(model.Text6.Text, u"#0A0A0A");
    EXPECT_EQ(model.T_CODE.Text, code);
    EXPECT_EQ(model.PickCount, 0);
    EXPECT_EQ(model.scColor[0].Value.get(), 0);
    EXPECT_FALSE(fakes.clipboard.text.has_value());

    // A Colour keeps red in its low byte: 0x00C8FF is red FF, green C8, blue 00, which the web
    // form writes the other way round as #FFC800.
    model.Label2[7].BackColor.set(Colour(0x00C8FF));
    form.cellMouseDown(CellArray::Label2, 7);
    EXPECT_EQ(model.Text6.Text, u"#FFC800");
    form.cellMouseDown(CellArray::Label1, 59);  // the designed white
    EXPECT_EQ(model.Text4.Text, u"16777215");
}

TEST_F(PickingTest, PicksAlternateBetweenColourOneAndColourTwo) {
    model.Text3.Text = u"Other";
    model.Label1[5].BackColor.set(Colour::fromRgb(10, 20, 30));
    form.cellDblClick(CellArray::Label1, 5);
    // PickCount goes 0, 1, 0, 1 over the three picks, and its value before a pick chooses the
    // slot: 0 fills Color1, 1 fills Color2.
    EXPECT_EQ(model.PickCount, 1);
    EXPECT_EQ(model.Color1, Colour::fromRgb(10, 20, 30));
    EXPECT_EQ(model.Text1[0].Text, u"RGB(10,20,30)");
    EXPECT_EQ(model.Text1[1].Text, u"颜色2");
    EXPECT_EQ(model.Label2[0].BackColor.get(), Colour::fromRgb(10, 20, 30));
    EXPECT_EQ(model.T_CODE.Text.substr(0, 5), u"HCol1");
    EXPECT_NE(model.T_CODE.Text.find(u"\rFCol1=RGB("), std::u16string::npos);  // not Text3's
    EXPECT_EQ(model.T_CODE.Text.find(u"Other"), std::u16string::npos);

    // The second pick takes the contrast preview, which now shows InvertColor.
    const Colour contrast = model.Label2[1].BackColor.get();
    // The picked cell is itself repainted by this pick, so the expected colour is read first;
    // afterwards Label2[0] holds it and Label2[1] its inverse.
    form.cellDblClick(CellArray::Label2, 1);
    EXPECT_EQ(model.PickCount, 0);
    EXPECT_EQ(model.Color2, contrast);
    EXPECT_EQ(model.Text1[1].Text, colour::callForm(contrast));
    EXPECT_EQ(model.Color1, Colour::fromRgb(10, 20, 30));
    EXPECT_EQ(model.Text1[0].Text, u"RGB(10,20,30)");
    EXPECT_EQ(model.Label2[0].BackColor.get(), contrast);
    const colour::Rgb picked = colour::LongToRgb(contrast);
    EXPECT_EQ(model.Label2[1].BackColor.get(),
              colour::InvertColor(picked.red, picked.green, picked.blue))
        << "the contrast preview follows the picked colour";

    const Colour third = model.Label3[40].BackColor.get();
    form.cellDblClick(CellArray::Label3, 40);
    EXPECT_EQ(model.PickCount, 1);
    EXPECT_EQ(model.Color1, third);
    EXPECT_EQ(model.Color2, contrast);
}

TEST_F(PickingTest, APickUsesTheCellColourAsItWasBeforeTheRepaint) {
    // A theme gives Label1[0] a colour that the pick's ramp replaces, so a handler that read the
    // cell after repainting would store the wrong one.
    palette::NextTheme(model);
    const Colour themed = model.Label1[0].BackColor.get();
    form.cellMouseDown(CellArray::Label1, 0);
    form.cellDblClick(CellArray::Label1, 0);
    EXPECT_EQ(model.Color1, themed);
    EXPECT_EQ(model.Label4.BackColor.get(), themed);
    EXPECT_NE(model.Label1[0].BackColor.get(), themed);  // now the ramp's first shade
}

// Where the inspected colour came from: a ramp cell brings the other cell of
// its column as it was at the press, though the pick that follows a
// double-click repaints both; any other cell, and the screen, bring none.
TEST_F(PickingTest, TheInspectionKnowsTheCellAndItsContrastCellAtThePress) {
    EXPECT_FALSE(form.inspection().has_value());
    // Four different colours in two neighbouring columns, so that a contrast cell taken from the
    // wrong column or the wrong row shows. Label1 and Label3 cells with the same index form a
    // column.
    model.Label1[14].BackColor.set(Colour(0x777777));
    model.Label3[14].BackColor.set(Colour(0xFFFFFF));
    model.Label1[15].BackColor.set(Colour(0x123456));
    model.Label3[15].BackColor.set(Colour(0x654321));
    model.Label2[7].BackColor.set(Colour(0x00C8FF));
    struct Case {
        CellArray array;
        int index;
        Inspection expected;
    };
    const Case cases[] = {
        {CellArray::Label1,
         14,
         {Colour(0x777777), CellRef{CellArray::Label1, 14}, Colour(0xFFFFFF)}},
        {CellArray::Label3,
         15,
         {Colour(0x654321), CellRef{CellArray::Label3, 15}, Colour(0x123456)}},
        {CellArray::Label2, 7, {Colour(0x00C8FF), CellRef{CellArray::Label2, 7}, std::nullopt}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        form.cellMouseDown(c.array, c.index);
        EXPECT_EQ(form.inspection(), std::optional(c.expected));
    }

    form.cellMouseDown(CellArray::Label1, 14);
    form.cellDblClick(CellArray::Label1, 14);
    // Without this the next check proves nothing: the remembered contrast colour must differ from
    // what the cell now shows.
    ASSERT_NE(model.Label3[14].BackColor.get(), Colour(0xFFFFFF));  // repainted by the pick
    EXPECT_EQ(form.inspection()->contrastCell, std::optional(Colour(0xFFFFFF)));

    form.pickFromScreen();
    fakes.screenPicker.finish(Colour(657930));
    EXPECT_EQ(form.inspection(),
              std::optional(Inspection{Colour(657930), std::nullopt, std::nullopt}));
}

// One step of a user: a colour taken from the screen, a screen pick
// cancelled, or a press and double-click on a ramp cell.
struct ScreenColour {
    Colour colour;
};
struct Cancel {};
struct Cell {
    int index;
};
using Step = std::variant<ScreenColour, Cancel, Cell>;

// A list of steps and the state due after the last one. The name becomes part of the test's name,
// so it must be unique and hold only letters, digits and underscores.
struct ScreenPickCase {
    const char* name;
    std::vector<Step> steps;
    Integer pickCount;
    // Where a screen colour must end up; nothing where a cell's colour or
    // the initial value is due, which the cell-only window below checks.
    std::optional<Colour> color1;
    std::optional<Colour> color2;
};

// GoogleTest finds this by argument-dependent lookup and prints the name in a failure; without it
// the case would show as raw bytes. It must stay in the namespace of ScreenPickCase.
void PrintTo(const ScreenPickCase& c, std::ostream* out) {
    *out << c.name;
}

constexpr Colour kA = Colour::fromRgb(18, 52, 86);
constexpr Colour kB = Colour::fromRgb(255, 0, 128);
constexpr Colour kC = Colour::fromRgb(7, 7, 7);

// A pick takes the next slot whatever its origin. In CellPickBetweenScreenPicks kA fills Color1
// (count 1), cell 10 fills Color2 (count 0), and kB overwrites Color1 (count 1), so kA is gone and
// Color2 is left to the comparison with the other window.
const ScreenPickCase kScreenPickCases[] = {
    {"FirstPickFillsColourOne", {ScreenColour{kA}}, 1, kA, std::nullopt},
    {"SecondPickFillsColourTwo", {ScreenColour{kA}, ScreenColour{kB}}, 0, kA, kB},
    {"ThirdPickStartsANewPair", {ScreenColour{kA}, ScreenColour{kB}, ScreenColour{kC}}, 1, kC, kB},
    {"CancelChangesNothing", {Cancel{}}, 0, std::nullopt, std::nullopt},
    {"CancelBetweenPicksKeepsThePair", {ScreenColour{kA}, Cancel{}, ScreenColour{kB}}, 0, kA, kB},
    {"CellPickBetweenScreenPicks",
     {ScreenColour{kA}, Cell{10}, ScreenColour{kB}},
     1,
     kB,
     std::nullopt},
    {"ScreenPickAfterACellPick", {Cell{3}, ScreenColour{kC}}, 0, std::nullopt, kC},
};

struct ScreenPickTest : ::testing::TestWithParam<ScreenPickCase> {};

// A screen colour does exactly what pressing and double-clicking a cell
// holding that colour does: a second window, whose every screen colour is
// painted into a cell first, ends in the same state, clipboard included.
TEST_P(ScreenPickTest, ActsAsAPressAndDoubleClickOfACellOfThatColour) {
    const ScreenPickCase& c = GetParam();
    testing_support::HandledWindow screen;
    testing_support::HandledWindow cells;
    // The press is needed as well as the double-click: it fills the inspector, which a screen pick
    // fills too, and the whole models are compared.
    const auto pressAndDoubleClick = [&cells](int index) {
        cells.form.cellMouseDown(CellArray::Label1, index);
        cells.form.cellDblClick(CellArray::Label1, index);
    };
    const auto startPick = [&screen] {
        screen.form.pickFromScreen();
        ASSERT_TRUE(screen.fakes.screenPicker.open());
    };
    for (const Step& step : c.steps) {
        if (const auto* taken = std::get_if<ScreenColour>(&step)) {
            startPick();
            screen.fakes.screenPicker.finish(taken->colour);
            // Cell 20 is painted anew for each colour because a pick repaints the ramp. The same
            // repaint removes the painted colour, so it cannot make the models differ.
            cells.model.Label1[20].BackColor.set(taken->colour);
            pressAndDoubleClick(20);
        } else if (std::holds_alternative<Cancel>(step)) {
            // The other window gets nothing here, so equal models mean that the cancel changed
            // nothing.
            startPick();
            screen.fakes.screenPicker.finish(std::nullopt);
        } else {
            const int index = std::get<Cell>(step).index;
            screen.form.cellMouseDown(CellArray::Label1, index);
            screen.form.cellDblClick(CellArray::Label1, index);
            pressAndDoubleClick(index);
        }
        EXPECT_FALSE(screen.fakes.screenPicker.open());
        // Comparing after each step names the first one that diverges. step is a reference into
        // c.steps, so the pointer difference is its index.
        EXPECT_TRUE(screen.model == cells.model) << "after step " << &step - c.steps.data();
    }
    EXPECT_EQ(screen.model.PickCount, c.pickCount);
    if (c.color1) {
        EXPECT_EQ(screen.model.Color1, *c.color1);
        EXPECT_EQ(screen.model.Text1[0].Text, colour::callForm(*c.color1));
    }
    if (c.color2) {
        EXPECT_EQ(screen.model.Color2, *c.color2);
        EXPECT_EQ(screen.model.Text1[1].Text, colour::callForm(*c.color2));
    }
    EXPECT_EQ(screen.fakes.clipboard.writes, 0);
    EXPECT_TRUE(screen.fakes.messageBox.shown.empty());
}

INSTANTIATE_TEST_SUITE_P(Steps, ScreenPickTest, ::testing::ValuesIn(kScreenPickCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ScreenPick, ShowsThePickedColourInTheInspectorAndPicksIt) {
    testing_support::HandledWindow w;
    // Both prefix boxes are changed, but a pick uses only the first: the code starts with Mine1,
    // while the second list keeps the fixed FCol.
    w.model.Text2.Text = u"Mine";
    w.model.Text3.Text = u"Other";
    w.form.pickFromScreen();
    w.fakes.screenPicker.finish(Colour(657930));
    EXPECT_EQ(w.model.Label4.BackColor.get().value(), 657930);
    EXPECT_EQ(w.model.Text4.Text, u"657930");
    EXPECT_EQ(w.model.Text5.Text, u"RGB(10,10,10)");
    EXPECT_EQ(w.model.Text6.Text, u"#0A0A0A");
    EXPECT_EQ(w.model.Text1[0].Text, u"RGB(10,10,10)");
    EXPECT_EQ(w.model.Label2[0].BackColor.get().value(), 657930);
    EXPECT_EQ(w.model.T_CODE.Text.substr(0, 5), u"Mine1");
    EXPECT_NE(w.model.T_CODE.Text.find(u"\rFCol1=RGB("), std::u16string::npos);
}

// The fake counts real starts, so a refused request shows as a count that stays at 1. Finishing
// once must then count as one pick, not two.
TEST(ScreenPick, APickAskedForWhileOneIsOpenIsRefused) {
    testing_support::HandledWindow w;
    w.form.pickFromScreen();
    w.form.pickFromScreen();
    EXPECT_EQ(w.fakes.screenPicker.starts, 1);
    w.fakes.screenPicker.finish(kA);
    EXPECT_EQ(w.model.PickCount, 1);
    EXPECT_EQ(w.model.Color1, kA);
    // Once the pick has ended, the next one starts.
    w.form.pickFromScreen();
    EXPECT_EQ(w.fakes.screenPicker.starts, 2);
    w.fakes.screenPicker.finish(std::nullopt);
    w.form.pickFromScreen();
    EXPECT_EQ(w.fakes.screenPicker.starts, 3);
}

}  // namespace
}  // namespace window
