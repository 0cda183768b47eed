#pragma once

#include <optional>
#include <string>

#include "colour/vision.h"
#include "model/window_model.h"
#include "view/faces.h"
#include "view/own_window.h"
#include "view/palette_picture.h"

class QComboBox;
class QLabel;
class QListWidget;
class QSlider;

namespace window {

// The window "色觉模拟", beside the designed window: the palette the main
// window shows (its swatches, ramp cells with their captions, previews, and
// a theme's colours while one is shown) drawn as it is and, beside it, as
// someone with the chosen colour-vision deficiency at the chosen severity
// sees it, both from the window state model; and the ramp's pairs, each cell
// with its contrast cell, that pass a contrast level in normal vision but
// fail it as seen. It reads the model it was given and keeps nothing else
// but the choice of simulation.
class VisionWindow : public OwnWindow {
    Q_OBJECT

  public:
    // The severity control's steps: hundredths, 0 (normal vision) to 100
    // (the lack of the cone), as the severities of the model run from 0 to 1.
    static constexpr int kSeveritySteps = 100;

    VisionWindow(const WindowModel& model, const colour::SystemColours& system,
                 const Families& families, QWidget* parent);

    // Shows what the model holds now, at once while the window is open,
    // else when it opens; a palette equal to the one shown touches nothing.
    void follow();
    // Opens the window, or brings it to the front, with the focus in it.
    void open();

    // The deficiency and severity chosen.
    colour::Simulation simulation() const;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    struct Shown {
        ShownCells cells;
        std::string title;
        colour::Deficiency deficiency;
        int severity;

        friend bool operator==(const Shown&, const Shown&) = default;
    };

    void createChoice();
    void render();
    void showLostPairs(const ShownCells& cells, const colour::Simulation& simulation);

    const WindowModel& model_;
    const colour::SystemColours& system_;
    std::optional<Shown> shown_;

    QComboBox* deficiency_ = nullptr;
    QSlider* severity_ = nullptr;
    QLabel* severityValue_ = nullptr;
    QLabel* title_ = nullptr;
    QLabel* seenHeading_ = nullptr;
    PalettePicture* original_ = nullptr;
    PalettePicture* seen_ = nullptr;
    QLabel* lostHeading_ = nullptr;
    QListWidget* lost_ = nullptr;
};

}  // namespace window
