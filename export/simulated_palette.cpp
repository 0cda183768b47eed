#include "export/simulated_palette.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "colour/forms.h"
#include "export/utf8.h"

namespace exporting {
namespace {

// The forms in which the code text assigns colours: the shade lines in the
// call form, the theme's array lines in the literal form with the decimal
// and call forms behind their comment marks.
constexpr std::array<std::size_t, 3> kCodeForms = {colour::kRgbNotation, colour::kVbNotation,
                                                   colour::kLongNotation};

// The value of an assignment written again as simulated, where it is a
// colour in one of the code's forms spelt as that form writes it; anything
// else as it stands.
std::u16string simulatedValue(std::u16string_view value, const colour::Simulation& simulation) {
    for (const std::size_t option : kCodeForms) {
        const colour::ColourForm& form = colour::notation(option);
        const std::optional<colour::Colour> read = colour::readIn(form, value);
        if (read && read->isPlain() && form.write(*read).str() == value) {
            return form.write(simulation(*read)).str();
        }
    }
    return std::u16string(value);
}

// Every assignment's value runs from its "=" to the comment mark, the line
// break or the end of the text that follows it.
std::u16string simulatedCode(std::u16string_view code, const colour::Simulation& simulation) {
    std::u16string out;
    out.reserve(code.size());
    std::size_t at = 0;
    while (at < code.size()) {
        const std::size_t equals = code.find(u'=', at);
        if (equals == std::u16string_view::npos) {
            break;
        }
        out.append(code.substr(at, equals + 1 - at));
        const std::size_t end = std::min(code.find_first_of(u"'\r\n", equals + 1), code.size());
        out += simulatedValue(code.substr(equals + 1, end - equals - 1), simulation);
        at = end;
    }
    out.append(code.substr(std::min(at, code.size())));
    return out;
}

}  // namespace

Palette simulatedPalette(const Palette& palette, const colour::Simulation& simulation) {
    Palette seen = palette;
    seen.title += "（模拟" + toUtf8(colour::simulationName(simulation)) + "）";
    for (ColourGroup& group : seen.groups) {
        for (NamedColour& entry : group.colours) {
            entry.colour = simulation(entry.colour);
            if (entry.text) {
                entry.text = simulation(*entry.text);
            }
        }
    }
    seen.code = simulatedCode(palette.code, simulation);
    return seen;
}

}  // namespace exporting
