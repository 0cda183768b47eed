#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "colour/forms.h"
#include "fuzz/fuzz_input.h"

// Seeds of fuzz_notation taken from the registry of colour forms: for each
// form its example text, after the example colour, so that the fuzzer starts
// from every form's own text, those of forms added later included.
namespace fuzzing {

struct Seed {
    std::string name;     // a file name
    std::u16string text;  // the text it types
    std::string bytes;    // an input of fuzz_notation
};

inline std::vector<Seed> formSeeds() {
    std::vector<Seed> seeds;
    for (const colour::ColourForm& form : colour::colourForms()) {
        std::string name = "form_";
        for (const char16_t c : form.name) {
            const bool plain =
                (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
            name += plain ? static_cast<char>(c) : '_';
        }
        std::string bytes;
        const auto colour = static_cast<std::uint32_t>(colour::kExampleColour.value());
        for (int shift = 0; shift < 32; shift += 8) {
            bytes += static_cast<char>(colour >> shift & 0xFF);
        }
        const std::u16string text(form.example);
        seeds.push_back({name, text, bytes + FuzzInput::encodeText(text)});
    }
    return seeds;
}

}  // namespace fuzzing
