#pragma once

// The event handlers of the window Form4, one class whose members are
// defined by kind of event:
//   handlers/sliders_and_focus.cpp  the constructor, the colour and depth
//                                   sliders, the boxes' GotFocus and
//                                   SelectAll, and the lookup of a cell
//   handlers/picking.cpp            the presses and double-clicks on colour
//                                   cells, the pick from the screen
//                                   (pickFromScreen), and PickColor
//   handlers/commands.cpp           Command1..Command4, CODE16TO10, the
//                                   KeyPress of Text1 and the press on the
//                                   window's free area
//   handlers/pasting.cpp            pasted and dropped text (paste,
//                                   pasteText), and the lookup of a box
//   handlers/input_colours.h/.cpp   ReadInputColors, which Command3 uses
// Beside the class, handlers/exporting.h/.cpp export the palette the window
// shows (PaletteExport), which reads the model and changes nothing in it.

#include <cstddef>
#include <optional>
#include <string_view>

#include "handlers/platform.h"
#include "model/window_model.h"

namespace window {

// The three label arrays whose members are colour cells.
enum class CellArray { Label1, Label2, Label3 };

// A member of one of the three arrays of colour cells.
struct CellRef {
    CellArray array;
    int index;

    friend bool operator==(const CellRef&, const CellRef&) = default;
};

// What the inspector shows and where it came from: the colour, the cell that
// was pressed (none for a colour taken from the screen) and, for a ramp cell
// (Label1 or Label3), the colour of the other cell of its column as it was at
// the press: the colour that the design draws on it as its text. A pick
// repaints the cells right after the press, so the pair is kept here rather
// than read again from the cells.
struct Inspection {
    Colour colour;
    std::optional<CellRef> cell;
    std::optional<Colour> contrastCell;

    friend bool operator==(const Inspection&, const Inspection&) = default;
};

// The key code that a KeyPress event carries for Enter, whichever Enter key
// was pressed: the character code of a carriage return.
inline constexpr Integer kEnterKey = 13;

// The text boxes that react to receiving the focus.
enum class FocusBox { Text1_0, Text1_1, T_CODE, Text4, Text5, Text6 };

// Every text box of the window, for what any of them can receive: pasted and
// dropped text. T_CODE and Text4 are the multi-line ones.
enum class EditBox { Text1_0, Text1_1, Text2, Text3, T_CODE, Text4, Text5, Text6 };

// The most a box holds after a paste, in UTF-16 code units. A paste that
// would take a box beyond its limit inserts nothing at all: the boxes hold
// colours, code prefixes and code, so a longer paste is a stray document, and
// cutting it would leave a box that looks like a colour and reads as another
// one (cut "#FF8000" to "#FF80"). A single-line box also takes no typing
// beyond its limit.
//
// Each single-line box holds one colour in one of the four notations or a
// code prefix, none of which needs a tenth of its limit.
inline constexpr std::size_t kLineBoxLimit = 1024;
// The multi-line boxes wrap their lines, and Qt's wrapping takes time growing
// with the square of a run without a break opportunity: one unbroken
// mebibyte kept the window frozen for minutes, 16 Ki units take a fraction of
// a second. The longest code the generators write, with both prefixes at the
// single-line limit, is about 10,500 units.
inline constexpr std::size_t kAreaBoxLimit = 16 * 1024;

// The event handlers of the window Form4. Each runs one user event against
// the window state model through the generators; the view decides which
// event happened and refreshes the widgets afterwards.
class Form4Handlers {
  public:
    // Installs the Change handling of the sliders on the model.
    Form4Handlers(WindowModel& model, Platform platform);

    Form4Handlers(const Form4Handlers&) = delete;
    Form4Handlers& operator=(const Form4Handlers&) = delete;

    // Colour sliders: Change and Scroll both regenerate the palette from the
    // three slider positions with the prefixes of Text2 and Text3.
    void scColorChange(int index);
    void scColorScroll(int index);
    // Depth slider: ShadeDepth and Label5 follow it; nothing is regenerated.
    void H1Change();
    void H1Scroll();

    // A text box received the focus: its whole text is selected; the code box
    // and the inspector boxes also put it on the clipboard.
    void gotFocus(FocusBox box);
    void SelectAll(TextBox& Tet, bool B_COPY);

    // Text pasted into a box, or dropped on it at its cursor: it replaces the
    // box's selection and the cursor follows it, as the box would do itself.
    // A single-line box takes the text with its line-break codes as they are,
    // a multi-line box stores each line break of it as 13 10. A text that
    // would take the box beyond its limit (kLineBoxLimit, kAreaBoxLimit), an
    // empty text, or none on offer, changes nothing.
    void paste(EditBox box, ClipboardMode from);
    void pasteText(EditBox box, std::u16string_view text);

    // Colour cells (any member of Label1, Label2 or Label3). A press with any
    // button shows the cell in the inspector; a double-click arrives as a
    // press followed by the double-click, which picks the cell's colour.
    void cellMouseDown(CellArray array, int index);
    void cellDblClick(CellArray array, int index);

    // Picks a colour from anywhere on the screen. The colour the user takes
    // does exactly what a press and then a double-click of a cell holding it
    // do; a cancelled or failed pick changes nothing, and a pick asked for
    // while one is open is refused.
    void pickFromScreen();

    // What the inspector shows, once a cell was pressed or a colour taken
    // from the screen; nothing before.
    const std::optional<Inspection>& inspection() const { return inspection_; }

    // Command buttons.
    void command1Click();  // the custom theme from Color1 and Color2
    void command2Click();  // the next built-in theme
    void command3Click();  // generate from the typed colours
    void command4Click();  // the digit-wise hex conversion demonstration

    // Shows the digit-wise sum of J (see colour::code16To10Sum) in a message
    // box and sets the window caption to "48", whatever J was. A sum beyond
    // 16 bits is an Overflow failure, raised before anything is shown.
    void CODE16TO10(std::u16string_view J);

    // A key typed into Text1(index); Enter generates when both boxes hold
    // text. The key code is left as it is, so the box still gets the key.
    void text1KeyPress(int index, Integer& keyCode);

    // A press of any button on the window's free area.
    void formMouseDown();

  private:
    void applySliderColour();
    Label& cell(CellArray array, int index);
    TextBox& box(EditBox box);
    // Shows a colour in the inspector.
    void inspect(const Inspection& shown);
    // Takes a colour as colour 1 or colour 2 in turn and regenerates the
    // palette from it. A cell's colour is read before the call, since the
    // regeneration repaints the cell.
    void PickColor(colour::Colour picked);

    WindowModel& model_;
    Platform platform_;
    bool screenPickOpen_ = false;
    std::optional<Inspection> inspection_;
};

}  // namespace window
