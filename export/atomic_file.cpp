#include "export/atomic_file.h"

#include <fcntl.h>
#include <limits.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <random>

#include "export/system_reason.h"

namespace exporting {
namespace {

struct Place {
    std::string folder;  // "." for a bare file name
    std::string name;
};

Place placeOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return {".", path};
    }
    return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

std::string inFolder(const std::string& folder, std::string_view name) {
    return (folder == "/" ? folder : folder + '/') + std::string(name);
}

// The signals with which a user or the system stops a program.
constexpr std::array<int, 3> kStopSignals = {SIGTERM, SIGINT, SIGHUP};

sigset_t stopSignals() {
    sigset_t set;
    sigemptyset(&set);
    for (const int signal : kStopSignals) {
        sigaddset(&set, signal);
    }
    return set;
}

// Holds the stop signals back while it lives; one that arrived meanwhile is
// delivered when it ends.
class HeldSignals {
  public:
    HeldSignals() {
        const sigset_t set = stopSignals();
        pthread_sigmask(SIG_BLOCK, &set, &saved_);
    }
    ~HeldSignals() { pthread_sigmask(SIG_SETMASK, &saved_, nullptr); }
    HeldSignals(const HeldSignals&) = delete;
    HeldSignals& operator=(const HeldSignals&) = delete;

  private:
    sigset_t saved_{};
};

// The one temporary name that a stop signal removes before the program ends.
// A signal handler can reach nothing but static storage, and the program
// writes one file at a time.
char pendingName[PATH_MAX];
volatile std::sig_atomic_t pendingSet = 0;

extern "C" void removePendingAndStop(int signal) {
    if (pendingSet != 0) {
        ::unlink(pendingName);
    }
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    ::sigaction(signal, &fallback, nullptr);
    // Delivered once the handler returns, now with the default action: the
    // program ends with the status that the signal gives.
    ::raise(signal);
}

// A temporary file's name, from the moment the file has it until it has
// been renamed or removed. Where a stop signal would end the program with
// its default action, and so leave the file behind, the signal removes the
// file first; a program that handles or ignores the signal keeps its own
// way. Made and ended while the stop signals are held.
class PendingName {
  public:
    explicit PendingName(const std::string& name) {
        if (name.size() >= sizeof pendingName) {
            return;  // no such name can be made either
        }
        std::memcpy(pendingName, name.c_str(), name.size() + 1);
        pendingSet = 1;
        for (std::size_t i = 0; i < kStopSignals.size(); ++i) {
            struct sigaction current {};
            ::sigaction(kStopSignals[i], nullptr, &current);
            if ((current.sa_flags & SA_SIGINFO) != 0 || current.sa_handler != SIG_DFL) {
                continue;
            }
            struct sigaction removing {};
            removing.sa_handler = removePendingAndStop;
            removing.sa_mask = stopSignals();
            installed_[i] = ::sigaction(kStopSignals[i], &removing, &saved_[i]) == 0;
        }
    }
    ~PendingName() {
        for (std::size_t i = 0; i < kStopSignals.size(); ++i) {
            if (installed_[i]) {
                ::sigaction(kStopSignals[i], &saved_[i], nullptr);
            }
        }
        pendingSet = 0;
    }
    PendingName(const PendingName&) = delete;
    PendingName& operator=(const PendingName&) = delete;

  private:
    std::array<bool, kStopSignals.size()> installed_{};
    std::array<struct sigaction, kStopSignals.size()> saved_{};
};

// A hidden name beside the target that no other file has, for the new file
// until it is complete. The name does not repeat the target's, which may be
// as long as a name can be.
class HiddenNames {
  public:
    explicit HiddenNames(std::string folder) : folder_(std::move(folder)), numbers_(seed()) {}
    std::string next() {
        std::array<char, 32> name{};
        std::snprintf(name.data(), name.size(), ".shades-export-%016llx",
                      static_cast<unsigned long long>(numbers_()));
        return inFolder(folder_, name.data());
    }

  private:
    static std::uint64_t seed() {
        std::random_device device;
        return (std::uint64_t{device()} << 32) | device();
    }
    std::string folder_;
    std::mt19937_64 numbers_;
};

constexpr int kNameAttempts = 100;

// Follows symbolic links from `path` to the name that is no link (which may
// not exist yet); nothing after too many links (errno ELOOP) or a link that
// cannot be read.
std::optional<std::string> withoutLinks(std::string path) {
    for (int hop = 0; hop < 40; ++hop) {
        struct stat status {};
        if (::lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) {
            return path;
        }
        std::string target(PATH_MAX, '\0');
        const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
        if (length < 0) {
            return std::nullopt;
        }
        target.resize(static_cast<std::size_t>(length));
        path = target.starts_with('/') ? target : inFolder(placeOf(path).folder, target);
    }
    errno = ELOOP;
    return std::nullopt;
}

// What the user is told when the folder takes no new file.
std::string folderReason(const std::string& folder, int error) {
    if (error != EACCES && error != EPERM) {
        return systemReason(error);
    }
    return "不能在文件夹“" + folder +
           "”中新建文件（没有权限）：替换文件时，新内容要先完整写进同一文件夹中的新文件，"
           "原文件保持原样";
}

// The new file in the making: unnamed where the file system allows, or under
// a hidden name; `name` is the hidden name once it has one.
struct NewFile {
    int descriptor = -1;
    std::string name;
    std::optional<PendingName> pending;
};

int createUnnamed(const std::string& folder) {
#ifdef O_TMPFILE
    return ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
#else
    static_cast<void>(folder);
    errno = EOPNOTSUPP;
    return -1;
#endif
}

bool noUnnamedFiles(int error) {
    // EISDIR and EINVAL are what kernels and C libraries without O_TMPFILE give.
    return error == EOPNOTSUPP || error == EISDIR || error == EINVAL;
}

// Gives the new file a hidden name that no other file has: `make` makes the
// file or the name and gives 0 or its errno. The stop signals are held from
// the moment the name is chosen until it is in the pending record.
template <typename Make>
int underHiddenName(HiddenNames& names, NewFile& file, Make make) {
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const HeldSignals held;
        file.name = names.next();
        file.pending.emplace(file.name);
        const int error = make(file.name);
        if (error == 0) {
            return 0;
        }
        file.pending.reset();
        file.name.clear();
        if (error != EEXIST) {
            return error;
        }
    }
    return EEXIST;
}

// Created exclusively, so that nothing else's file is ever reused, with the
// mode of any new file (0666 less the umask).
int createNamed(HiddenNames& names, NewFile& file) {
    return underHiddenName(names, file, [&](const std::string& name) {
        file.descriptor = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        return file.descriptor >= 0 ? 0 : errno;
    });
}

// Gives the unnamed file its hidden name, once its content is complete and
// flushed.
int nameUnnamed(HiddenNames& names, NewFile& file) {
    std::array<char, 32> self{};
    std::snprintf(self.data(), self.size(), "/proc/self/fd/%d", file.descriptor);
    return underHiddenName(names, file, [&](const std::string& name) {
        if (::linkat(AT_FDCWD, self.data(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            return 0;
        }
        if (errno != ENOENT) {
            return errno;
        }
        // No /proc: the descriptor itself, which needs the privilege to look
        // up any file.
        return ::linkat(file.descriptor, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0 ? 0
                                                                                         : errno;
    });
}

void removeNamed(NewFile& file) {
    if (!file.name.empty()) {
        const HeldSignals held;
        ::unlink(file.name.c_str());
        file.pending.reset();
        file.name.clear();
    }
}

// The replaced file's owner and group (where the user may set them: else its
// group alone, else neither), then its mode, which a change of owner would
// have cleared of its set-id bits.
void adopt(int descriptor, const struct stat& replaced) {
    struct stat made {};
    if (::fstat(descriptor, &made) == 0 &&
        (made.st_uid != replaced.st_uid || made.st_gid != replaced.st_gid) &&
        ::fchown(descriptor, replaced.st_uid, replaced.st_gid) != 0) {
        static_cast<void>(::fchown(descriptor, static_cast<uid_t>(-1), replaced.st_gid));
    }
    ::fchmod(descriptor, replaced.st_mode & 07777);
}

// Flushes the folder's own record of a new name; the write has succeeded by
// then whatever this reports.
void flushFolder(const std::string& folder) {
    const int handle = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (handle >= 0) {
        ::fsync(handle);
        ::close(handle);
    }
}

std::optional<std::string> replace(const std::string& target, std::string_view bytes,
                                   const std::optional<struct stat>& replaced) {
    const std::string folder = placeOf(target).folder;
    HiddenNames names(folder);
    NewFile file;
    file.descriptor = createUnnamed(folder);
    const bool unnamed = file.descriptor >= 0;
    if (!unnamed) {
        if (!noUnnamedFiles(errno)) {
            return folderReason(folder, errno);
        }
        if (const int error = createNamed(names, file); error != 0) {
            return folderReason(folder, error);
        }
    }
    const auto abandon = [&](int error) {
        if (file.descriptor >= 0) {
            ::close(file.descriptor);
        }
        removeNamed(file);
        return systemReason(error);
    };
    if (replaced) {
        adopt(file.descriptor, *replaced);
    }
    if (const int error = writeAll(file.descriptor, bytes); error != 0) {
        return abandon(error);
    }
    if (::fsync(file.descriptor) != 0) {
        return abandon(errno);
    }
    if (unnamed) {
        if (const int error = nameUnnamed(names, file); error != 0) {
            return abandon(error);
        }
    }
    const int closed = ::close(file.descriptor);
    file.descriptor = -1;
    if (closed != 0) {
        return abandon(errno);
    }
    {
        const HeldSignals held;
        if (::rename(file.name.c_str(), target.c_str()) != 0) {
            const int error = errno;
            ::unlink(file.name.c_str());
            file.pending.reset();
            return systemReason(error);
        }
        file.pending.reset();
    }
    flushFolder(folder);
    return std::nullopt;
}

// A file that shares its content with other names: rewritten where it is,
// from the content already whole in memory, with room for it reserved before
// the first byte changes and the stop signals held until the last is written.
std::optional<std::string> rewriteInPlace(const std::string& target, std::string_view bytes) {
    const HeldSignals held;
    const int file = ::open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    if (file < 0) {
        return systemReason(errno);
    }
    const auto fail = [&](int error) {
        ::close(file);
        return systemReason(error);
    };
    const auto size = static_cast<off_t>(bytes.size());
    if (size > 0 && ::fallocate(file, FALLOC_FL_KEEP_SIZE, 0, size) != 0 && errno != EOPNOTSUPP) {
        return fail(errno);
    }
    if (const int error = writeAll(file, bytes); error != 0) {
        return fail(error);
    }
    if (::ftruncate(file, size) != 0 || ::fsync(file) != 0) {
        return fail(errno);
    }
    if (::close(file) != 0) {
        return systemReason(errno);
    }
    return std::nullopt;
}

// A device, a pipe or a terminal takes the bytes as they come.
std::optional<std::string> writeStraight(const std::string& target, std::string_view bytes) {
    const int file = ::open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    if (file < 0) {
        return systemReason(errno);
    }
    const int error = writeAll(file, bytes);
    const int closed = ::close(file);
    if (error != 0) {
        return systemReason(error);
    }
    if (closed != 0) {
        return systemReason(errno);
    }
    return std::nullopt;
}

}  // namespace

int writeAll(int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
}

std::optional<std::string> writeFileAtomically(const std::string& path, std::string_view bytes) {
    if (placeOf(path).name.empty()) {
        return systemReason(path.empty() ? ENOENT : EISDIR);
    }
    struct stat existing {};
    if (::stat(path.c_str(), &existing) != 0) {
        if (errno != ENOENT) {
            return systemReason(errno);
        }
        // No file yet, or a link to a file not made yet: made where the link
        // points, so that the link finds it.
        const auto target = withoutLinks(path);
        if (!target) {
            return systemReason(errno);
        }
        return replace(*target, bytes, std::nullopt);
    }
    if (S_ISDIR(existing.st_mode)) {
        return systemReason(EISDIR);
    }
    if (!S_ISREG(existing.st_mode)) {
        return writeStraight(path, bytes);
    }
    const auto target = withoutLinks(path);
    if (!target) {
        return systemReason(errno);
    }
    if (::faccessat(AT_FDCWD, target->c_str(), W_OK, AT_EACCESS) != 0) {
        if (errno == EACCES) {
            return "没有写入此文件的权限（文件是只读的，或不属于你），文件保持原样";
        }
        return systemReason(errno);
    }
    if (existing.st_nlink > 1) {
        return rewriteInPlace(*target, bytes);
    }
    return replace(*target, bytes, existing);
}

}  // namespace exporting
