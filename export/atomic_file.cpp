#include "export/atomic_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <pthread.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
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

// The hidden names of new files in the making: the prefix and sixteen
// lower-case hexadecimal digits. The name does not repeat the target's, which
// may be as long as a name can be.
constexpr std::string_view kHiddenPrefix = ".shades-export-";
constexpr std::size_t kHiddenDigits = 16;

bool isHiddenName(std::string_view name) {
    return name.size() == kHiddenPrefix.size() + kHiddenDigits && name.starts_with(kHiddenPrefix) &&
           std::all_of(name.begin() + kHiddenPrefix.size(), name.end(),
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// A hidden name beside the target that no other file has.
class HiddenNames {
  public:
    explicit HiddenNames(std::string folder) : folder_(std::move(folder)), numbers_(seed()) {}
    std::string next() {
        std::array<char, 32> digits{};
        std::snprintf(digits.data(), digits.size(), "%016llx",
                      static_cast<unsigned long long>(numbers_()));
        return inFolder(folder_, std::string(kHiddenPrefix) + digits.data());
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
constexpr int kMostLinks = 40;

bool allDigits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool sameFile(const std::string& a, const char* b) {
    struct stat first {};
    struct stat second {};
    return ::stat(a.c_str(), &first) == 0 && ::stat(b, &second) == 0 &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

// The number of the descriptor that `path` names as an entry of the
// process's own table of descriptors (/proc/self/fd/N, /dev/fd/N, or that
// folder by any other name), -1 for a number no descriptor can have; nothing
// for any other path.
std::optional<int> descriptorEntry(const std::string& path) {
    const Place place = placeOf(path);
    if (!allDigits(place.name)) {
        return std::nullopt;
    }
    // By their usual names too, for a system without /proc to compare with.
    const bool table = place.folder == "/dev/fd" || place.folder == "/proc/self/fd" ||
                       sameFile(place.folder, "/proc/self/fd") ||
                       sameFile(place.folder, "/proc/thread-self/fd");
    if (!table) {
        return std::nullopt;
    }
    int number = -1;
    const char* const digits = place.name.data();
    if (std::from_chars(digits, digits + place.name.size(), number).ec != std::errc()) {
        return -1;
    }
    return number;
}

// Where a write to `path` goes once the symbolic links on the way are
// followed: to a name that is no link (which may not exist yet), or to a
// descriptor of the process's own (/dev/stdout leads to /proc/self/fd/1),
// whose link leads to what the descriptor holds, not to where the bytes
// should go. Nothing after too many links (errno ELOOP) or a link that
// cannot be read.
struct Destination {
    std::string path;
    std::optional<int> descriptor;
};

std::optional<Destination> destinationOf(std::string path) {
    for (int hop = 0; hop < kMostLinks; ++hop) {
        if (const std::optional<int> descriptor = descriptorEntry(path)) {
            return Destination{std::move(path), descriptor};
        }
        struct stat status {};
        if (::lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) {
            return Destination{std::move(path), std::nullopt};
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

// Whether any process holds the file open, among those whose descriptors
// the user may see; `own` is a descriptor of this process's that does not
// count. Where that cannot be told, it is taken to be open.
bool openByAnyProcess(const struct stat& file, int own) {
    DIR* const processes = ::opendir("/proc");
    if (processes == nullptr) {
        return true;
    }
    const std::string self = std::to_string(::getpid());
    bool open = false;
    while (const dirent* process = open ? nullptr : ::readdir(processes)) {
        if (!allDigits(process->d_name)) {
            continue;
        }
        DIR* const table = ::opendir(("/proc/" + std::string(process->d_name) + "/fd").c_str());
        if (table == nullptr) {
            continue;  // ended meanwhile, or another user's
        }
        const bool ours = self == process->d_name;
        while (const dirent* entry = open ? nullptr : ::readdir(table)) {
            struct stat held {};
            open = allDigits(entry->d_name) && !(ours && std::atoi(entry->d_name) == own) &&
                   ::fstatat(::dirfd(table), entry->d_name, &held, 0) == 0 &&
                   held.st_dev == file.st_dev && held.st_ino == file.st_ino;
        }
        ::closedir(table);
    }
    ::closedir(processes);
    return open;
}

// What writers that were killed part way (SIGKILL, or a power cut) left in
// `folder`: hidden files of the writer's own pattern. Each goes at the next
// write into the folder, if it is a plain file of the user's own with no
// other name, that no writer holds (the lock each writer takes on its new
// file) and that no process has open.
void removeLeftovers(const std::string& folder) {
    DIR* const listing = ::opendir(folder.c_str());
    if (listing == nullptr) {
        return;
    }
    const int at = ::dirfd(listing);
    while (const dirent* entry = ::readdir(listing)) {
        if (!isHiddenName(entry->d_name)) {
            continue;
        }
        constexpr int kProbe = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
        int probe = ::openat(at, entry->d_name, O_RDONLY | kProbe);
        if (probe < 0 && errno == EACCES) {
            probe = ::openat(at, entry->d_name, O_WRONLY | kProbe);  // a write-only file
        }
        if (probe < 0) {
            continue;
        }
        struct stat status {};
        if (::fstat(probe, &status) == 0 && S_ISREG(status.st_mode) &&
            status.st_uid == ::geteuid() && status.st_nlink == 1 &&
            ::flock(probe, LOCK_EX | LOCK_NB) == 0 && !openByAnyProcess(status, probe)) {
            ::unlinkat(at, entry->d_name, 0);
        }
        ::close(probe);
    }
    ::closedir(listing);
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

// Links the unnamed file at `descriptor` to `name`, which must not exist;
// gives 0 or the errno.
int linkUnnamed(int descriptor, const std::string& name) {
    std::array<char, 32> self{};
    std::snprintf(self.data(), self.size(), "/proc/self/fd/%d", descriptor);
    if (::linkat(AT_FDCWD, self.data(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
        return 0;
    }
    if (errno != ENOENT) {
        return errno;
    }
    // No /proc: the descriptor itself, which needs the privilege to look up
    // any file.
    return ::linkat(descriptor, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0 ? 0 : errno;
}

// Gives the unnamed file its hidden name, once its content is complete and
// flushed.
int nameUnnamed(HiddenNames& names, NewFile& file) {
    return underHiddenName(
        names, file, [&](const std::string& name) { return linkUnnamed(file.descriptor, name); });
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
// group alone, else neither), then its mode. A set-user-ID bit stays only
// with the owner it was for and a set-group-ID bit only with its group,
// rather than make the user's own program of another's; the system clears
// both on a write and on a change of owner, so this comes after them.
void adopt(int descriptor, const struct stat& replaced) {
    struct stat made {};
    const bool known = ::fstat(descriptor, &made) == 0;
    bool ownerKept = known && made.st_uid == replaced.st_uid;
    bool groupKept = known && made.st_gid == replaced.st_gid;
    if (!ownerKept || !groupKept) {
        if (::fchown(descriptor, replaced.st_uid, replaced.st_gid) == 0) {
            ownerKept = groupKept = true;
        } else if (::fchown(descriptor, static_cast<uid_t>(-1), replaced.st_gid) == 0) {
            groupKept = true;
        }
    }
    mode_t mode = replaced.st_mode & 07777;
    if (!ownerKept) {
        mode &= ~mode_t{S_ISUID};
    }
    if (!groupKept) {
        mode &= ~mode_t{S_ISGID};
    }
    ::fchmod(descriptor, mode);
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
    removeLeftovers(folder);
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
    // Held until the file has its final name, so that another writer's
    // clean-up never takes it for a leftover, whoever's it is by then.
    static_cast<void>(::flock(file.descriptor, LOCK_EX | LOCK_NB));
    const auto abandon = [&](int error) {
        if (file.descriptor >= 0) {
            ::close(file.descriptor);
        }
        removeNamed(file);
        return systemReason(error);
    };
    if (const int error = writeAll(file.descriptor, bytes); error != 0) {
        return abandon(error);
    }
    if (replaced) {
        adopt(file.descriptor, *replaced);
    }
    if (::fsync(file.descriptor) != 0) {
        return abandon(errno);
    }
    // A failure that the file system reports only on closing is reported
    // before the file takes the target's place; a second descriptor keeps it
    // open (and locked) until it has.
    const int kept = ::dup(file.descriptor);
    if (kept < 0) {
        return abandon(errno);
    }
    const int closed = ::close(file.descriptor);
    file.descriptor = kept;
    if (closed != 0) {
        return abandon(errno);
    }
    if (unnamed && !replaced) {
        // Nothing to replace: the complete file takes its name at once, and
        // never has another. A file of that name that came meanwhile is
        // replaced as any other.
        const int error = linkUnnamed(file.descriptor, target);
        if (error == 0) {
            ::close(file.descriptor);
            flushFolder(folder);
            return std::nullopt;
        }
        if (error != EEXIST) {
            return abandon(error);
        }
    }
    if (unnamed) {
        if (const int error = nameUnnamed(names, file); error != 0) {
            return abandon(error);
        }
    }
    {
        const HeldSignals held;
        if (::rename(file.name.c_str(), target.c_str()) != 0) {
            return abandon(errno);
        }
        file.pending.reset();
    }
    ::close(file.descriptor);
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
    struct stat before {};
    if (::fstat(file, &before) != 0) {
        return fail(errno);
    }
    const auto size = static_cast<off_t>(bytes.size());
    if (size > 0 && ::fallocate(file, FALLOC_FL_KEEP_SIZE, 0, size) != 0 && errno != EOPNOTSUPP) {
        return fail(errno);
    }
    if (const int error = writeAll(file, bytes); error != 0) {
        return fail(error);
    }
    if (::ftruncate(file, size) != 0) {
        return fail(errno);
    }
    // The write cleared the set-ID bits; the file's owner puts them back (the
    // system lets no one else, and keeps a set-group-ID bit only for a member
    // of the file's group).
    if ((before.st_mode & (S_ISUID | S_ISGID)) != 0) {
        static_cast<void>(::fchmod(file, before.st_mode & 07777));
    }
    if (::fsync(file) != 0) {
        return fail(errno);
    }
    if (::close(file) != 0) {
        return systemReason(errno);
    }
    return std::nullopt;
}

// A descriptor of the process's own takes the bytes where it stands, as
// standard output does: in a file the shell opened for appending at its end,
// in one it opened for writing at its offset.
std::optional<std::string> writeThrough(int descriptor, std::string_view bytes) {
    if (const int error = writeAll(descriptor, bytes); error != 0) {
        return systemReason(error);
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
    const std::optional<Destination> destination = destinationOf(path);
    if (!destination) {
        return systemReason(errno);
    }
    if (destination->descriptor) {
        return writeThrough(*destination->descriptor, bytes);
    }
    const std::string& target = destination->path;
    struct stat existing {};
    if (::stat(target.c_str(), &existing) != 0) {
        if (errno != ENOENT) {
            return systemReason(errno);
        }
        // No file yet, or a link to a file not made yet: made where the link
        // points, so that the link finds it.
        return replace(target, bytes, std::nullopt);
    }
    if (S_ISDIR(existing.st_mode)) {
        return systemReason(EISDIR);
    }
    if (!S_ISREG(existing.st_mode)) {
        return writeStraight(target, bytes);
    }
    if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) {
        if (errno == EACCES) {
            return "没有写入此文件的权限（文件是只读的，或不属于你），文件保持原样";
        }
        return systemReason(errno);
    }
    if (existing.st_nlink > 1) {
        return rewriteInPlace(target, bytes);
    }
    return replace(target, bytes, existing);
}

}  // namespace exporting
