#pragma once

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

}  // namespace testing_support
