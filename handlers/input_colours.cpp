#include "handlers/input_colours.h"

#include "colour/failure.h"
#include "colour/forms.h"

namespace window {
namespace {

// One statement of the reading: a failure skips it and leaves the colour.
void readInto(Colour& target, const colour::ColourForm& notation, const TextBox& box) {
    colour::attempt([&] {
        const Colour typed = notation.read(box.Text);
        // A value above white is no colour: taking it would only make the
        // previews refuse it and stop the custom theme part way.
        if (typed.value() <= Colour::kMaxPlain) {
            target = typed;
        }
    });
}

}  // namespace

void ReadInputColors(WindowModel& model, const TextBox& first, const TextBox& second) {
    const colour::ColourForm& notation = selectedNotation(model);
    readInto(model.Color1, notation, first);
    readInto(model.Color2, notation, second);
}

}  // namespace window
