#include "colour/failure.h"
#include "colour/notation.h"
#include "colour/text_forms.h"
#include "handlers/form4_handlers.h"
#include "handlers/input_colours.h"
#include "palette/emitter.h"
#include "palette/shades.h"

// The command buttons, Enter in the input boxes and the press on the window.
namespace window {
namespace {

// What the conversion demonstration shows a second time and writes into the
// caption, whatever text it converted: the value of its own "&H30".
constexpr std::u16string_view kDemonstrationValue = u"48";

// A typed colour that came out negative (a failed reading) is shown as black.
void blackIfNegative(Colour& typed) {
    if (typed.value() < 0) {
        typed = colour::kBlack;
    }
}

}  // namespace

void Form4Handlers::command1Click() {
    // A cell that refuses an entry stops the theme there; the window carries
    // on with what was already painted.
    colour::attempt([this] { palette::CustomTheme(model_); });
}

void Form4Handlers::command2Click() {
    palette::NextTheme(model_);
}

// Each step is skipped when it fails, and nothing is reported: a preview that
// refuses its colour keeps the previous one, and a theme that stops part way
// ends the action there.
void Form4Handlers::command3Click() {
    ReadInputColors(model_, model_.Text1[0], model_.Text1[1]);
    blackIfNegative(model_.Color1);
    blackIfNegative(model_.Color2);
    colour::attempt([this] { model_.Label2[0].BackColor.set(model_.Color1); });
    colour::attempt([this] { model_.Label2[1].BackColor.set(model_.Color2); });
    colour::attempt([this] { palette::CustomTheme(model_); });
}

void Form4Handlers::command4Click() {
    CODE16TO10(u"&H30");
    platform_.messageBox.show(std::u16string(kDemonstrationValue));
}

void Form4Handlers::CODE16TO10(std::u16string_view J) {
    platform_.messageBox.show(colour::decimalForm(colour::code16To10Sum(J)));
    model_.Form4.Caption = kDemonstrationValue;
}

// A box of blanks counts as holding text; only an empty box holds Enter back.
// Which box got the key makes no difference.
void Form4Handlers::text1KeyPress(int /*index*/, Integer& keyCode) {
    if (keyCode != kEnterKey || model_.Text1[0].Text.empty() || model_.Text1[1].Text.empty()) {
        return;
    }
    command3Click();
}

// The window is reset to the button face, which is reported, and the shades
// are rebuilt from it with the default prefixes, whatever Text2 and Text3
// hold.
void Form4Handlers::formMouseDown() {
    const colour::SystemColours& system = platform_.systemColours;
    const Colour buttonFace = colour::Get颜色的值(colour::kButtonFace, system);
    model_.Form4.BackColor.set(buttonFace);
    platform_.messageBox.show(colour::decimalForm(buttonFace.value()));
    palette::BuildPalette(model_, system, buttonFace, std::u16string(kDefaultFirstPrefix),
                          std::u16string(kDefaultSecondPrefix));
}

}  // namespace window
