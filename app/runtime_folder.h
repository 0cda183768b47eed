#pragma once

#include <memory>
#include <string>

namespace app {

// The private runtime folder the program makes for itself where the session
// gives it none: "shades-runtime-XXXXXX" in the temporary folder, readable by
// the user alone. It goes when the program ends: when this object is
// destroyed, when the program exits from anywhere, and when a signal that
// would end it arrives (the signal then ends it as it would have). A run
// that nothing could clean up after (SIGKILL, a power cut) leaves its folder
// behind; the next run removes it.
//
// A folder is in use while the process that made it holds a lock on it,
// which the system lets go of however the process ends. Only folders of the
// user's own, of the program's pattern, private, really folders (never a
// link) and locked by nobody are removed; one from a version of the program
// that did not lock its folder counts as left behind.
class RuntimeFolder {
  public:
    // Removes what earlier runs left in `parent`, then makes a folder there;
    // none where it cannot be made, or where the process already has one.
    static std::unique_ptr<RuntimeFolder> make(const std::string& parent);

    ~RuntimeFolder();
    RuntimeFolder(const RuntimeFolder&) = delete;
    RuntimeFolder& operator=(const RuntimeFolder&) = delete;

    const std::string& path() const { return path_; }

  private:
    explicit RuntimeFolder(std::string path) : path_(std::move(path)) {}

    std::string path_;
};

}  // namespace app
