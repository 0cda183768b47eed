#include "view/colour_forms.h"

#include "colour/forms.h"

namespace window {

std::vector<ShownForm> everyForm(colour::Colour colour) {
    const std::span<const colour::ColourForm> registry = colour::colourForms();
    std::vector<ShownForm> forms;
    forms.reserve(registry.size());
    for (const colour::ColourForm& form : registry) {
        forms.push_back(
            {QString::fromUtf16(form.name.data(), static_cast<qsizetype>(form.name.size())),
             QString::fromStdU16String(form.write(colour))});
    }
    return forms;
}

}  // namespace window
