// Loaded into shades-palette by the writer's tests (LD_PRELOAD), so that a
// signal can reach it in the middle of writing a file. Its first write to a
// regular file other than standard output and error writes a few bytes and
// then holds still for a minute, after making the file named by
// SHADES_SLOW_WRITE_STARTED, for the test to know that the write has begun;
// every later write goes as it comes. With SHADES_SLOW_WRITE_NO_TMPFILE set,
// the file system behaves as one without unnamed files.
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <ctime>

namespace {

constexpr size_t kPiece = 64;

template <typename Function>
Function next(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

using Write = ssize_t (*)(int, const void*, size_t);
using Open = int (*)(const char*, int, ...);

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
    static bool held = false;
    if (held || !slowed(descriptor)) {
        return realWrite(descriptor, bytes, size);
    }
    held = true;
    const ssize_t written = realWrite(descriptor, bytes, size < kPiece ? size : kPiece);
    if (written > 0) {
        announceStart();
        // Long enough for any test to send its signal; a program that does
        // not end on it finishes its write afterwards, which the test sees.
        const timespec pause{60, 0};
        nanosleep(&pause, nullptr);
    }
    return written;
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
