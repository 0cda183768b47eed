#include "view/colour_forms.h"

#include "colour/notation.h"

namespace window {

std::vector<ShownForm> everyForm(colour::Colour colour) {
    std::vector<ShownForm> forms;
    forms.reserve(colour::kNotations.size());
    for (const colour::Notation& notation : colour::kNotations) {
        forms.push_back({QString::fromUtf16(notation.caption.data(),
                                            static_cast<qsizetype>(notation.caption.size())),
                         QString::fromStdU16String(notation.format(colour))});
    }
    return forms;
}

}  // namespace window
