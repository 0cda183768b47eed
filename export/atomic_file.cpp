#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <random>
#include <system_error>

#include "export/palette_export.h"

namespace exporting {
namespace {

std::string reason(int error) {
    return std::generic_category().message(error);
}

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

// A file of our own beside the target, created exclusively so that nothing
// else's file is ever reused, with the mode of any new file (0666 less the
// umask). The name does not repeat the target's, which may be as long as a
// name can be.
int createTemporary(const std::string& folder, std::string& temporary) {
    std::random_device seed;
    std::mt19937_64 numbers(seed());
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::array<char, 32> name{};
        std::snprintf(name.data(), name.size(), ".shades-export-%016llx",
                      static_cast<unsigned long long>(numbers()));
        temporary = folder + '/' + name.data();
        const int file = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (file >= 0 || errno != EEXIST) {
            return file;
        }
    }
    return -1;  // errno still says EEXIST
}

bool writeAll(int file, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(file, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Once the new file has its name, the folder's own record of the rename is
// flushed as well; the export has succeeded by then whatever this reports.
void flushFolder(const std::string& folder) {
    const int handle = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (handle >= 0) {
        ::fsync(handle);
        ::close(handle);
    }
}

}  // namespace

std::optional<std::string> writeFileAtomically(const std::string& path, std::string_view bytes) {
    const Place place = placeOf(path);
    if (place.name.empty()) {
        return reason(path.empty() ? ENOENT : EISDIR);
    }

    // Renaming would replace a device, a pipe or a socket by a plain file:
    // only a file (or a link, which is replaced, never written through) is
    // taken over. A folder in the way makes the rename itself fail.
    struct stat existing {};
    if (::lstat(path.c_str(), &existing) == 0 && !S_ISREG(existing.st_mode) &&
        !S_ISLNK(existing.st_mode) && !S_ISDIR(existing.st_mode)) {
        return reason(EEXIST);
    }

    std::string temporary;
    const int file = createTemporary(place.folder, temporary);
    if (file < 0) {
        return reason(errno);
    }
    const auto abandon = [&](int error) {
        ::unlink(temporary.c_str());
        return reason(error);
    };
    if (!writeAll(file, bytes) || ::fsync(file) != 0) {
        const int error = errno;
        ::close(file);
        return abandon(error);
    }
    if (::close(file) != 0) {
        return abandon(errno);
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        return abandon(errno);
    }
    flushFolder(place.folder);
    return std::nullopt;
}

}  // namespace exporting
