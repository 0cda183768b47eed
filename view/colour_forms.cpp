/*
 * Writes one colour in each registered form, as QStrings.
 */
#include "view/colour_forms.h"

#include "colour/forms.h"

namespace window {

std::vector<ShownForm> everyForm(colour::Colour colour) {
    const std::span<const colour::ColourForm> registry = colour::colourForms();
    std::vector<ShownForm> forms;
    forms.reserve(registry.size());
    // A view need not end in a null, so its length is passed too; fromUtf16 copies the characters,
    // so the result outlives whatever the view points into.
    const auto shown = [](std::u16string_view text) {
        return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
    };
    const colour::WrittenColour written(colour);
    for (const colour::ColourForm& form : registry) {
        forms.push_back({shown(form.name), shown(form.write(written))});
    }
    return forms;
}

}  // namespace window
