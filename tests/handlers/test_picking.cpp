#include <gtest/gtest.h>

#include "colour/colour.h"
#include "colour/text_forms.h"
#include "handlers/form4_handlers.h"
#include "palette/emitter.h"
#include "tests/support/handled_window.h"

namespace window {
namespace {

using colour::Colour;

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
    palette::NextTheme(model);
    const Colour themed = model.Label1[0].BackColor.get();
    form.cellMouseDown(CellArray::Label1, 0);
    form.cellDblClick(CellArray::Label1, 0);
    EXPECT_EQ(model.Color1, themed);
    EXPECT_EQ(model.Label4.BackColor.get(), themed);
    EXPECT_NE(model.Label1[0].BackColor.get(), themed);  // now the ramp's first shade
}

}  // namespace
}  // namespace window
