#include "app/runtime_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

namespace app {
namespace {

constexpr std::string_view kPrefix = "shades-runtime-";
constexpr std::string_view kTemplate = "XXXXXX";
// Deeper than anything Qt or a library makes in a runtime folder; what lies
// deeper is left, and its folder with it.
constexpr int kDeepest = 16;
constexpr int kAttempts = 8;

// Whether `name` is a name mkdtemp gives from the program's pattern.
bool ofThePattern(std::string_view name) {
    if (!name.starts_with(kPrefix) || name.size() != kPrefix.size() + kTemplate.size()) {
        return false;
    }
    for (const char c : name.substr(kPrefix.size())) {
        const bool letterOrDigit =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!letterOrDigit) {
            return false;
        }
    }
    return true;
}

// Everything below is made of the system calls that a signal handler may
// make: no memory is allocated and no lock taken, and no path is followed
// through a link, since each step opens the next entry from the folder open
// before it.

bool removeFolder(int parent, const char* name, int depth);

// Removes what the folder open as `folder` holds.
void removeContents(int folder, int depth) {
    // Removing entries while the folder is read can move others behind the
    // reading position, so it is read again from its start until a pass
    // removes nothing more.
    alignas(dirent64) char listing[4096];
    for (bool removed = true; removed;) {
        removed = false;
        lseek(folder, 0, SEEK_SET);
        ssize_t got = 0;
        while ((got = getdents64(folder, listing, sizeof listing)) > 0) {
            for (ssize_t at = 0; at < got;) {
                const auto* entry = reinterpret_cast<const dirent64*>(listing + at);
                at += entry->d_reclen;
                const char* name = entry->d_name;
                if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) {
                    continue;
                }
                if (entry->d_type != DT_DIR && unlinkat(folder, name, 0) == 0) {
                    removed = true;
                } else if (depth < kDeepest && removeFolder(folder, name, depth + 1)) {
                    removed = true;
                }
            }
        }
    }
}

// Removes the folder `name` of the folder open as `parent`, with all it holds.
bool removeFolder(int parent, const char* name, int depth) {
    const int folder = openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folder < 0) {
        return false;
    }
    removeContents(folder, depth);
    close(folder);
    return unlinkat(parent, name, AT_REMOVEDIR) == 0;
}

// Whether `name` in `parent` is still the folder open as `folder`.
bool stillNamed(int parent, const char* name, int folder) {
    struct stat named {};
    struct stat open {};
    return fstatat(parent, name, &named, AT_SYMLINK_NOFOLLOW) == 0 && fstat(folder, &open) == 0 &&
           named.st_dev == open.st_dev && named.st_ino == open.st_ino;
}

// The folder this process made, where its signal handlers find it: a
// handler reaches no object, only what lies in static storage. Armed while
// the folder stands; the first to remove it disarms it, so that a second
// signal, or the exit after the destructor, removes nothing twice.
struct Made {
    std::atomic<bool> armed{false};
    int parent = -1;  // the temporary folder, open
    int folder = -1;  // the folder, open and locked
    char name[kPrefix.size() + kTemplate.size() + 1] = {};
};
constinit Made made;

void removeMade() {
    if (made.armed.exchange(false)) {
        removeContents(made.folder, 0);
        unlinkat(made.parent, made.name, AT_REMOVEDIR);
    }
}

void onEndingSignal(int signal) {
    removeMade();
    // The handler has given way to the default action, which the signal now
    // takes: the program ends as it would have, with the same status.
    std::raise(signal);
}

// The signals whose default action ends the program and that a handler can
// catch, besides the real-time ones, which end it too.
constexpr int kEndingSignals[] = {SIGHUP,  SIGINT,  SIGQUIT, SIGILL,   SIGTRAP,   SIGABRT,
                                  SIGBUS,  SIGFPE,  SIGUSR1, SIGSEGV,  SIGUSR2,   SIGPIPE,
                                  SIGALRM, SIGTERM, SIGXCPU, SIGXFSZ,  SIGVTALRM, SIGPROF,
                                  SIGPOLL, SIGPWR,  SIGSYS,  SIGSTKFLT};

void catchEndingSignals() {
    std::vector<int> signals(std::begin(kEndingSignals), std::end(kEndingSignals));
    for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) {
        signals.push_back(signal);
    }
    for (const int signal : signals) {
        // A signal that the program's parent has it ignore (nohup) or that a
        // library already handles keeps what it has.
        struct sigaction current {};
        if (sigaction(signal, nullptr, &current) != 0 || (current.sa_flags & SA_SIGINFO) != 0 ||
            current.sa_handler != SIG_DFL) {
            continue;
        }
        struct sigaction ending {};
        ending.sa_handler = onEndingSignal;
        sigemptyset(&ending.sa_mask);
        ending.sa_flags = SA_RESETHAND | SA_NODEFER;
        sigaction(signal, &ending, nullptr);
    }
    static const bool atExit = [] { return std::atexit(removeMade) == 0; }();
    static_cast<void>(atExit);
}

// Removes the folders of the program's pattern in `parent` that no running
// program holds: the user's own, private, real folders, not locked.
void removeLeftBehind(int parent) {
    std::vector<std::string> names;
    const int listed = dup(parent);
    DIR* listing = listed < 0 ? nullptr : fdopendir(listed);
    if (listing == nullptr) {
        if (listed >= 0) {
            close(listed);
        }
        return;
    }
    while (const dirent* entry = readdir(listing)) {
        if (ofThePattern(entry->d_name)) {
            names.emplace_back(entry->d_name);
        }
    }
    closedir(listing);

    for (const std::string& name : names) {
        const int folder =
            openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (folder < 0) {
            continue;
        }
        struct stat status {};
        if (fstat(folder, &status) == 0 && S_ISDIR(status.st_mode) && status.st_uid == geteuid() &&
            (status.st_mode & (S_IRWXG | S_IRWXO)) == 0 && flock(folder, LOCK_EX | LOCK_NB) == 0 &&
            stillNamed(parent, name.c_str(), folder)) {
            removeContents(folder, 0);
            unlinkat(parent, name.c_str(), AT_REMOVEDIR);
        }
        close(folder);
    }
}

}  // namespace

std::unique_ptr<RuntimeFolder> RuntimeFolder::make(const std::string& parent) {
    if (made.armed.load()) {
        return nullptr;
    }
    const int parentFolder = open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (parentFolder < 0) {
        return nullptr;
    }
    removeLeftBehind(parentFolder);
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        std::string path = parent + '/' + std::string(kPrefix) + std::string(kTemplate);
        if (mkdtemp(path.data()) == nullptr) {  // made 0700
            break;
        }
        const std::string name = path.substr(path.size() - kPrefix.size() - kTemplate.size());
        const int folder =
            openat(parentFolder, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        // Between its making and its locking another starting run can take
        // the new folder for one left behind and remove it; then a new one
        // is made.
        if (folder >= 0 && flock(folder, LOCK_EX | LOCK_NB) == 0 &&
            stillNamed(parentFolder, name.c_str(), folder)) {
            made.parent = parentFolder;
            made.folder = folder;
            std::memcpy(made.name, name.c_str(), name.size() + 1);
            made.armed.store(true);
            catchEndingSignals();
            return std::unique_ptr<RuntimeFolder>(new RuntimeFolder(std::move(path)));
        }
        if (folder >= 0) {
            close(folder);
        }
    }
    close(parentFolder);
    return nullptr;
}

RuntimeFolder::~RuntimeFolder() {
    removeMade();
    close(made.folder);
    close(made.parent);
    made.folder = -1;
    made.parent = -1;
}

}  // namespace app
