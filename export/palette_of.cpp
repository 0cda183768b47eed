#include <string>
#include <string_view>

#include "colour/text_forms.h"
#include "export/palette_export.h"
#include "export/utf8.h"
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

std::string hexOf(Colour colour) {
    return toUtf8(colour::htmlForm(colour));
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

// A name that tells palettes of different content apart.
std::string paletteTitle(const window::Painted& painted, const colour::SystemColours& system) {
    if (const auto& theme = painted.theme; theme && theme->cells > 0) {
        if (palette::isBuiltInTheme(theme->theme)) {
            return "配色方案 " + std::to_string(theme->theme);
        }
        return "自定义配色 " + hexOf(theme->colour1) + " " + hexOf(theme->colour2);
    }
    return "色阶 " + hexOf(colour::Get颜色的值(painted.shades.base, system)) + " 深度 " +
           std::to_string(painted.shades.depth);
}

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

    palette.title = paletteTitle(model.painted, systemColours);
    const int themeShown = model.painted.theme ? model.painted.theme->cells : 0;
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
