#pragma once

#include <cstddef>
#include <optional>

#include "handlers/form4_handlers.h"
#include "model/window_model.h"
#include "tests/support/fake_platform.h"

namespace testing_support {

// A window state model with its handlers installed on faked platform
// services, so that slider writes re-enter the generator as in the program.
struct HandledWindow {
    FakePlatform fakes;
    window::WindowModel model;
    window::Form4Handlers form{model, fakes.platform()};
};

// Sets Option1(notation) alone, as a click on that button leaves the group;
// nothing clears every button.
inline void selectNotation(window::WindowModel& model, std::optional<std::size_t> notation) {
    for (std::size_t i = 0; i < model.Option1.size(); ++i) {
        model.Option1[i].Value = notation == i;
    }
}

}  // namespace testing_support
