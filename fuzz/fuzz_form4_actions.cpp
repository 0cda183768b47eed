// A sequence of user actions on the window, decoded from the fuzzer's bytes
// and run through the handlers of Form4 as the view delivers them: slider
// moves and drags, the depth slider, presses and double-clicks on any cell,
// the four commands, a notation choice, typed text with Enter, edited
// prefixes, the window press, the focus on each text box, and pastes into
// every box of what another program offers on the clipboard or the selection
// (nothing, an empty text, a text, a long one). Message boxes are answered at
// once and the clipboard and the selection are fakes.
//
// After every action the window must be consistent: every colour property is
// a valid colour, every slider lies in 0..255, the counters rest in their
// ranges, no failure escapes a handler, and whatever the last shade pass and
// the last theme wrote is exactly what a fresh window shows after the same
// pass, so that no history of nested passes and re-entry leaves a trace, and
// the model's record of what the cells show names those two passes.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include "colour/colour.h"
#include "colour/failure.h"
#include "colour/forms.h"
#include "colour/text_forms.h"
#include "fuzz/fuzz_input.h"
#include "handlers/form4_handlers.h"
#include "palette/emitter.h"
#include "palette/shades.h"
#include "palette/themes.h"
#include "tests/support/handled_window.h"
#include "tests/support/hostile_texts.h"

namespace {

using colour::Colour;
using fuzzing::check;
using fuzzing::FuzzInput;
using window::CellArray;
using window::ClipboardMode;
using window::EditBox;
using window::FocusBox;
using window::Integer;
using window::Label;
using window::TextBox;
using window::WindowModel;

using Window = testing_support::HandledWindow;

// The arguments of a shade pass, which fix everything it writes.
struct ShadePass {
    Colour colour;
    std::u16string firstPrefix;
    std::u16string secondPrefix;
    Integer depth;
};

// The number under which the custom theme is emitted: the one after the last
// built-in theme.
constexpr Integer kCustomTheme = palette::kBuiltInThemeCount + 1;

// The arguments of a theme pass.
struct ThemePass {
    Integer theme;
    Colour colour1;
    Colour colour2;
};

bool isSlider(Integer value) {
    return value >= 0 && value <= 255;
}

using TypedColours = std::array<Colour, 2>;

// What generating leaves in Color1 and Color2: each box read by the reader of
// the first notation whose button is set ("LONG" when none is); a reading
// that fails, or that gives a value above white, leaves its colour as it was,
// and a negative colour becomes black.
TypedColours typedColours(const WindowModel& m) {
    std::size_t chosen = 0;
    for (std::size_t i = m.Option1.size(); i-- > 0;) {
        chosen = m.Option1[i].Value ? i : chosen;
    }
    const colour::ColourForm& notation = colour::notation(chosen);
    TypedColours colours{m.Color1, m.Color2};
    for (std::size_t i = 0; i < colours.size(); ++i) {
        colour::attempt([&] {
            const Colour typed = notation.read(m.Text1[i].Text);
            colours[i] = typed.value() <= Colour::kMaxPlain ? typed : colours[i];
        });
        colours[i] = colours[i].value() < 0 ? colour::kBlack : colours[i];
    }
    return colours;
}

// Compared as bytes: libFuzzer traces every comparison of characters, and a
// code box of 16 Ki pasted units is compared after every action.
bool sameText(const std::u16string& a, const std::u16string& b) {
    return a.size() == b.size() &&
           std::memcmp(a.data(), b.data(), a.size() * sizeof(char16_t)) == 0;
}

struct Range {
    std::size_t from;
    std::size_t to;
};

// A box's selection as the box shows it: within its text.
Range selectionOf(const TextBox& box) {
    const auto size = static_cast<std::int64_t>(box.Text.size());
    const std::int64_t from = std::clamp<std::int64_t>(box.SelStart, 0, size);
    const std::int64_t to = std::min(from + std::max<std::int64_t>(box.SelLength, 0), size);
    return {static_cast<std::size_t>(from), static_cast<std::size_t>(to)};
}

bool isBreakCode(char16_t c) {
    return c == u'\r' || c == u'\n';
}

// A multi-line box reads its codes from the start, two break codes in a row
// as one line break; a position between those two it puts before them.
std::size_t outsideBreaks(std::u16string_view text, std::size_t at) {
    for (std::size_t i = 0; i < at;) {
        const bool pair = i + 1 < text.size() && isBreakCode(text[i]) && isBreakCode(text[i + 1]);
        if (pair && i + 1 == at) {
            return i;
        }
        i += pair ? 2 : 1;
    }
    return at;
}

// Pasted text as a multi-line box stores it: each line break (13 10, a lone
// 13 or 10, a line or paragraph separator, a frame mark of its document) as
// 13 10, and a no-break space as a space.
std::u16string asStoredLines(std::u16string_view pasted) {
    static constexpr std::u16string_view kBreaks = u"\r\n\u2028\u2029\uFDD0\uFDD1";
    std::u16string stored;
    for (std::size_t i = 0; i < pasted.size(); ++i) {
        if (pasted.substr(i, 2) == u"\r\n") {
            ++i;
        }
        if (kBreaks.find(pasted[i]) != kBreaks.npos) {
            stored += u"\r\n";
        } else {
            stored += pasted[i] == u'\u00A0' ? u' ' : pasted[i];
        }
    }
    return stored;
}

// The most a box holds after a paste.
std::size_t limitOf(bool multiLine) {
    return multiLine ? window::kAreaBoxLimit : window::kLineBoxLimit;
}

// A box after a paste of what was offered. Nothing, or an empty text, leaves
// it as it was; a text replaces the selection and the cursor follows it,
// unless the box would then hold more than its limit, when it takes nothing.
// A single-line box takes the text as it stands; in a multi-line box neither
// end of the selection nor the cursor falls inside a line break.
TextBox afterPaste(const TextBox& box, bool multiLine,
                   const std::optional<std::u16string>& offered) {
    if (!offered || offered->empty()) {
        return box;
    }
    Range range = selectionOf(box);
    std::u16string inserted = *offered;
    if (multiLine) {
        range.from = outsideBreaks(box.Text, range.from);
        range.to = std::max(range.from, outsideBreaks(box.Text, range.to));
        inserted = asStoredLines(inserted);
    }
    if (box.Text.size() - (range.to - range.from) + inserted.size() > limitOf(multiLine)) {
        return box;
    }
    TextBox after;
    after.Text = box.Text.substr(0, range.from) + inserted + box.Text.substr(range.to);
    const std::size_t cursor = range.from + inserted.size();
    after.SelStart =
        static_cast<window::Long>(multiLine ? outsideBreaks(after.Text, cursor) : cursor);
    return after;
}

class Session {
  public:
    void run(FuzzInput& in) {
        while (!in.empty()) {
            step(in);
            checkWindow();
        }
    }

  private:
    WindowModel& model() { return window_.model; }
    window::Form4Handlers& form() { return window_.form; }

    // One user action. A failure that escapes a handler breaks the contract;
    // any other exception escapes and is reported by the fuzzer as a crash.
    void step(FuzzInput& in) {
        try {
            act(in);
        } catch (const colour::Failure&) {
            check(false, "no failure escapes a handler");
        }
    }

    // Pastes take the top sixteen byte values, which the seeds written before
    // them never use for an action, so that those seeds keep their meaning.
    void act(FuzzInput& in) {
        const std::uint8_t action = in.byte();
        if (action >= 0xF0) {
            return paste(in);
        }
        switch (action % 12) {
            case 0:
                return moveSlider(in);
            case 1:
                return dragSlider(in);
            case 2:
                return moveDepth(in);
            case 3:
                return press(in);
            case 4:
                return doubleClick(in);
            case 5:
                return themeCommand(in.below(2) == 0);
            case 6:
                return generate();
            case 7:
                return demonstrate();
            case 8:
                return chooseNotation(in.byte());
            case 9:
                return type(in);
            case 10:
                return windowPress();
            default:
                return focus(in);
        }
    }

    // The bytes are read one statement at a time: the order in which a call's
    // arguments are evaluated is unspecified.
    void moveSlider(FuzzInput& in) {
        const int index = in.below(3);
        const int position = in.byte();
        moveSlider(index, position, in.below(2) == 0);
    }

    void moveSlider(int index, int position, bool scrolling) {
        model().scColor[static_cast<std::size_t>(index)].Value.setByUser(position);
        if (scrolling) {
            form().scColorScroll(index);
        } else {
            form().scColorChange(index);
        }
        shadesFromSliders();
    }

    // A drag raises Scroll at each position of the thumb and Change at its end.
    void dragSlider(FuzzInput& in) {
        const int index = in.below(3);
        for (int steps = 1 + in.below(4); steps > 0; --steps) {
            const int position = in.byte();
            moveSlider(index, position, true);
            checkWindow();
        }
        form().scColorChange(index);
        shadesFromSliders();
    }

    void shadesFromSliders() {
        const auto& sliders = model().scColor;
        shades(
            Colour::fromRgb(sliders[0].Value.get(), sliders[1].Value.get(), sliders[2].Value.get()),
            model().Text2.Text, model().Text3.Text);
    }

    void moveDepth(FuzzInput& in) {
        const int position = in.byte();
        model().H1.Value.setByUser(position);
        if (in.below(2) == 0) {
            form().H1Scroll();
        } else {
            form().H1Change();
        }
        check(model().ShadeDepth == position, "the depth follows its slider");
        check(model().Label5.Caption == colour::decimalForm(position),
              "the depth readout shows the slider");
    }

    struct CellChoice {
        CellArray array;
        int index;
    };

    static CellChoice chooseCell(FuzzInput& in) {
        switch (in.below(3)) {
            case 0:
                return {CellArray::Label1, in.below(window::kRampCells)};
            case 1:
                return {CellArray::Label3, in.below(window::kRampCells)};
            default:
                return {CellArray::Label2, in.below(window::kSwatchCells)};
        }
    }

    const Label& cellOf(CellChoice cell) {
        const auto index = static_cast<std::size_t>(cell.index);
        switch (cell.array) {
            case CellArray::Label1:
                return model().Label1[index];
            case CellArray::Label3:
                return model().Label3[index];
            case CellArray::Label2:
                break;
        }
        return model().Label2[index];
    }

    void press(FuzzInput& in) { inspect(chooseCell(in)); }

    void inspect(CellChoice cell) {
        const Colour colour = cellOf(cell).BackColor.get();
        form().cellMouseDown(cell.array, cell.index);
        check(model().Label4.BackColor.get() == colour, "the inspector shows the pressed cell");
        check(model().Text4.Text == colour::decimalForm(colour.value()) &&
                  model().Text5.Text == colour::callForm(colour) &&
                  model().Text6.Text == colour::htmlForm(colour),
              "the inspector boxes show the pressed cell's forms");
    }

    // The toolkit delivers the first press, then the double-click.
    void doubleClick(FuzzInput& in) {
        const CellChoice cell = chooseCell(in);
        inspect(cell);
        const Colour picked = cellOf(cell).BackColor.get();
        const bool first = model().PickCount == 0;
        form().cellDblClick(cell.array, cell.index);

        check((first ? model().Color1 : model().Color2) == picked, "a pick fills its colour");
        check(model().Text1[first ? 0 : 1].Text == colour::callForm(picked),
              "a pick writes its input box");
        check(model().PickCount == (first ? 1 : 0), "picks alternate");
        shades(picked, model().Text2.Text, u"FCol");
    }

    void themeCommand(bool next) {
        if (next) {
            form().command2Click();
            themed({model().ThemeCounter, colour::kBlack, colour::kBlack});
        } else {
            form().command1Click();
            themed({kCustomTheme, model().Color1, model().Color2});
        }
    }

    void generate() {
        const Label previews[] = {model().Label2[0], model().Label2[1]};
        const TypedColours typed = typedColours(model());
        form().command3Click();
        generated(previews, typed);
    }

    // Both typed colours are what their notation reads from the boxes; a
    // preview takes its colour when the colour is valid and keeps its own
    // otherwise, and the custom theme is built from the two.
    void generated(const Label (&before)[2], const TypedColours& typed) {
        const TypedColours colours{model().Color1, model().Color2};
        check(colours == typed, "generating stores what the chosen notation reads from the boxes");
        for (std::size_t i = 0; i < 2; ++i) {
            const Label& preview = model().Label2[i];
            check(preview.BackColor.get() ==
                      (colours[i].isValid() ? colours[i] : before[i].BackColor.get()),
                  "a preview shows its typed colour when it is valid");
            check(preview.ForeColor == before[i].ForeColor && preview.Caption == before[i].Caption,
                  "generating changes only the previews' backgrounds");
        }
        previewsRepainted_ = true;
        themed({kCustomTheme, colours[0], colours[1]});
    }

    void demonstrate() {
        const std::size_t shown = window_.fakes.messageBox.shown.size();
        form().command4Click();
        const auto& messages = window_.fakes.messageBox.shown;
        check(messages.size() == shown + 2 && messages[shown] == u"48" &&
                  messages[shown + 1] == u"48",
              "the demonstration shows 48 twice");
        check(model().Form4.Caption == u"48", "the demonstration sets the caption");
    }

    // Mostly one button of the group, as a click leaves it; now and then any
    // pattern, none set included, for the reading's own rule.
    void chooseNotation(std::uint8_t pick) {
        for (std::size_t i = 0; i < model().Option1.size(); ++i) {
            model().Option1[i].Value =
                pick < 0xF0 ? i == pick % model().Option1.size() : (pick >> i & 1) != 0;
        }
    }

    // Typing or pasting into a box: colour boxes replace or extend their
    // text, then a key arrives; the prefix boxes take effect at the next pass.
    void type(FuzzInput& in) {
        const int box = in.below(4);
        const bool replacing = in.below(2) == 0;
        const std::u16string text = in.text(static_cast<std::size_t>(in.below(24)));
        if (box >= 2) {
            std::u16string& prefix = box == 2 ? model().Text2.Text : model().Text3.Text;
            prefix = replacing ? text : prefix + text;
            return;
        }
        std::u16string& typed = model().Text1[static_cast<std::size_t>(box)].Text;
        typed = replacing ? text : typed + text;

        Integer key = in.below(4) == 0 ? static_cast<Integer>(in.byte()) : Integer{13};
        const Integer sent = key;
        const Label previews[] = {model().Label2[0], model().Label2[1]};
        const std::u16string code = model().T_CODE.Text;
        const Colour colours[] = {model().Color1, model().Color2};
        const TypedColours reading = typedColours(model());
        form().text1KeyPress(box, key);
        check(key == sent, "the key code reaches the box unchanged");
        if (sent == 13 && !model().Text1[0].Text.empty() && !model().Text1[1].Text.empty()) {
            generated(previews, reading);
        } else {
            check(model().T_CODE.Text == code && model().Color1 == colours[0] &&
                      model().Color2 == colours[1] && model().Label2[0] == previews[0] &&
                      model().Label2[1] == previews[1],
                  "another key, or Enter with an empty box, changes nothing");
        }
    }

    void windowPress() {
        const std::size_t shown = window_.fakes.messageBox.shown.size();
        form().formMouseDown();
        const Colour face = window_.fakes.systemColours.colour(colour::kButtonFace.systemIndex());
        check(model().Form4.BackColor.get() == face, "a window press sets the button face");
        const auto& messages = window_.fakes.messageBox.shown;
        check(messages.size() == shown + 1 && messages.back() == colour::decimalForm(face.value()),
              "a window press reports the button face");
        shades(face, u"HCol", u"FCol");
    }

    void focus(FuzzInput& in) {
        const auto box = static_cast<FocusBox>(in.below(6));
        const window::TextBox* boxes[] = {&model().Text1[0], &model().Text1[1], &model().T_CODE,
                                          &model().Text4,    &model().Text5,    &model().Text6};
        const window::TextBox& focused = *boxes[static_cast<std::size_t>(box)];
        const auto& clipboard = window_.fakes.clipboard;
        const std::optional<std::u16string> held = clipboard.text;
        form().gotFocus(box);
        check(focused.SelStart == 0 &&
                  focused.SelLength == static_cast<window::Long>(focused.Text.size()),
              "a focused box has its whole text selected");
        const bool copies = box != FocusBox::Text1_0 && box != FocusBox::Text1_1;
        if (copies && !focused.Text.empty()) {
            check(clipboard.text == focused.Text, "an output box puts its text on the clipboard");
        } else if (!copies) {
            check(clipboard.text == held, "an input box leaves the clipboard alone");
        }
    }

    // The boxes in the order of EditBox.
    std::array<TextBox*, 8> editBoxes() {
        WindowModel& m = model();
        return {&m.Text1[0], &m.Text1[1], &m.Text2, &m.Text3,
                &m.T_CODE,   &m.Text4,    &m.Text5, &m.Text6};
    }

    // A paste into any box, from the clipboard or the selection, after
    // another program has put there nothing, an empty text, a text or a long
    // one, or left what is there (the program's own copy, say). The user may
    // first select any part of the box's text.
    void paste(FuzzInput& in) {
        const auto box = static_cast<EditBox>(in.below(8));
        const bool fromSelection = in.below(2) == 0;
        TextBox& target = *editBoxes()[static_cast<std::size_t>(box)];
        const bool multiLine = box == EditBox::T_CODE || box == EditBox::Text4;
        if (in.below(2) == 0) {
            const std::uint32_t start = in.u32();
            const std::uint32_t length = in.u32();
            target.SelStart = static_cast<window::Long>(start % (target.Text.size() + 1));
            target.SelLength = static_cast<window::Long>(
                length % (target.Text.size() - static_cast<std::size_t>(target.SelStart) + 1));
        }
        auto& clipboard = window_.fakes.clipboard;
        std::optional<std::u16string>& offer = fromSelection ? clipboard.selection : clipboard.text;
        switch (in.below(5)) {
            case 0:
                offer.reset();
                break;
            case 1:
                offer = u"";
                break;
            case 2:
                offer = in.text(static_cast<std::size_t>(in.below(24)));
                break;
            case 3:
                offer = longText(in, target, multiLine);
                break;
            default:
                break;
        }

        const std::array<TextBox*, 8> boxes = editBoxes();
        std::array<TextBox, 8> before;
        std::transform(boxes.begin(), boxes.end(), before.begin(),
                       [](const TextBox* b) { return *b; });
        const auto offered = std::pair(clipboard.text, clipboard.selection);
        const int writes = clipboard.writes;
        form().paste(box, fromSelection ? ClipboardMode::Selection : ClipboardMode::Clipboard);

        const TextBox wanted = afterPaste(before[static_cast<std::size_t>(box)], multiLine, offer);
        for (std::size_t i = 0; i < before.size(); ++i) {
            check(*boxes[i] == (i == static_cast<std::size_t>(box) ? wanted : before[i]),
                  "a paste splices the offered text into its own box alone");
        }
        check(
            offered == std::pair(clipboard.text, clipboard.selection) && writes == clipboard.writes,
            "a paste leaves the clipboard and the selection as they were");
        if (box == EditBox::T_CODE) {
            pastedCode_ = model().T_CODE.Text;
        }
    }

    // The fuzzer's characters repeated to fill the box, its selection
    // replaced, to its limit exactly or to one unit more (exactly where they
    // hold no line break for a multi-line box to store as two codes), or to
    // 64 Ki code units. Nothing in a paste depends on the size beyond that,
    // and a larger text would only slow every run down.
    static std::u16string longText(FuzzInput& in, const TextBox& box, bool multiLine) {
        std::u16string unit = in.text(static_cast<std::size_t>(in.below(24)));
        unit = unit.empty() ? u"0" : unit;
        const Range selected = selectionOf(box);
        const std::size_t kept = box.Text.size() - (selected.to - selected.from);
        const std::size_t room = limitOf(multiLine) - std::min(kept, limitOf(multiLine));
        const std::size_t lengths[] = {room, room + 1, testing_support::kPasted};
        return testing_support::repeated(unit, lengths[in.below(3)]);
    }

    void shades(Colour colour, const std::u16string& first, const std::u16string& second) {
        shadesReference_ = std::make_unique<Window>();
        referenceShades(*shadesReference_, {colour, first, second, model().ShadeDepth});
        painted_ = {window::ShadesPainted{colour, model().ShadeDepth}, std::nullopt};
        themeReference_.reset();
        previewsRepainted_ = false;
        pastedCode_.reset();
    }

    void themed(const ThemePass& pass) {
        themeReference_ = std::make_unique<Window>();
        colour::attempt([&] {
            palette::EmitTheme(themeReference_->model, pass.theme, pass.colour1, pass.colour2);
        });
        // Painted up to the first entry that is no colour.
        const auto& entries = themeReference_->model.ThemeColors;
        const auto refused = std::find_if(entries.begin(), entries.end(),
                                          [](Colour entry) { return !entry.isValid(); });
        painted_.theme = window::ThemePainted{pass.theme, pass.colour1, pass.colour2,
                                              static_cast<int>(refused - entries.begin())};
        pastedCode_.reset();
    }

    void checkWindow() {
        WindowModel& m = model();
        checkColours(m);
        for (const auto& slider : m.scColor) {
            check(isSlider(slider.Value.get()), "a colour slider lies in 0..255");
        }
        check(isSlider(m.H1.Value.get()) && m.ShadeDepth == m.H1.Value.get(),
              "the depth slider lies in 0..255 and the depth follows it");
        check(m.PickCount == 0 || m.PickCount == 1, "PickCount rests at 0 or 1");
        check(m.ThemeCounter >= 0 && m.ThemeCounter <= palette::kBuiltInThemeCount,
              "ThemeCounter lies between 0 and the last built-in theme");

        if (pastedCode_) {
            check(sameText(m.T_CODE.Text, *pastedCode_),
                  "the code box keeps a paste until the next pass");
        } else if (!shadesReference_ && !themeReference_) {
            check(m.T_CODE.Text == u"颜色处理结果", "the code box keeps its text until a pass");
        }
        check(m.painted == painted_,
              "the record of what the cells show names the last shade pass and the theme "
              "pass since");
        if (shadesReference_) {
            checkShades(shadesReference_->model);
        }
        if (themeReference_) {
            checkTheme(themeReference_->model);
        }
    }

    static void checkColours(const WindowModel& m) {
        const auto valid = [](const Label& label) {
            return label.BackColor.get().isValid() && label.ForeColor.get().isValid();
        };
        for (const auto* cells : {&m.Label1, &m.Label3}) {
            for (const Label& cell : *cells) {
                check(valid(cell), "every cell holds valid colours");
            }
        }
        for (const Label& label : m.Label2) {
            check(valid(label), "every swatch and preview holds valid colours");
        }
        for (const Label& label : m.lbRGB) {
            check(valid(label), "every channel chip holds valid colours");
        }
        check(valid(m.Label4) && valid(m.Label5) && m.Form4.BackColor.get().isValid(),
              "the inspector, the depth readout and the window hold valid colours");
    }

    // A fresh window after the same pass, its sliders already at the colour,
    // so that it runs no nested pass.
    static void referenceShades(Window& fresh, const ShadePass& pass) {
        WindowModel& m = fresh.model;
        const colour::Rgb channels = colour::LongToRgb(pass.colour);
        m.scColor[0].Value.setByUser(channels.red);
        m.scColor[1].Value.setByUser(channels.green);
        m.scColor[2].Value.setByUser(channels.blue);
        m.ShadeDepth = pass.depth;
        palette::BuildPalette(m, fresh.fakes.systemColours, pass.colour, pass.firstPrefix,
                              pass.secondPrefix);
    }

    void checkShades(const WindowModel& want) {
        const WindowModel& m = model();

        const colour::Rgb channels = colour::LongToRgb(m.Label2[0].BackColor.get());
        if (!previewsRepainted_) {
            check(m.scColor[0].Value.get() == channels.red &&
                      m.scColor[1].Value.get() == channels.green &&
                      m.scColor[2].Value.get() == channels.blue,
                  "after a shade pass the sliders stand at the channels of Label2(0)");
        }
        check(m.scColor == want.scColor, "the sliders stand where the pass put them");
        check(m.lbRGB == want.lbRGB, "the readout shows the pass's colour");
        for (std::size_t k = 0; k < m.Label2.size(); ++k) {
            const Label& shown = m.Label2[k];
            const Label& wanted = want.Label2[k];
            check(shown.Caption == wanted.Caption && shown.ForeColor == wanted.ForeColor &&
                      (shown.BackColor == wanted.BackColor || (k < 2 && previewsRepainted_)),
                  "the swatches and previews show the pass's colours");
        }
        check(m.Label3 == want.Label3, "the contrast cells show the pass's ramp");
        const std::size_t firstUntouched = themeReference_ ? window::kThemeEntries : 0;
        for (std::size_t i = firstUntouched; i < m.Label1.size(); ++i) {
            check(m.Label1[i] == want.Label1[i], "the ramp cells show the pass's ramp");
        }
        if (!themeReference_ && !pastedCode_) {
            check(m.T_CODE.Text == want.T_CODE.Text, "the code box holds the pass's ten lines");
        }
    }

    // A theme pass writes T_CODE and Label1(0..16) from its entries alone. A
    // pass that stops at a refused entry leaves the lines before it, and the
    // cells before it painted.
    void checkTheme(const WindowModel& want) {
        const WindowModel& m = model();
        check(m.ThemeColors == want.ThemeColors, "the theme entries are the pass's");
        check(pastedCode_ || m.T_CODE.Text == want.T_CODE.Text,
              "the code box holds the theme's lines");
        for (std::size_t i = 0; i < window::kThemeEntries; ++i) {
            if (!m.ThemeColors[i].isValid()) {
                check(m.Label1[i].Caption.empty(), "a refused entry leaves its cell uncaptioned");
                break;
            }
            // The tool tips are the shade pass's, which a theme leaves alone.
            const Label& shown = m.Label1[i];
            const Label& wanted = want.Label1[i];
            check(shown.BackColor == wanted.BackColor && shown.ForeColor == wanted.ForeColor &&
                      shown.Caption == wanted.Caption,
                  "a theme cell shows its entry");
        }
    }

    Window window_;
    // Fresh windows after the last shade pass and after the last theme pass
    // that followed it.
    std::unique_ptr<Window> shadesReference_;
    std::unique_ptr<Window> themeReference_;
    bool previewsRepainted_ = false;
    // What the generators must have recorded: the last shade pass's colour
    // and depth, and the theme pass since with the cells it painted.
    window::Painted painted_;
    // What the code box holds after a paste into it, until the next pass.
    std::optional<std::u16string> pastedCode_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput in(data, size);
    Session session;
    session.run(in);
    return 0;
}
