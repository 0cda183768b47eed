// Loaded into shades-palette by the writer's tests (LD_PRELOAD), so that a
// signal can reach it at a chosen step of writing a file. SHADES_SLOW_WRITE_HOLD
// names the step: "write" (the default) holds the first write to a regular
// file other than standard output and error after a few bytes, "linkat" and
// "rename" the first such call once it has succeeded. At that moment the
// shim makes the file named by SHADES_SLOW_WRITE_STARTED, for the test to
// know where the writer stands, and holds still for a minute, or until one
// of the stop signals waits, held back by the writer; every later call goes
// as it comes. With SHADES_SLOW_WRITE_NO_TMPFILE set, the file system behaves
// as one without unnamed files.
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

constexpr size_t kPiece = 64;

template <typename Function>
Function next(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

using Write = ssize_t (*)(int, const void*, size_t);
using Open = int (*)(const char*, int, ...);
using Linkat = int (*)(int, const char*, int, const char*, int);
using Rename = int (*)(const char*, const char*);

bool heldAt(const char* step) {
    const char* chosen = std::getenv("SHADES_SLOW_WRITE_HOLD");
    return std::strcmp(chosen != nullptr ? chosen : "write", step) == 0;
}

bool slowed(int descriptor) {
    struct stat status {};
    return descriptor > STDERR_FILENO && fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode);
}

void announceStart() {
    const char* started = std::getenv("SHADES_SLOW_WRITE_STARTED");
    if (started == nullptr) {
        return;
    }
    static const Open realOpen = next<Open>("open");
    const int file = realOpen(started, O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (file >= 0) {
        close(file);
    }
}

// Long enough for any test to send its signal. A signal that the writer
// holds back at this step ends the hold, so that the writer goes on to where
// it lets the signal in, which the test then sees.
void hold() {
    announceStart();
    const timespec step{0, 5'000'000};
    for (int waited = 0; waited < 12'000; ++waited) {
        sigset_t waiting;
        sigemptyset(&waiting);
        sigpending(&waiting);
        if (sigismember(&waiting, SIGTERM) == 1 || sigismember(&waiting, SIGINT) == 1 ||
            sigismember(&waiting, SIGHUP) == 1) {
            return;
        }
        nanosleep(&step, nullptr);
    }
}

// Whether this call is the one to hold at: the first of its step.
bool holdsNow(const char* step) {
    static bool held = false;
    if (held || !heldAt(step)) {
        return false;
    }
    held = true;
    return true;
}

bool refused(int flags) {
    if ((flags & O_TMPFILE) == O_TMPFILE &&
        std::getenv("SHADES_SLOW_WRITE_NO_TMPFILE") != nullptr) {
        errno = EOPNOTSUPP;
        return true;
    }
    return false;
}

mode_t modeOf(int flags, va_list arguments) {
    return (flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE ? va_arg(arguments, mode_t)
                                                                      : 0;
}

}  // namespace

extern "C" {

ssize_t write(int descriptor, const void* bytes, size_t size) {
    static const Write realWrite = next<Write>("write");
    if (!slowed(descriptor) || !holdsNow("write")) {
        return realWrite(descriptor, bytes, size);
    }
    const ssize_t written = realWrite(descriptor, bytes, size < kPiece ? size : kPiece);
    if (written > 0) {
        hold();
    }
    return written;
}

int linkat(int fromFolder, const char* from, int toFolder, const char* to, int flags) {
    static const Linkat realLinkat = next<Linkat>("linkat");
    const int result = realLinkat(fromFolder, from, toFolder, to, flags);
    if (result == 0 && holdsNow("linkat")) {
        hold();
    }
    return result;
}

int rename(const char* from, const char* to) {
    static const Rename realRename = next<Rename>("rename");
    const int result = realRename(from, to);
    if (result == 0 && holdsNow("rename")) {
        hold();
    }
    return result;
}

int open(const char* path, int flags, ...) {
    static const Open realOpen = next<Open>("open");
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = modeOf(flags, arguments);
    va_end(arguments);
    return refused(flags) ? -1 : realOpen(path, flags, mode);
}

// The same open under its large-file name, which some callers reach.
int open64(const char* path, int flags, ...) __attribute__((alias("open")));
}
