#pragma once

#include <memory>

#include "app/runtime_folder.h"

namespace app {

// What Qt needs around it before it starts, which a session does not always
// give: a display server that answers, a private runtime folder, and, on
// Wayland, the program's own title bar. It keeps the runtime folder it made
// until the program ends.
class DisplayEnvironment {
  public:
    // Prepares the process environment for a Qt started with these
    // arguments. Where the platform Qt will use needs a display and no
    // display server answers, says so in one sentence on the standard error
    // and ends the program with status 1, instead of Qt's abort.
    static DisplayEnvironment prepare(int argc, char** argv);

  private:
    std::unique_ptr<RuntimeFolder> runtimeFolder_;
};

}  // namespace app
