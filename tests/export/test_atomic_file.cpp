/*
 * Drives writeFileAtomically() against real files, folders, links, devices and resource limits,
 * and checks both its answer and what is left on disk. Success is an empty optional; a failure
 * carries the reason as text. Most tests prepare a fresh Folder, write kNew over kOld and compare
 * contents and the full list of names, so that a forgotten temporary file shows up. Tests that
 * depend on being root, on not being root, or on variables from the environment skip themselves
 * otherwise. The last test runs a separate program and stops it in the middle of its write.
 */
#include <fcntl.h>
#include <grp.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <set>
#include <thread>
#include <vector>

#include "export/palette_export.h"
#include "export/system_reason.h"

namespace exporting {
namespace {

namespace fs = std::filesystem;

// A folder of the test's own, removed afterwards.
class Folder {
  public:
    // mkdtemp() replaces the six X characters in the buffer it is given, so the pattern has to be
    // a writable string and path_ is taken from it afterwards.
    Folder() {
        std::string pattern = (fs::temp_directory_path() / "shades-export-test-XXXXXX").string();
        EXPECT_NE(::mkdtemp(pattern.data()), nullptr);
        path_ = pattern;
    }
    // A test may have left the folder read-only, and its entries could then not be removed by an
    // ordinary user, so the owner's rights come back first. The overloads with an error code are
    // used because an exception must not leave a destructor.
    ~Folder() {
        std::error_code ignored;
        fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(path_, ignored);
    }
    std::string operator/(const std::string& name) const { return (path_ / name).string(); }
    std::string path() const { return path_.string(); }
    // Lists this one level only, names beginning with a dot included, so a hidden temporary file
    // is seen as well.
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

// The stream is a temporary that closes at the end of the statement, so the bytes can be read back
// as soon as put() returns. An existing file is emptied first but keeps its mode.
void put(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// A file that cannot be opened reads as an empty string, so a comparison with kOld or kNew also
// proves that the file is there.
std::string contentOf(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

const std::string kOld = "the earlier export\n";
// The explicit length keeps the zero bytes, at which a plain C string would end: 4 letters, 4
// binary bytes and 9 characters of text make 17.
const std::string kNew = std::string("ASEF\0\x01\0\0 and more", 17);

TEST(WriteFileAtomically, WritesANewFileWithTheUmasksModeAndNothingElse) {
    Folder folder;
    // The umask belongs to the whole process, so it is put back right after the call, before an
    // assertion can leave the test. With 027 the usual 0666 for new files becomes 0640.
    const mode_t saved = ::umask(027);
    const auto failure = writeFileAtomically(folder / "palette.ase", kNew);
    ::umask(saved);

    // The message is evaluated only when the assertion fails, and then the optional does hold a
    // reason to print.
    ASSERT_EQ(failure, std::nullopt) << *failure;
    EXPECT_EQ(contentOf(folder / "palette.ase"), kNew);
    struct stat written {};
    ASSERT_EQ(::stat((folder / "palette.ase").c_str(), &written), 0);
    // The mask drops the file type bits and keeps the permissions with the set-id and sticky bits.
    EXPECT_EQ(written.st_mode & 07777, 0640u);
    EXPECT_EQ(folder.entries(), std::set<std::string>{"palette.ase"});
}

TEST(WriteFileAtomically, ReplacesAnEarlierFileWhole) {
    Folder folder;
    // The earlier content is 57 bytes against 17 new ones, so a writer that overwrote without
    // shortening the file would leave a visible tail.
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
    // The leading hyphen, the command substitution, the format codes, the quotes and the backslash
    // are each special to a shell or to printf; the folder must end up with exactly this one name.
    const std::string name = "-n $(touch x) %s%n 'a b'\\;*.css";
    ASSERT_EQ(writeFileAtomically(folder / name, kNew), std::nullopt);
    EXPECT_EQ(contentOf(folder / name), kNew);
    EXPECT_EQ(folder.entries(), std::set<std::string>{name});
}

// Failures that happen to root as well: each returns the system's reason and
// leaves what was there exactly as it was, without a temporary file.
TEST(WriteFileAtomically, FailureLeavesEverythingAsItWas) {
    using Check = void (*)(const Folder&);
    // One way to fail: prepare sets up the obstacle, target is relative to the folder, reason is
    // the full expected text, and stillThere looks at the obstacle again afterwards. The lambdas
    // capture nothing, so they convert to plain function pointers.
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
         "folder/palette.css", systemReason(ENOTDIR),
         [](const Folder& f) { EXPECT_EQ(contentOf(f / "folder"), kOld); }},
        {"no such folder", nothingMore, "missing/palette.css", systemReason(ENOENT), nothingMore},
        {"the target is a folder with a file in it (the rename fails)",
         [](const Folder& f) {
             fs::create_directory(f / "palette.css");
             put(f / "palette.css/inside", kOld);
         },
         "palette.css", systemReason(EISDIR),
         [](const Folder& f) { EXPECT_EQ(contentOf(f / "palette.css/inside"), kOld); }},
        {"the target is an empty folder (the rename fails)",
         [](const Folder& f) { fs::create_directory(f / "palette.css"); }, "palette.css",
         systemReason(EISDIR),
         [](const Folder& f) { EXPECT_TRUE(fs::is_empty(f / "palette.css")); }},
        {"a name that ends in a slash", nothingMore, "palette.css/", systemReason(EISDIR),
         nothingMore},
        {"a link that leads round in a circle",
         [](const Folder& f) {
             fs::create_symlink("b.css", f / "a.css");
             // a.css leads to b.css and back again, so following the links never reaches a file
             // and the system answers ELOOP.
             fs::create_symlink("a.css", f / "b.css");
         },
         "a.css", systemReason(ELOOP),
         [](const Folder& f) { EXPECT_EQ(fs::read_symlink(f / "a.css"), "b.css"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Folder folder;
        put(folder / "earlier", kOld);
        c.prepare(folder);
        // Taken after prepare, so that the obstacle itself counts as part of what must stay.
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
    // 64 KiB against a limit of 4096 bytes: the start of the content can be written before the
    // failure comes, which makes it a failure part way and not at opening.
    const std::string large(64 * 1024, 'x');

    struct rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    struct rlimit small = saved;
    // Just the soft limit is lowered. The hard limit stays, so an ordinary user can raise the soft
    // one again afterwards.
    small.rlim_cur = 4096;
    // By default SIGXFSZ ends the process when the limit is hit; ignored, it lets write() return
    // EFBIG instead. The limit and the handler are both restored before the assertions, so an
    // early return cannot pass them on to later tests.
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const auto failure = writeFileAtomically(folder / "palette.json", large);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);

    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(*failure, systemReason(EFBIG));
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
    // 128 KiB is twice the size of the whole file system, so the write must run out of room
    // however little else is stored there.
    const auto failure = writeFileAtomically(target, std::string(128 * 1024, 'x'));
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(*failure, systemReason(ENOSPC));
    EXPECT_EQ(contentOf(target), kOld);
    // Counts the entries: the earlier file has to be the only one.
    EXPECT_EQ(std::distance(fs::directory_iterator(full), fs::directory_iterator()), 1);
    // This also shows that the failed attempt gave its blocks back; space still held by a leftover
    // would make the small file fail too.
    ASSERT_EQ(writeFileAtomically(target, kNew), std::nullopt) << "room again once it is gone";
    EXPECT_EQ(contentOf(target), kNew);
}

TEST(WriteFileAtomically, ReadOnlyFolderForAnOrdinaryUser) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root writes into read-only folders";
    }
    Folder folder;
    put(folder / "palette.gpl", kOld);
    // Without write permission no file can be created or renamed in the folder, although
    // palette.gpl itself stays writable. Reading and searching remain allowed, so the checks below
    // can still open the file.
    fs::permissions(folder / "", fs::perms::owner_read | fs::perms::owner_exec);
    const auto failure = writeFileAtomically(folder / "palette.gpl", kNew);
    ASSERT_TRUE(failure.has_value());
    EXPECT_NE(failure->find("“" + folder.path() + "”"), std::string::npos) << *failure;
    EXPECT_EQ(contentOf(folder / "palette.gpl"), kOld);
}

// What a file left behind is: its content, mode, group and links.
struct FileState {
    std::string content;
    mode_t mode = 0;
    gid_t group = 0;
    nlink_t links = 0;
    // Tells writing in place from replacing: a file renamed over the old name brings another inode
    // number, even with equal content and mode.
    ino_t inode = 0;
};

// stat() follows symbolic links, so for a link this describes the file it leads to.
FileState stateOf(const std::string& path) {
    struct stat status {};
    EXPECT_EQ(::stat(path.c_str(), &status), 0) << path;
    return {contentOf(path), status.st_mode & 07777, status.st_gid, status.st_nlink, status.st_ino};
}

// chmod() sets the mode exactly, whatever the umask let through. A failing ASSERT_EQ in here
// leaves just this helper; the calling test goes on.
void putWithMode(const std::string& path, const std::string& bytes, mode_t mode) {
    put(path, bytes);
    ASSERT_EQ(::chmod(path.c_str(), mode), 0);
}

// A group of the user's other than the one new files get, for the row on
// keeping a file's group: run_unprivileged.sh gives the user a second one.
std::optional<gid_t> secondGroup() {
    // Called with size 0, getgroups() returns the number of groups without storing them. An error
    // gives -1, which max() turns into an empty list.
    std::vector<gid_t> groups(static_cast<std::size_t>(std::max(::getgroups(0, nullptr), 0)));
    // The second call fills the list and returns how many entries it stored, to which the list is
    // then cut.
    groups.resize(static_cast<std::size_t>(
        std::max(::getgroups(static_cast<int>(groups.size()), groups.data()), 0)));
    for (const gid_t group : groups) {
        if (group != ::getegid()) {
            return group;
        }
    }
    return std::nullopt;
}

// Reads whatever arrives at a descriptor until every writer has closed it.
class Drain {
  public:
    // The opening is left to the new thread because opening a FIFO for reading waits until someone
    // opens it for writing; done here it would block the test before the writer had started.
    explicit Drain(std::function<int()> open)
        : thread_([this, open] {
              const int from = open();
              char buffer[4096];
              ssize_t got;
              // read() gives 0 once the last writer has closed its end and a negative value on an
              // error; both end the loop, as does a failed open.
              while (from >= 0 && (got = ::read(from, buffer, sizeof buffer)) > 0) {
                  arrived_.append(buffer, static_cast<std::size_t>(got));
              }
              if (from >= 0) {
                  ::close(from);
              }
          }) {}
    // Joining first makes arrived_ complete and no longer in use by the thread. Call this exactly
    // once: a second join throws, and destroying the object without a join ends the process.
    std::string arrived() {
        thread_.join();
        return arrived_;
    }

  private:
    // Declared before thread_ because members are built in that order, and the thread may append
    // to this string as soon as it starts.
    std::string arrived_;
    std::thread thread_;
};

// The writer on what users already have, as an ordinary user (run by
// export_atomic_write_as_user): each row prepares the folder, writes kNew to
// the target and checks the result, the file's state afterwards and every
// name left in the folder.
TEST(WriteFileAtomically, WhatTheUserHas) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root may write what users may not (run_unprivileged.sh)";
    }
    const std::optional<gid_t> otherGroup = secondGroup();
    ASSERT_TRUE(otherGroup.has_value()) << "the user needs a second group (run_unprivileged.sh)";
    ::umask(022);

    // An empty failure means that the write must succeed. The names in left are compared after
    // check has run, and targets starting with a slash lie outside the folder.
    struct Row {
        const char* what;
        std::function<void(const Folder&)> prepare;
        std::string target;
        std::optional<std::string> failure;  // the whole reason, or part of it
        std::function<void(const Folder&)> check;
        std::set<std::string> left;
    };
    const auto expectFile = [](const std::string& path, const std::string& content, mode_t mode,
                               nlink_t links) {
        const FileState state = stateOf(path);
        EXPECT_EQ(state.content, content) << path;
        EXPECT_EQ(state.mode, mode) << path;
        EXPECT_EQ(state.links, links) << path;
    };
    // These live outside the table because a row's prepare opens them and its check, a separate
    // lambda, finishes with them; both reach them by reference.
    std::optional<Drain> fifoReader;
    int savedOut = -1;
    std::optional<Drain> stdoutReader;
    int terminal = -1;
    std::optional<Drain> terminalReader;
    const Row rows[] = {
        {"a 0600 file keeps its mode",
         [](const Folder& f) { putWithMode(f / "palette.json", kOld, 0600); },
         "palette.json",
         std::nullopt,
         [&](const Folder& f) { expectFile(f / "palette.json", kNew, 0600, 1); },
         {"palette.json"}},
        {"a 0640 file of another group of the user's keeps mode and group",
         [&](const Folder& f) {
             putWithMode(f / "palette.json", kOld, 0640);
             // The owner argument -1 leaves the owner as it is. An ordinary user may change a
             // file's group only to one he belongs to, hence secondGroup().
             ASSERT_EQ(::chown((f / "palette.json").c_str(), static_cast<uid_t>(-1), *otherGroup),
                       0);
         },
         "palette.json",
         std::nullopt,
         [&](const Folder& f) {
             expectFile(f / "palette.json", kNew, 0640, 1);
             EXPECT_EQ(stateOf(f / "palette.json").group, *otherGroup);
         },
         {"palette.json"}},
        {"a 0444 file is refused and left alone",
         [](const Folder& f) { putWithMode(f / "palette.json", kOld, 0444); },
         "palette.json",
         "只读",
         [&](const Folder& f) { expectFile(f / "palette.json", kOld, 0444, 1); },
         {"palette.json"}},
        {"a file with a second hard link is written in place, both names see it",
         [](const Folder& f) {
             // The old content is 38 bytes long, so writing 17 bytes in place must also shorten
             // the file.
             putWithMode(f / "palette.json", kOld + kOld, 0640);
             ASSERT_EQ(::link((f / "palette.json").c_str(), (f / "also.json").c_str()), 0);
         },
         "palette.json",
         std::nullopt,
         [&](const Folder& f) {
             expectFile(f / "palette.json", kNew, 0640, 2);
             // One shared inode means that the two names are still one file; a rename would have
             // left also.json with the old content.
             EXPECT_EQ(stateOf(f / "palette.json").inode, stateOf(f / "also.json").inode);
         },
         {"also.json", "palette.json"}},
        {"a symbolic link stays, the file it points to is replaced in its own folder",
         [](const Folder& f) {
             fs::create_directory(f / "real");
             putWithMode(f / "real/palette.json", kOld, 0600);
             // The link's text is relative and counts from the folder holding the link, not from
             // the directory the test runs in.
             fs::create_symlink("real/palette.json", f / "palette.json");
         },
         "palette.json",
         std::nullopt,
         [&](const Folder& f) {
             EXPECT_EQ(fs::read_symlink(f / "palette.json"), "real/palette.json");
             expectFile(f / "real/palette.json", kNew, 0600, 1);
             EXPECT_EQ(fs::directory_iterator(f / "real")->path().filename(), "palette.json");
             // With exactly one entry, the name checked just before is the whole content of the
             // folder, so no temporary file was left beside the real one.
             EXPECT_EQ(std::distance(fs::directory_iterator(f / "real"), fs::directory_iterator()),
                       1);
         },
         {"palette.json", "real"}},
        {"a link to a file not made yet makes it where the link points",
         [](const Folder& f) {
             fs::create_directory(f / "real");
             fs::create_symlink(f / "real/palette.json", f / "palette.json");
         },
         "palette.json",
         std::nullopt,
         [&](const Folder& f) {
             EXPECT_TRUE(fs::is_symlink(f / "palette.json"));
             // The mode follows from the umask of 022 set at the top of this test: 0666 without
             // the write bits of group and others is 0644.
             expectFile(f / "real/palette.json", kNew, 0644, 1);
         },
         {"palette.json", "real"}},
        {"/dev/null is written to, never replaced",
         [](const Folder&) {},
         "/dev/null",
         std::nullopt,
         [](const Folder&) { EXPECT_TRUE(fs::is_character_file("/dev/null")); },
         {}},
        {"/dev/stdout, a pipe here, is written to, never replaced",
         [&](const Folder&) {
             int ends[2];
             ASSERT_EQ(::pipe(ends), 0);
             // Keeps the real standard output under another descriptor while the pipe takes its
             // place. The pipe's original write end is closed afterwards, which leaves standard
             // output as the test's one writer.
             savedOut = ::dup(STDOUT_FILENO);
             ASSERT_GE(savedOut, 0);
             ASSERT_EQ(::dup2(ends[1], STDOUT_FILENO), STDOUT_FILENO);
             ::close(ends[1]);
             // The lambda runs later in another thread, when the array ends is gone, so the
             // descriptor is copied by value.
             const int from = ends[0];
             stdoutReader.emplace([from] { return from; });
         },
         "/dev/stdout",
         std::nullopt,
         [&](const Folder&) {
             ::dup2(savedOut, STDOUT_FILENO);
             ::close(savedOut);
             // Standard output has to be restored before this call: that closes the pipe's last
             // write end, without which the reader would wait for more and the join would never
             // return.
             EXPECT_EQ(stdoutReader->arrived(), kNew);
             EXPECT_TRUE(fs::is_symlink("/dev/stdout"));
         },
         {}},
        {"/dev/full gives its true reason",
         [](const Folder&) {},
         "/dev/full",
         systemReason(ENOSPC),
         [](const Folder&) { EXPECT_TRUE(fs::is_character_file("/dev/full")); },
         {}},
        {"a FIFO is written straight to",
         [&](const Folder& f) {
             ASSERT_EQ(::mkfifo((f / "palette.json").c_str(), 0600), 0);
             const std::string fifo = f / "palette.json";
             // The reader must be started before the write, since opening a FIFO for writing waits
             // in the same way for a reader.
             fifoReader.emplace([fifo] { return ::open(fifo.c_str(), O_RDONLY | O_CLOEXEC); });
         },
         "palette.json",
         std::nullopt,
         [&](const Folder& f) {
             EXPECT_EQ(fifoReader->arrived(), kNew);
             EXPECT_TRUE(fs::is_fifo(f / "palette.json"));
         },
         {"palette.json"}},
        {"a terminal is written straight to",
         [&](const Folder& f) {
             // Opens the controlling side of a new pseudo-terminal, which has to be granted and
             // unlocked before its other side can be opened by name. O_NOCTTY keeps it from
             // becoming the test's own controlling terminal.
             terminal = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
             ASSERT_GE(terminal, 0);
             ASSERT_EQ(::grantpt(terminal), 0);
             ASSERT_EQ(::unlockpt(terminal), 0);
             fs::create_symlink(::ptsname(terminal), f / "terminal");
             // Raw, so that the bytes arrive as they were written.
             const int side = ::open(::ptsname(terminal), O_RDWR | O_NOCTTY | O_CLOEXEC);
             ASSERT_GE(side, 0);
             struct termios raw {};
             ASSERT_EQ(::tcgetattr(side, &raw), 0);
             ::cfmakeraw(&raw);
             ASSERT_EQ(::tcsetattr(side, TCSANOW, &raw), 0);
             ::close(side);
         },
         "terminal",
         std::nullopt,
         [&](const Folder& f) {
             std::string arrived(kNew.size(), '\0');
             std::size_t got = 0;
             // This side stays open with no end of file to wait for, so the loop counts bytes up
             // to the expected length. One read may return fewer than asked for.
             while (got < arrived.size()) {
                 const ssize_t n = ::read(terminal, arrived.data() + got, arrived.size() - got);
                 ASSERT_GT(n, 0);
                 got += static_cast<std::size_t>(n);
             }
             EXPECT_EQ(arrived, kNew);
             EXPECT_TRUE(fs::is_character_file(f / "terminal"));
             ::close(terminal);
         },
         {"terminal"}},
        {"a writable file in a read-only folder: the folder is named",
         [](const Folder& f) {
             putWithMode(f / "palette.json", kOld, 0644);
             fs::permissions(f.path(), fs::perms::owner_read | fs::perms::owner_exec);
         },
         "palette.json",
         "文件夹“",
         [&](const Folder& f) {
             expectFile(f / "palette.json", kOld, 0644, 1);
             // Gives the folder its rights back once the file in it has been checked.
             fs::permissions(f.path(), fs::perms::owner_all);
         },
         {"palette.json"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Folder folder;
        row.prepare(folder);
        // Device paths are used as they stand; joining them to the folder's path is left to
        // relative targets.
        const std::string target = row.target.starts_with('/') ? row.target : folder / row.target;
        const auto failure = writeFileAtomically(target, kNew);
        if (row.failure) {
            ASSERT_TRUE(failure.has_value());
            EXPECT_NE(failure->find(*row.failure), std::string::npos) << *failure;
            // The table is built before any folder exists, so the folder's own path cannot be part
            // of a row's expected text and is checked here.
            if (row.target == "palette.json" && row.failure->starts_with("文件夹")) {
                EXPECT_NE(failure->find("“" + folder.path() + "”"), std::string::npos) << *failure;
            }
        } else {
            EXPECT_EQ(failure, std::nullopt) << *failure;
        }
        // Runs before the folder goes out of scope, and also collects the reader threads and
        // closes the descriptors that prepare opened.
        row.check(folder);
        EXPECT_EQ(folder.entries(), row.left);
    }
}

// Root replacing a user's file, as an administrator's script may: the new
// file is the user's again, with the old group and mode, not root's.
TEST(WriteFileAtomically, RootKeepsTheOwnerOfAFileItReplaces) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "only root may give a file to another user";
    }
    Folder folder;
    putWithMode(folder / "palette.css", kOld, 0640);
    // Numeric ids are enough for chown(), so neither the user nor the group needs an entry in the
    // system's lists. A file newly made by root would normally belong to root, so these ids
    // survive only if the writer copies them.
    ASSERT_EQ(::chown((folder / "palette.css").c_str(), 65534, 100), 0);
    ASSERT_EQ(writeFileAtomically(folder / "palette.css", kNew), std::nullopt);
    struct stat written {};
    ASSERT_EQ(::stat((folder / "palette.css").c_str(), &written), 0);
    EXPECT_EQ(contentOf(folder / "palette.css"), kNew);
    EXPECT_EQ(written.st_uid, 65534u);
    EXPECT_EQ(written.st_gid, 100u);
    EXPECT_EQ(written.st_mode & 07777, 0640u);
    EXPECT_EQ(folder.entries(), std::set<std::string>{"palette.css"});
}

// shades-palette killed by a stop signal in the middle of writing its file:
// the write is slowed by a library loaded into it (slow_write_shim.cpp),
// which says when it has begun. The earlier file stays as it was, nothing is
// left beside it, and the program ends as the signal ends a program.
TEST(WriteFileAtomically, AStopSignalDuringTheWriteLeavesNothing) {
    const char* program = std::getenv("SHADES_PALETTE");
    const char* shim = std::getenv("SHADES_SLOW_WRITE");
    if (program == nullptr || shim == nullptr) {
        GTEST_SKIP() << "needs SHADES_PALETTE and SHADES_SLOW_WRITE (as CTest sets them)";
    }
    struct Row {
        int signal;
        bool unnamed;  // whether the file system gives files without names
    };
    // SIGKILL cannot be caught, so no program can tidy up after it. It is paired with unnamed
    // files alone, which the kernel frees when their last descriptor closes; a hidden named file
    // would stay behind.
    const Row rows[] = {{SIGTERM, true},  {SIGINT, true},  {SIGHUP, true}, {SIGKILL, true},
                        {SIGTERM, false}, {SIGINT, false}, {SIGHUP, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(::strsignal(row.signal)) +
                     (row.unnamed ? ", unnamed file" : ", hidden named file"));
        Folder folder;
        // The marker file gets a folder of its own, so that it does not appear among the names
        // counted in the other one.
        Folder signs;
        putWithMode(folder / "palette.json", kOld, 0640);
        const FileState before = stateOf(folder / "palette.json");
        const std::string started = signs / "started";
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // As a shell starts a program: the stop signals at their defaults.
            sigset_t none;
            sigemptyset(&none);
            ::sigprocmask(SIG_SETMASK, &none, nullptr);
            // Ignored signals stay ignored across exec, as does the signal mask, so a test run
            // started with SIGHUP ignored would otherwise pass that on to the program.
            for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
                std::signal(signal, SIG_DFL);
            }
            ::setenv("LD_PRELOAD", shim, 1);
            ::setenv("SHADES_SLOW_WRITE_STARTED", started.c_str(), 1);
            if (!row.unnamed) {
                ::setenv("SHADES_SLOW_WRITE_NO_TMPFILE", "1", 1);
            }
            // A sanitizer's run time need not come first before the shim.
            const char* sanitizer = std::getenv("ASAN_OPTIONS");
            ::setenv(
                "ASAN_OPTIONS",
                (std::string(sanitizer != nullptr ? sanitizer : "") + ":verify_asan_link_order=0")
                    .c_str(),
                1);
            const int quiet = ::open("/dev/null", O_WRONLY);
            ::dup2(quiet, STDOUT_FILENO);
            // execl() returns only if the program could not be started. The child then leaves
            // through _exit(), which skips the exit handlers and buffered output copied from the
            // test process; 127 is the shell's usual status for this.
            const std::string output = folder / "palette.json";
            ::execl(program, program, "--output", output.c_str(), "#4682B4",
                    static_cast<char*>(nullptr));
            ::_exit(127);
        }
        // Until the write has begun; a run that never begins fails below.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        int status = 0;
        pid_t ended = 0;
        // Waits for one of three things: the marker file, the time limit, or the early end of the
        // child. With WNOHANG waitpid() returns 0 while the child still runs, so ended stays 0 in
        // the first two cases and the assertions below can tell them apart.
        while (!fs::exists(started) && std::chrono::steady_clock::now() < giveUp &&
               (ended = ::waitpid(child, &status, WNOHANG)) == 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ASSERT_EQ(ended, 0) << "shades-palette ended before its write began, status " << status;
        ASSERT_TRUE(fs::exists(started)) << "the write never began";
        // Mid-write the new content has a name only where there are no
        // unnamed files.
        const std::set<std::string> during = folder.entries();
        // One name is the earlier file alone; the second is the hidden temporary file that holds
        // the new content until it is renamed.
        EXPECT_EQ(during.size(), row.unnamed ? 1u : 2u);
        // The library holds the program still for a minute after its first piece, so the signal
        // arrives with the file partly written.
        ASSERT_EQ(::kill(child, row.signal), 0);
        ASSERT_EQ(::waitpid(child, &status, 0), child);

        // Catching the signal and then exiting with a status would not do: the parent, like a
        // shell, must see that the signal itself ended the program.
        EXPECT_TRUE(WIFSIGNALED(status)) << "status " << status;
        EXPECT_EQ(WIFSIGNALED(status) ? WTERMSIG(status) : 0, row.signal);
        const FileState after = stateOf(folder / "palette.json");
        EXPECT_EQ(after.content, kOld);
        EXPECT_EQ(after.mode, before.mode);
        EXPECT_EQ(after.links, 1u);
        // The same inode shows that the earlier file was never replaced, not even by a copy with
        // equal content.
        EXPECT_EQ(after.inode, before.inode);
        EXPECT_EQ(folder.entries(), std::set<std::string>{"palette.json"});
    }
}

}  // namespace
}  // namespace exporting
