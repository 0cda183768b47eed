#include "handlers/input_colours.h"

#include <cstddef>
#include <tuple>

#include "colour/failure.h"
#include "colour/notation.h"

namespace window {
namespace {

static_assert(std::tuple_size_v<decltype(WindowModel::Option1)> == colour::kNotationCount,
              "one option button per notation");

const colour::Notation& selectedNotation(const WindowModel& model) {
    for (std::size_t i = 0; i < model.Option1.size(); ++i) {
        if (model.Option1[i].Value) {
            return colour::kNotations.at(i);
        }
    }
    return colour::kNotations[colour::kLongNotation];
}

// One statement of the reading: a failure skips it and leaves the colour.
void readInto(Colour& target, const colour::Notation& notation, const TextBox& box) {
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
    const colour::Notation& notation = selectedNotation(model);
    readInto(model.Color1, notation, first);
    readInto(model.Color2, notation, second);
}

}  // namespace window
