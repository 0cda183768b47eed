#include "palette/emitter.h"

#include "colour/text_forms.h"
#include "palette/themes.h"

namespace palette {
namespace {

using colour::Colour;

// The custom theme's number lies past the built-in ones, so that it selects
// the derived set: 10, after the nine built-in themes.
constexpr colour::Integer kCustomTheme = kBuiltInThemeCount + 1;

// How the caption of every cell that EmitTheme paints begins, followed by the
// entry's index: "颜色(0)".
constexpr std::u16string_view kThemeCellCaptionStart = u"颜色(";

// "颜色(i)", the literal form and the call form, joined by codes 10 then 13.
std::u16string cellCaption(int index, const std::u16string& literal, colour::Rgb channels) {
    std::u16string text(kThemeCellCaptionStart);
    colour::appendDecimal(text, index);
    text += u")\n\r";
    text += literal;
    text += u"\n\r";
    colour::appendCallForm(text, channels);
    return text;
}

// One live assignment in the literal form, then the same assignment in
// decimal and in call form behind comment marks; ended by code 13 alone.
void appendArrayLine(std::u16string& code, int index, Colour entry, const std::u16string& literal,
                     colour::Rgb channels) {
    const auto appendTarget = [&](std::u16string_view start) {
        code += start;
        colour::appendDecimal(code, index);
        code += u")=";
    };
    // Entry 0 of theme 1 is 248, 246, 242, so its decimal part is 248 + 246*256 + 242*65536 =
    // 15922936.
    appendTarget(u"qz颜色(");
    code += literal;
    appendTarget(u"'qz颜色(");
    colour::appendDecimal(code, entry.value());
    appendTarget(u"'qz颜色(");
    colour::appendCallForm(code, channels);
    code += u'\r';
}

}  // namespace

void EmitTheme(window::WindowModel& model, colour::Integer theme, Colour colour1, Colour colour2) {
    QZ选择风格(model, theme, colour1, colour2);
    model.T_CODE.Text.clear();
    // The cells count as painted one by one, so that a pass that a cell
    // stops is recorded with the cells before it.
    model.painted.theme = window::ThemePainted{theme, colour1, colour2, 0};
    for (int i = 0; i < window::kThemeEntries; ++i) {
        const Colour entry = model.ThemeColors[static_cast<std::size_t>(i)];
        const colour::Rgb channels = colour::LongToRgb(entry);
        const std::u16string literal = colour::literalForm(entry);
        window::Label& cell = model.Label1[static_cast<std::size_t>(i)];

        cell.Caption.clear();
        cell.BackColor.set(entry);
        cell.ForeColor.set(colour::InvertColor(channels.red, channels.green, channels.blue));
        cell.Caption = cellCaption(i, literal, channels);
        appendArrayLine(model.T_CODE.Text, i, entry, literal, channels);
        ++model.painted.theme->cells;
    }
}

void NextTheme(window::WindowModel& model) {
    if (model.ThemeCounter == kBuiltInThemeCount) {
        model.ThemeCounter = 0;
    }
    ++model.ThemeCounter;
    EmitTheme(model, model.ThemeCounter, colour::kBlack, colour::kBlack);
}

void CustomTheme(window::WindowModel& model) {
    EmitTheme(model, kCustomTheme, model.Color1, model.Color2);
}

}  // namespace palette
