/*
 * Writes one colour in each registered form, preparing it once for them all.
 */
#include "view/colour_forms.h"

#include "colour/forms.h"
#include "platform/qt_text.h"

namespace window {

std::vector<ShownForm> everyForm(colour::Colour colour) {
    const std::span<const colour::ColourForm> registry = colour::colourForms();
    std::vector<ShownForm> forms;
    forms.reserve(registry.size());
    const colour::WrittenColour written(colour);
    // Registry order must hold: the details window fills its rows and copies by index.
    for (const colour::ColourForm& form : registry) {
        forms.push_back({toQString(form.name), toQString(form.write(written))});
    }
    return forms;
}

}  // namespace window
