#pragma once

#include "window/handlers/platform.h"
#include "window/model/window_model.h"

namespace window {

// The three label arrays whose members are colour cells.
enum class CellArray { Label1, Label2, Label3 };

// The text boxes that react to receiving the focus.
enum class FocusBox { Text1_0, Text1_1, T_CODE, Text4, Text5, Text6 };

// The event handlers of the window Form4. Each runs one user event against
// the window state model through the generators; the view decides which
// event happened and refreshes the widgets afterwards.
class Form4 {
  public:
    // Installs the Change handling of the sliders on the model.
    Form4(WindowModel& model, Platform platform);

    Form4(const Form4&) = delete;
    Form4& operator=(const Form4&) = delete;

    WindowModel& model() { return model_; }
    const WindowModel& model() const { return model_; }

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

  private:
    void applySliderColour();

    WindowModel& model_;
    Platform platform_;
};

}  // namespace window
