#include <string>
#include <string_view>

#include "colour/text_forms.h"
#include "export/palette_export.h"
#include "palette/emitter.h"
#include "palette/shades.h"
#include "palette/themes.h"

namespace exporting {
namespace {

using colour::Colour;

// The roles, as the groups of every format name them.
constexpr std::string_view kRoleSwatch = "swatch";
constexpr std::string_view kRoleRamp = "ramp";
constexpr std::string_view kRoleContrast = "contrast";
constexpr std::string_view kRolePreview = "preview";
constexpr std::string_view kRoleTheme = "theme";

// A ramp cell by its offset from the base colour, the sign spelt as a letter
// so that the name is a valid CSS identifier and token name: "p242", "m8".
std::string offsetName(int cell) {
    const int offset = palette::rampOffset(cell);
    // Written front to back: prepending the letter to the digits' string
    // would move them, a copy that GCC 12 at -O3 cannot prove free of
    // overlap (-Wrestrict).
    std::string name(1, offset > 0 ? 'p' : 'm');
    name += std::to_string(offset > 0 ? offset : -offset);
    return name;
}

std::string ascii(std::u16string_view text) {
    // The window's own text forms of a colour are digits, letters and '#'.
    return std::string(text.begin(), text.end());
}

// The theme emitter and the shade pass caption the cells they paint
// differently, so the caption tells which of the two painted a cell last. A
// theme pass that a cell refused stops there with that cell's caption
// emptied: only the cells before the first one without the emitter's caption
// show the current theme.
int themeCellsShown(const window::WindowModel& model) {
    int shown = 0;
    while (shown < window::kThemeEntries &&
           model.Label1[static_cast<std::size_t>(shown)].Caption.starts_with(
               palette::kThemeCellCaptionStart)) {
        ++shown;
    }
    return shown;
}

std::string hexOf(Colour colour) {
    return ascii(colour::htmlForm(colour));
}

// The depth that swatch 20 shows: the slider's when swatch 20 is swatch 2
// shifted by it, else the first depth that gives swatch 20, since the slider
// may have moved since the palette was built. A state no depth gives (the
// swatches painted by no shade pass) keeps the slider's.
int depthShown(const window::WindowModel& model, const colour::SystemColours& system) {
    const Colour from = colour::Get颜色的值(model.Label2[2].BackColor.get(), system);
    const Colour shown = colour::Get颜色的值(model.Label2[20].BackColor.get(), system);
    const auto gives = [&](int depth) {
        return colour::qz改变颜色(from, -colour::Long{depth}) == shown;
    };
    if (gives(model.ShadeDepth)) {
        return model.ShadeDepth;
    }
    for (int depth = 0; depth <= 255; ++depth) {
        if (gives(depth)) {
            return depth;
        }
    }
    return model.ShadeDepth;
}

// A name that tells palettes of different content apart: the theme that the
// first cells show, built-in by its number or derived by its two colours, or
// else the base colour with the depth of swatch 20.
std::string titleOf(const window::WindowModel& model, const colour::SystemColours& system,
                    bool themeShown) {
    if (themeShown) {
        if (model.ThemeCounter >= 1 && model.ThemeCounter <= 9 &&
            model.ThemeColors == palette::themeEntries(model.ThemeCounter, Colour(0), Colour(0))) {
            return "配色方案 " + std::to_string(model.ThemeCounter);
        }
        return "自定义配色 " + hexOf(model.Color1) + " " + hexOf(model.Color2);
    }
    const Colour base = colour::Get颜色的值(model.Label2[0].BackColor.get(), system);
    return "色阶 " + hexOf(base) + " 深度 " + std::to_string(depthShown(model, system));
}

class GroupBuilder {
  public:
    GroupBuilder(const colour::SystemColours& system, std::string role)
        : system_(system), group_{std::move(role), {}} {}

    void add(const std::string& place, Colour colour) {
        group_.colours.push_back({group_.role + '-' + place, colour::Get颜色的值(colour, system_)});
    }
    // A colour with the text drawn on it.
    void add(const std::string& place, const window::Label& label) {
        add(place, label.BackColor.get());
        group_.colours.back().text = colour::Get颜色的值(label.ForeColor.get(), system_);
        group_.colours.back().caption = label.Caption;
    }
    ColourGroup take() { return std::move(group_); }

  private:
    const colour::SystemColours& system_;
    ColourGroup group_;
};

}  // namespace

Palette paletteOf(const window::WindowModel& model, const colour::SystemColours& systemColours) {
    Palette palette;

    GroupBuilder swatches(systemColours, std::string(kRoleSwatch));
    for (int k = 2; k < window::kSwatchCells; ++k) {
        swatches.add(std::to_string(k), model.Label2[static_cast<std::size_t>(k)].BackColor.get());
    }
    GroupBuilder ramp(systemColours, std::string(kRoleRamp));
    GroupBuilder contrast(systemColours, std::string(kRoleContrast));
    for (int i = 0; i < window::kRampCells; ++i) {
        const auto cell = static_cast<std::size_t>(i);
        ramp.add(offsetName(i), model.Label1[cell]);
        contrast.add(offsetName(i), model.Label3[cell].BackColor.get());
    }
    GroupBuilder previews(systemColours, std::string(kRolePreview));
    previews.add("1", model.Label2[0]);
    previews.add("2", model.Label2[1]);

    palette.groups = {swatches.take(), ramp.take(), contrast.take(), previews.take()};

    const int themeShown = themeCellsShown(model);
    palette.title = titleOf(model, systemColours, themeShown > 0);
    if (themeShown > 0) {
        GroupBuilder theme(systemColours, std::string(kRoleTheme));
        for (int i = 0; i < themeShown; ++i) {
            // What the cell shows, which is the array entry the emitter painted.
            theme.add(std::to_string(i), model.Label1[static_cast<std::size_t>(i)].BackColor.get());
        }
        palette.groups.push_back(theme.take());
    }
    palette.code = model.T_CODE.Text;
    return palette;
}

}  // namespace exporting
