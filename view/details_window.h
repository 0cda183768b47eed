#pragma once

#include <QWidget>
#include <array>
#include <optional>
#include <vector>

#include "handlers/form4_handlers.h"
#include "handlers/platform.h"
#include "view/faces.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace window {

class ColourPatch;

// What the details window shows: the inspector's colour with where it came
// from, and the two picked colours.
struct DetailsState {
    std::optional<Inspection> inspected;
    Colour colour1;
    Colour colour2;

    friend bool operator==(const DetailsState&, const DetailsState&) = default;
};

// The window "颜色详情", beside the designed window: the inspected colour in
// every form the program writes, each with a button that copies it, and how
// readable four pairs of colours are (the colour with its contrast cell,
// with white and with black, and colour 1 as text on colour 2): each pair's
// ratio, the levels it passes and fails, its APCA Lc and a sample line at
// normal and at large size. It is not modal and keeps no state beyond what
// it was last given; Escape closes it.
class DetailsWindow : public QWidget {
    Q_OBJECT

  public:
    // The pairs, in the order the window shows them; the object name of each
    // pair's box is in kPairNames.
    enum class Pair { ContrastCell, White, Black, Colours };
    static constexpr std::size_t kPairs = 4;

    DetailsWindow(Clipboard& clipboard, const Families& families, QWidget* parent);

    // Shows `state` at once while the window is open, else when it opens;
    // a state equal to the one shown touches nothing.
    void follow(const DetailsState& state);
    // Opens the window, or brings it to the front, with the focus in it.
    void open();
    // Readies a hidden window for opening: fills it, lays it out and draws it
    // once off the screen, so that its faces, glyphs and layout are ready and
    // opening it has only to show it. It stays hidden.
    void prepare();

  protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    struct FormRow {
        QLabel* name;
        QLineEdit* text;
        QPushButton* copy;
    };
    struct PairView {
        QGroupBox* box;
        QVBoxLayout* block;  // the pair's rows, top down
        ColourPatch* sample;
        QLabel* colours;
        QLabel* ratio;
        QLabel* passed;
        QLabel* failed;
        QLabel* apca;
    };

    QGroupBox* createForms(QWidget* parent);
    PairView createPair(Pair pair, QWidget* parent);
    void render();
    void showPair(PairView& view, const QString& title, Colour text, Colour background);
    void copyForm(std::size_t row);

    Clipboard& clipboard_;
    DetailsState state_;
    bool shown_ = false;  // whether the widgets show state_

    ColourPatch* swatch_ = nullptr;
    QLabel* heading_ = nullptr;
    QGroupBox* formsBox_ = nullptr;
    std::vector<FormRow> forms_;
    std::array<PairView, kPairs> pairs_{};
    QLabel* status_ = nullptr;
};

inline constexpr std::array<const char*, DetailsWindow::kPairs> kPairNames = {
    "pairContrastCell", "pairWhite", "pairBlack", "pairColours"};

}  // namespace window
