#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "colour/checked.h"
#include "colour/colour.h"
#include "colour/forms.h"

namespace window {

using colour::Colour;
using colour::Integer;
using colour::Long;

// A colour property of a control. It accepts only what a control can show
// (a plain colour or a system colour) and refuses anything else with an
// InvalidPropertyValue failure, keeping its value.
class ColourProperty {
  public:
    explicit constexpr ColourProperty(Colour initial) : value_(initial) {}

    constexpr Colour get() const { return value_; }
    void set(Colour colour);

    friend bool operator==(const ColourProperty&, const ColourProperty&) = default;

  private:
    Colour value_;
};

// The position of a scroll bar, 0..255. A write by the logic that moves the
// bar raises the bar's Change handling at once, inside the write; a write of
// the position it already has raises nothing. A value outside 0..255 is
// refused with InvalidPropertyValue.
class ScrollValue {
  public:
    Integer get() const { return value_; }
    void set(int value);
    // The user moved the bar: the position changes without raising anything,
    // since the view raises the matching Change or Scroll event itself.
    void setByUser(int value);

    // Installed by whoever handles the bar's Change event.
    void onChange(std::function<void()> handler) { onChange_ = std::move(handler); }

    // Two bars are in the same state when they stand at the same position.
    friend bool operator==(const ScrollValue& a, const ScrollValue& b) {
        return a.value_ == b.value_;
    }

  private:
    static void refuseOutOfRange(int value);

    Integer value_ = 0;
    std::function<void()> onChange_;
};

struct Label {
    ColourProperty BackColor{colour::kWhite};
    ColourProperty ForeColor{colour::kWindowText};
    std::u16string Caption;
    std::u16string ToolTipText;

    friend bool operator==(const Label&, const Label&) = default;
};

// A part of a box's text: the units from `start` up to `end`.
struct TextSpan {
    std::size_t start = 0;
    std::size_t end = 0;

    friend bool operator==(const TextSpan&, const TextSpan&) = default;
};

struct TextBox {
    std::u16string Text;
    Long SelStart = 0;
    Long SelLength = 0;

    // The selection limited to the text, as the box shows it: a start beyond
    // the text stands at its end, and a negative length selects nothing.
    TextSpan selection() const;

    friend bool operator==(const TextBox&, const TextBox&) = default;
};

struct ScrollBar {
    ScrollValue Value;

    friend bool operator==(const ScrollBar&, const ScrollBar&) = default;
};

struct OptionButton {
    bool Value = false;

    friend bool operator==(const OptionButton&, const OptionButton&) = default;
};

// The window's designed background, a light grey. The option buttons keep it
// when a press on the window turns the window to the button face.
inline constexpr Colour kDesignedFormColour{0xE0E0E0};

struct Form {
    std::u16string Caption = u"Form1";
    ColourProperty BackColor{kDesignedFormColour};

    friend bool operator==(const Form&, const Form&) = default;
};

inline constexpr int kRampCells = 60;     // Label1 and Label3
inline constexpr int kSwatchCells = 21;   // Label2: two previews, then swatches 2..20
inline constexpr int kThemeEntries = 17;  // ThemeColors

// The designed prefixes of the two groups of code lines: Text2 and Text3
// start with them, and the press on the window (both) and a pick (the
// second) write them again whatever the boxes hold.
inline constexpr std::u16string_view kDefaultFirstPrefix = u"HCol";
inline constexpr std::u16string_view kDefaultSecondPrefix = u"FCol";

// What a shade pass painted: the swatches, both previews, the readout and
// all sixty cells of each ramp row were generated from `base`, swatch 20 with
// `depth`.
struct ShadesPainted {
    Colour base;
    Integer depth = 0;

    friend bool operator==(const ShadesPainted&, const ShadesPainted&) = default;
};

// What a theme pass painted over the first cells of the upper ramp: the
// theme's number and the two colours it was asked for, and how many of the
// cells Label1(0..16) it painted before it stopped; all of them, unless a
// cell refused its entry.
struct ThemePainted {
    Integer theme = 0;
    Colour colour1;
    Colour colour2;
    int cells = 0;

    friend bool operator==(const ThemePainted&, const ThemePainted&) = default;
};

// What the cells show, as the generators record it beside the properties
// they set: the last shade pass, and the theme pass since, if one painted
// over its first cells. State of the program, not of a control: no control
// shows it and no event follows from it. The export names the palette and
// its file from it. Before the first pass it holds what the designed window
// shows, a white first preview at depth 0.
struct Painted {
    ShadesPainted shades{colour::kWhite, 0};
    std::optional<ThemePainted> theme;

    friend bool operator==(const Painted&, const Painted&) = default;
};

// The state of the window Form4: every control property that the logic reads
// or writes, with its designed initial value, the six window-level
// variables, and the record of what the generators painted. It knows nothing of widgets; the view
// renders it and turns user input into writes and events.
struct WindowModel {
    WindowModel();

    // The model hands out references to its own members and scroll bars call
    // back into whoever installed their handlers, so it is never copied.
    WindowModel(const WindowModel&) = delete;
    WindowModel& operator=(const WindowModel&) = delete;

    Form Form4;

    std::array<Label, kRampCells> Label1;    // upper ramp cells
    std::array<Label, kRampCells> Label3;    // contrast cells, one under each Label1
    std::array<Label, kSwatchCells> Label2;  // previews 0 and 1, swatches 2..20
    Label Label4;                            // inspector swatch
    Label Label5;                            // shade-depth readout
    std::array<Label, 6> lbRGB;              // channel chips 0..2, readouts 3..5

    std::array<ScrollBar, 3> scColor;  // red, green, blue
    ScrollBar H1;                      // shade depth

    std::array<TextBox, 2> Text1;  // typed colour 1 and colour 2
    TextBox Text2;                 // first code prefix
    TextBox Text3;                 // second code prefix
    TextBox Text4;                 // inspector: decimal form
    TextBox Text5;                 // inspector: call form
    TextBox Text6;                 // inspector: HTML form
    TextBox T_CODE;                // generated code

    std::array<OptionButton, colour::kNotationCount> Option1;  // notation: LONG, HTML, RGB, VB

    std::array<Colour, kThemeEntries> ThemeColors{};
    Colour Color1;
    Colour Color2;
    Integer ThemeCounter = 0;
    Integer PickCount = 0;
    Integer ShadeDepth = 0;

    // Written by BuildPalette and EmitTheme, read by the export.
    Painted painted;

    // Compares the whole state; installed handlers play no part.
    friend bool operator==(const WindowModel&, const WindowModel&) = default;
};

// The notation of the first set Option1 member, "LONG" when none is set: the
// one the window and the command line read and write typed colours in.
const colour::ColourForm& selectedNotation(const WindowModel& model);

}  // namespace window
