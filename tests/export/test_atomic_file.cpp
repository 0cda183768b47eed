#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "export/palette_export.h"

namespace exporting {
namespace {

namespace fs = std::filesystem;

// A folder of the test's own, removed afterwards.
class Folder {
  public:
    Folder() {
        std::string pattern = (fs::temp_directory_path() / "shades-export-test-XXXXXX").string();
        EXPECT_NE(::mkdtemp(pattern.data()), nullptr);
        path_ = pattern;
    }
    ~Folder() {
        std::error_code ignored;
        fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(path_, ignored);
    }
    std::string operator/(const std::string& name) const { return (path_ / name).string(); }
    std::set<std::string> entries() const {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(path_)) {
            names.insert(entry.path().filename().string());
        }
        return names;
    }

  private:
    fs::path path_;
};

void put(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string contentOf(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

const std::string kOld = "the earlier export\n";
const std::string kNew = std::string("ASEF\0\x01\0\0 and more", 17);

TEST(WriteFileAtomically, WritesANewFileWithTheUmasksModeAndNothingElse) {
    Folder folder;
    const mode_t saved = ::umask(027);
    const auto failure = writeFileAtomically(folder / "palette.ase", kNew);
    ::umask(saved);

    ASSERT_EQ(failure, std::nullopt) << *failure;
    EXPECT_EQ(contentOf(folder / "palette.ase"), kNew);
    struct stat written {};
    ASSERT_EQ(::stat((folder / "palette.ase").c_str(), &written), 0);
    EXPECT_EQ(written.st_mode & 07777, 0640u);
    EXPECT_EQ(folder.entries(), std::set<std::string>{"palette.ase"});
}

TEST(WriteFileAtomically, ReplacesAnEarlierFileWhole) {
    Folder folder;
    put(folder / "palette.gpl", kOld + kOld + kOld);
    put(folder / "other", kOld);
    ASSERT_EQ(writeFileAtomically(folder / "palette.gpl", kNew), std::nullopt);
    EXPECT_EQ(contentOf(folder / "palette.gpl"), kNew);
    EXPECT_EQ(contentOf(folder / "other"), kOld);
    EXPECT_EQ(folder.entries(), (std::set<std::string>{"other", "palette.gpl"}));
}

// A name from a user is a name: nothing in it is run, expanded or formatted.
TEST(WriteFileAtomically, TakesAnyNameLiterally) {
    Folder folder;
    const std::string name = "-n $(touch x) %s%n 'a b'\\;*.css";
    ASSERT_EQ(writeFileAtomically(folder / name, kNew), std::nullopt);
    EXPECT_EQ(contentOf(folder / name), kNew);
    EXPECT_EQ(folder.entries(), std::set<std::string>{name});
}

// Failures that happen to root as well: each returns the system's reason and
// leaves what was there exactly as it was, without a temporary file.
TEST(WriteFileAtomically, FailureLeavesEverythingAsItWas) {
    using Check = void (*)(const Folder&);
    struct Case {
        const char* name;
        Check prepare;
        std::string target;
        std::string reason;
        Check stillThere;
    };
    const Check nothingMore = [](const Folder&) {};
    const Case cases[] = {
        {"a file where the folder should be", [](const Folder& f) { put(f / "folder", kOld); },
         "folder/palette.css", "Not a directory",
         [](const Folder& f) { EXPECT_EQ(contentOf(f / "folder"), kOld); }},
        {"no such folder", nothingMore, "missing/palette.css", "No such file or directory",
         nothingMore},
        {"the target is a folder with a file in it (the rename fails)",
         [](const Folder& f) {
             fs::create_directory(f / "palette.css");
             put(f / "palette.css/inside", kOld);
         },
         "palette.css", "Is a directory",
         [](const Folder& f) { EXPECT_EQ(contentOf(f / "palette.css/inside"), kOld); }},
        {"the target is an empty folder (the rename fails)",
         [](const Folder& f) { fs::create_directory(f / "palette.css"); }, "palette.css",
         "Is a directory", [](const Folder& f) { EXPECT_TRUE(fs::is_empty(f / "palette.css")); }},
        {"a name that ends in a slash", nothingMore, "palette.css/", "Is a directory", nothingMore},
        {"the target is a pipe, never replaced by a file",
         [](const Folder& f) { ASSERT_EQ(::mkfifo((f / "palette.css").c_str(), 0600), 0); },
         "palette.css", "File exists",
         [](const Folder& f) { EXPECT_TRUE(fs::is_fifo(f / "palette.css")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Folder folder;
        put(folder / "earlier", kOld);
        c.prepare(folder);
        const std::set<std::string> before = folder.entries();
        const auto failure = writeFileAtomically(folder / c.target, kNew);
        ASSERT_TRUE(failure.has_value());
        EXPECT_EQ(*failure, c.reason);
        EXPECT_EQ(folder.entries(), before);
        EXPECT_EQ(contentOf(folder / "earlier"), kOld);
        c.stillThere(folder);
    }
}

// A write that fails part way (here a file size limit, which binds root too,
// standing in for a full disk) leaves the earlier file and no temporary one.
TEST(WriteFileAtomically, FailedWriteLeavesTheEarlierFile) {
    Folder folder;
    put(folder / "palette.json", kOld);
    const std::string large(64 * 1024, 'x');

    struct rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    struct rlimit small = saved;
    small.rlim_cur = 4096;
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const auto failure = writeFileAtomically(folder / "palette.json", large);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);

    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(*failure, "File too large");
    EXPECT_EQ(contentOf(folder / "palette.json"), kOld);
    EXPECT_EQ(folder.entries(), std::set<std::string>{"palette.json"});
}

// A disk that fills up during the write, run by export_atomic_write_full_disk
// on a file system of 64 KiB.
TEST(WriteFileAtomically, FullDiskLeavesTheEarlierFile) {
    const char* full = std::getenv("SHADES_FULL_DISK");
    if (full == nullptr) {
        GTEST_SKIP() << "needs a small file system of its own (run_on_full_disk.sh)";
    }
    const std::string target = std::string(full) + "/palette.ase";
    put(target, kOld);
    const auto failure = writeFileAtomically(target, std::string(128 * 1024, 'x'));
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(*failure, "No space left on device");
    EXPECT_EQ(contentOf(target), kOld);
    EXPECT_EQ(std::distance(fs::directory_iterator(full), fs::directory_iterator()), 1);
    ASSERT_EQ(writeFileAtomically(target, kNew), std::nullopt) << "room again once it is gone";
    EXPECT_EQ(contentOf(target), kNew);
}

TEST(WriteFileAtomically, ReadOnlyFolderForAnOrdinaryUser) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root writes into read-only folders";
    }
    Folder folder;
    put(folder / "palette.gpl", kOld);
    fs::permissions(folder / "", fs::perms::owner_read | fs::perms::owner_exec);
    const auto failure = writeFileAtomically(folder / "palette.gpl", kNew);
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(*failure, "Permission denied");
    EXPECT_EQ(contentOf(folder / "palette.gpl"), kOld);
}

}  // namespace
}  // namespace exporting
