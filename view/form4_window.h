#pragma once

#include <QWidget>
#include <array>
#include <string>

#include "handlers/exporting.h"
#include "handlers/form4_handlers.h"
#include "model/window_model.h"
#include "platform/export_dialog.h"
#include "platform/qt_platform.h"
#include "view/faces.h"

class QPushButton;
class QRadioButton;

namespace window {

class AreaBox;
class CopyAsMenu;
class DetailsWindow;
struct DetailsState;
class LabelWidget;
class LineBox;
class ScrollBarWidget;

// The window Form4 on the screen. It owns the window state model and the
// handlers, lays out every control as designed, turns each user action into
// a write of the model and one handler call, and afterwards shows what the
// model then holds. It keeps no state of its own beyond what it last showed.
//
// Every control carries its designed name as its object name, members of an
// array with their index: "Label1(14)", "Text1(0)", "scColor(2)", "T_CODE".
class Form4Window : public QWidget {
    Q_OBJECT

  public:
    explicit Form4Window(QWidget* parent = nullptr);
    ~Form4Window() override;

    WindowModel& model() { return model_; }
    const colour::SystemColours& systemColours() const { return systemColours_; }

    // Brings every control in line with the model, touching only the ones
    // whose state changed since the last call.
    void refresh();

    // Starts a pick of a colour from anywhere on the screen, as Ctrl+Shift+C
    // does.
    void pickFromScreen();
    // The same, once the window that is opening has been drawn whole and
    // that frame has gone to the screen, so that the screen the pick takes
    // holds all of the window (the command line's --pick).
    void pickFromScreenOnceDrawn();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

  private:
    // The platform services on Qt, as the handlers and the export use them.
    Platform platform();

    // Runs the one handler of one user event, then shows what it changed.
    // The window refreshes at two other points: before a message box opens
    // (messageBox_'s beforeShow), so that the window behind the box shows
    // what the handler has changed so far, and when a pick from the screen
    // has changed the model (screenPicker_'s afterPick), which comes from
    // the event loop after the dispatch that started the pick.
    template <typename Handler>
    void dispatch(Handler&& handler);

    void createLabels(const QString& latinFamily, const QString& songFamily);
    void createControls();
    // The window's own actions with their shortcuts, which also lead the
    // code box's context menu.
    void createShortcuts();
    // The details window with its shortcut, and both it and "复制为" at the
    // top of the inspector boxes' menus.
    void createInspectorMenus(const Families& families);
    // Makes the details window, hidden, unless it is made already.
    void makeDetails();
    // Opens the details window, as Ctrl+I does.
    void showDetails();
    DetailsState detailsState() const;
    void nameForScreenReaders();
    template <std::size_t N>
    void connectCells(const std::array<LabelWidget*, N>& cells, CellArray array);
    // Every user event to its handler, by what it comes from: the cells,
    // the scroll bars, the text boxes (focus, pastes, keys), the command
    // buttons and the option buttons.
    void connectEvents();
    void connectBars();
    void connectBoxes();
    void connectCommands();
    void connectOptions();
    void setFocusOrder();

    WindowModel model_;
    QtSystemColours systemColours_;
    QtClipboard clipboard_;
    QtMessageBox messageBox_;
    QtScreenPicker screenPicker_;
    Form4Handlers form_;
    QtExportDialog exportDialog_;
    PaletteExport paletteExport_;

    std::array<LabelWidget*, kRampCells> label1_{};
    std::array<LabelWidget*, kRampCells> label3_{};
    std::array<LabelWidget*, kSwatchCells> label2_{};
    std::array<LabelWidget*, 6> lbRGB_{};
    LabelWidget* label4_ = nullptr;
    LabelWidget* label5_ = nullptr;

    std::array<ScrollBarWidget*, 3> scColor_{};
    ScrollBarWidget* h1_ = nullptr;

    std::array<LineBox*, 2> text1_{};
    LineBox* text2_ = nullptr;
    LineBox* text3_ = nullptr;
    AreaBox* text4_ = nullptr;
    LineBox* text5_ = nullptr;
    LineBox* text6_ = nullptr;
    AreaBox* tCode_ = nullptr;

    std::array<QRadioButton*, colour::kNotationCount> option1_{};
    std::array<QPushButton*, 4> command_{};  // Command1..Command4

    DetailsWindow* details_ = nullptr;  // made once the window has shown, or when first opened
    Families detailsFamilies_;
    CopyAsMenu* copyAs_ = nullptr;

    std::u16string shownCaption_;
    colour::Colour shownBackColor_;
    bool iconShown_ = false;
};

// The object name of member `index` of a control array: "Label1(14)".
QString memberName(const char* array, std::size_t index);

// The object names of the window's own actions, the shortcuts that the code
// box's menu leads with, by which tests and the soak find them.
inline constexpr QLatin1String kPickActionName{"pickFromScreen"};
inline constexpr QLatin1String kExportActionName{"exportPalette"};
inline constexpr QLatin1String kDetailsActionName{"showDetails"};

}  // namespace window
