#include <fcntl.h>
#include <grp.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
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
    // run_unprivileged.sh gives the user a second group; an account of one
    // group that runs the tests itself leaves out the row that needs it.
    const std::optional<gid_t> otherGroup = secondGroup();
    ::umask(022);

    struct Row {
        const char* what;
        std::function<void(const Folder&)> prepare;
        std::string target;
        std::optional<std::string> failure;  // the whole reason, or part of it
        std::function<void(const Folder&)> check;
        std::set<std::string> left;
        bool needsSecondGroup = false;
    };
    const auto expectFile = [](const std::string& path, const std::string& content, mode_t mode,
                               nlink_t links) {
        const FileState state = stateOf(path);
        EXPECT_EQ(state.content, content) << path;
        EXPECT_EQ(state.mode, mode) << path;
        EXPECT_EQ(state.links, links) << path;
    };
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
        {"a 2750 file of another group of the user's keeps mode, set-group-ID bit and group",
         [&](const Folder& f) {
             put(f / "palette.json", kOld);
             ASSERT_EQ(::chown((f / "palette.json").c_str(), static_cast<uid_t>(-1), *otherGroup),
                       0);
             ASSERT_EQ(::chmod((f / "palette.json").c_str(), 02750), 0);
         },
         "palette.json",
         std::nullopt,
         [&](const Folder& f) {
             expectFile(f / "palette.json", kNew, 02750, 1);
             EXPECT_EQ(stateOf(f / "palette.json").group, *otherGroup);
         },
         {"palette.json"},
         true},
        {"a 0444 file is refused and left alone",
         [](const Folder& f) { putWithMode(f / "palette.json", kOld, 0444); },
         "palette.json",
         "只读",
         [&](const Folder& f) { expectFile(f / "palette.json", kOld, 0444, 1); },
         {"palette.json"}},
        {"a 4755 file keeps its set-user-ID bit",
         [](const Folder& f) { putWithMode(f / "palette.json", kOld, 04755); },
         "palette.json",
         std::nullopt,
         [&](const Folder& f) { expectFile(f / "palette.json", kNew, 04755, 1); },
         {"palette.json"}},
        {"a 6755 file with a second hard link keeps both bits when written in place",
         [](const Folder& f) {
             putWithMode(f / "palette.json", kOld, 06755);
             ASSERT_EQ(::link((f / "palette.json").c_str(), (f / "also.json").c_str()), 0);
         },
         "palette.json",
         std::nullopt,
         [&](const Folder& f) { expectFile(f / "palette.json", kNew, 06755, 2); },
         {"also.json", "palette.json"}},
        {"a file with a second hard link is written in place, both names see it",
         [](const Folder& f) {
             putWithMode(f / "palette.json", kOld + kOld, 0640);
             ASSERT_EQ(::link((f / "palette.json").c_str(), (f / "also.json").c_str()), 0);
         },
         "palette.json",
         std::nullopt,
         [&](const Folder& f) {
             expectFile(f / "palette.json", kNew, 0640, 2);
             EXPECT_EQ(stateOf(f / "palette.json").inode, stateOf(f / "also.json").inode);
         },
         {"also.json", "palette.json"}},
        {"a symbolic link stays, the file it points to is replaced in its own folder",
         [](const Folder& f) {
             fs::create_directory(f / "real");
             putWithMode(f / "real/palette.json", kOld, 0600);
             fs::create_symlink("real/palette.json", f / "palette.json");
         },
         "palette.json",
         std::nullopt,
         [&](const Folder& f) {
             EXPECT_EQ(fs::read_symlink(f / "palette.json"), "real/palette.json");
             expectFile(f / "real/palette.json", kNew, 0600, 1);
             EXPECT_EQ(fs::directory_iterator(f / "real")->path().filename(), "palette.json");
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
             savedOut = ::dup(STDOUT_FILENO);
             ASSERT_GE(savedOut, 0);
             ASSERT_EQ(::dup2(ends[1], STDOUT_FILENO), STDOUT_FILENO);
             ::close(ends[1]);
             const int from = ends[0];
             stdoutReader.emplace([from] { return from; });
         },
         "/dev/stdout",
         std::nullopt,
         [&](const Folder&) {
             ::dup2(savedOut, STDOUT_FILENO);
             ::close(savedOut);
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
             fs::permissions(f.path(), fs::perms::owner_all);
         },
         {"palette.json"}},
    };
    for (const Row& row : rows) {
        if (row.needsSecondGroup && !otherGroup) {
            std::printf("left out, for an account of one group: %s\n", row.what);
            continue;
        }
        SCOPED_TRACE(row.what);
        Folder folder;
        row.prepare(folder);
        const std::string target = row.target.starts_with('/') ? row.target : folder / row.target;
        const auto failure = writeFileAtomically(target, kNew);
        if (row.failure) {
            ASSERT_TRUE(failure.has_value());
            EXPECT_NE(failure->find(*row.failure), std::string::npos) << *failure;
            if (row.target == "palette.json" && row.failure->starts_with("文件夹")) {
                EXPECT_NE(failure->find("“" + folder.path() + "”"), std::string::npos) << *failure;
            }
        } else {
            EXPECT_EQ(failure, std::nullopt) << *failure;
        }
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

// A set-ID file of root's that an ordinary user may write (the folder and
// the file are everyone's): replaced, the file is the user's own, and a
// set-user-ID or set-group-ID bit would make it a program of the user's or
// of the user's group, so both go; written in place, it stays root's, and
// the system clears them on the user's write. Nothing else changes.
TEST(WriteFileAtomically, SetIdBitsStayOnlyWithTheOwnerAndGroupTheyWereFor) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "only root may make a file for another user to write";
    }
    constexpr uid_t kUser = 65534;
    struct Row {
        const char* what;
        mode_t mode;
        bool hardLinked;
        mode_t after;
        uid_t owner;
    };
    const Row rows[] = {
        {"set-user-ID, replaced", 04777, false, 0777, kUser},
        {"set-group-ID, replaced", 02777, false, 0777, kUser},
        {"both, written in place", 06777, true, 0777, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Folder folder;
        fs::permissions(folder.path(), fs::perms::all);
        const std::string target = folder / "palette.json";
        putWithMode(target, kOld, row.mode);
        if (row.hardLinked) {
            ASSERT_EQ(::link(target.c_str(), (folder / "also.json").c_str()), 0);
        }
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            const bool dropped = ::setgroups(0, nullptr) == 0 &&
                                 ::setresgid(kUser, kUser, kUser) == 0 &&
                                 ::setresuid(kUser, kUser, kUser) == 0;
            ::_exit(!dropped ? 2 : writeFileAtomically(target, kNew) ? 1 : 0);
        }
        int status = -1;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_EQ(status, 0);
        struct stat written {};
        ASSERT_EQ(::stat(target.c_str(), &written), 0);
        EXPECT_EQ(contentOf(target), kNew);
        EXPECT_EQ(written.st_mode & 07777, row.after);
        EXPECT_EQ(written.st_uid, row.owner);
        EXPECT_EQ(written.st_nlink, row.hardLinked ? 2u : 1u);
    }
}

// What a writer killed part way left beside its target goes at the next
// write into that folder, and nothing else does: not a file of the same
// pattern that is open, has a second name, is no plain file or is another
// user's, nor a name that only looks like it.
TEST(WriteFileAtomically, TheNextWriteRemovesOnlyWhatAKilledWriterLeft) {
    Folder folder;
    const std::string leftover = ".shades-export-0123456789abcdef";
    put(folder / leftover, kOld);
    for (const char* name : {".shades-export-0123", ".shades-export-0123456789abcdef0",
                             ".shades-export-0123456789ABCDEF", "shades-export-0123456789abcdef",
                             ".shades-export-012345678zabcdef"}) {
        put(folder / name, kOld);
    }
    put(folder / ".shades-export-1111111111111111", kOld);
    ASSERT_EQ(::link((folder / ".shades-export-1111111111111111").c_str(),
                     (folder / "second-name").c_str()),
              0);
    put(folder / ".shades-export-2222222222222222", kOld);
    const int open = ::open((folder / ".shades-export-2222222222222222").c_str(), O_RDONLY);
    ASSERT_GE(open, 0);
    put(folder / "target-of-link", kOld);
    fs::create_symlink("target-of-link", folder / ".shades-export-3333333333333333");
    fs::create_directory(folder / ".shades-export-4444444444444444");
    ASSERT_EQ(::mkfifo((folder / ".shades-export-5555555555555555").c_str(), 0600), 0);
    if (::geteuid() == 0) {
        put(folder / ".shades-export-6666666666666666", kOld);
        ASSERT_EQ(::chown((folder / ".shades-export-6666666666666666").c_str(), 65534, 65534), 0);
    }
    std::set<std::string> kept = folder.entries();
    kept.erase(leftover);

    ASSERT_EQ(writeFileAtomically(folder / "palette.gpl", kNew), std::nullopt);
    ::close(open);
    kept.insert("palette.gpl");
    EXPECT_EQ(folder.entries(), kept);
    EXPECT_EQ(contentOf(folder / "target-of-link"), kOld);
}

// A descriptor of the process's own, by any of its names, takes the bytes
// where it stands, as standard output does, whatever is behind it: the file
// behind it is never replaced. Each row opens what is behind the descriptor
// and says what it must hold afterwards.
TEST(WriteFileAtomically, WritesThroughTheDescriptorsItNames) {
    struct Behind {
        int descriptor = -1;
        std::function<void()> check;
    };
    struct Row {
        const char* what;
        std::function<Behind(const Folder&)> open;
        std::function<std::string(int)> name;  // of the descriptor
        std::optional<std::string> failure;
    };
    const auto fdName = [](int d) { return "/dev/fd/" + std::to_string(d); };
    const auto procName = [](int d) { return "/proc/self/fd/" + std::to_string(d); };
    // A file the shell opened for a command: `> file` (written from where the
    // descriptor stands) or `>> file` (appended to), with what was there.
    const auto shellFile = [](const Folder& f, int flags, const std::string& before,
                              const std::string& after) {
        put(f / "log", kOld);
        const ino_t inode = stateOf(f / "log").inode;
        const int d = ::open((f / "log").c_str(), flags | O_CLOEXEC);
        EXPECT_EQ(writeAll(d, before), 0);
        const std::string path = f / "log";
        return Behind{d, [path, inode, after] {
                          EXPECT_EQ(contentOf(path), after);
                          EXPECT_EQ(stateOf(path).inode, inode) << "never replaced";
                      }};
    };
    const auto truncated = [&](const Folder& f) {
        return shellFile(f, O_WRONLY | O_TRUNC, "first ", "first " + kNew);
    };
    const auto appended = [&](const Folder& f) {
        return shellFile(f, O_WRONLY | O_APPEND, "", kOld + kNew);
    };
    const Row rows[] = {
        {"a file opened with >, by /proc/self/fd", truncated, procName, std::nullopt},
        {"a file opened with >>, by /dev/fd", appended, fdName, std::nullopt},
        {"a file opened with >>, by a link to /dev/fd/N", appended,
         [&](int d) {
             const std::string link = fs::temp_directory_path() / "shades-export-test-fd-link";
             fs::remove(link);
             fs::create_symlink(fdName(d), link);
             return link;
         },
         std::nullopt},
        {"a file opened with >>, as /dev/stdout",
         [&](const Folder& f) {
             Behind behind = appended(f);
             std::fflush(stdout);
             const int saved = ::dup(STDOUT_FILENO);
             ::dup2(behind.descriptor, STDOUT_FILENO);
             ::close(behind.descriptor);
             behind.descriptor = STDOUT_FILENO;
             behind.check = [saved, check = behind.check] {
                 ::dup2(saved, STDOUT_FILENO);
                 ::close(saved);
                 check();
             };
             return behind;
         },
         [](int) { return std::string("/dev/stdout"); }, std::nullopt},
        {"a pipe",
         [](const Folder&) {
             int ends[2];
             EXPECT_EQ(::pipe2(ends, O_CLOEXEC), 0);
             auto reader = std::make_shared<Drain>([from = ends[0]] { return from; });
             return Behind{ends[1], [reader] { EXPECT_EQ(reader->arrived(), kNew); }};
         },
         fdName, std::nullopt},
        {"a terminal",
         [](const Folder&) {
             const int terminal = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
             EXPECT_GE(terminal, 0);
             EXPECT_EQ(::grantpt(terminal), 0);
             EXPECT_EQ(::unlockpt(terminal), 0);
             const int side = ::open(::ptsname(terminal), O_RDWR | O_NOCTTY | O_CLOEXEC);
             // Raw, so that the bytes arrive as they were written.
             struct termios raw {};
             EXPECT_EQ(::tcgetattr(side, &raw), 0);
             ::cfmakeraw(&raw);
             EXPECT_EQ(::tcsetattr(side, TCSANOW, &raw), 0);
             return Behind{side, [terminal] {
                               std::string arrived(kNew.size(), '\0');
                               std::size_t got = 0;
                               while (got < arrived.size()) {
                                   const ssize_t n =
                                       ::read(terminal, arrived.data() + got, arrived.size() - got);
                                   ASSERT_GT(n, 0);
                                   got += static_cast<std::size_t>(n);
                               }
                               EXPECT_EQ(arrived, kNew);
                               ::close(terminal);
                           }};
         },
         procName, std::nullopt},
        {"a file opened for reading only",
         [](const Folder& f) {
             put(f / "log", kOld);
             const std::string path = f / "log";
             return Behind{::open(path.c_str(), O_RDONLY | O_CLOEXEC),
                           [path] { EXPECT_EQ(contentOf(path), kOld); }};
         },
         fdName, systemReason(EBADF)},
        {"a descriptor that is not open",
         [](const Folder&) {
             const int unused = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
             ::close(unused);
             return Behind{unused, [] {}};
         },
         procName, systemReason(EBADF)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Folder folder;
        Behind behind = row.open(folder);
        ASSERT_GE(behind.descriptor, 0);
        const std::set<std::string> before = folder.entries();
        const std::string name = row.name(behind.descriptor);
        const auto failure = writeFileAtomically(name, kNew);
        if (behind.descriptor != STDOUT_FILENO) {
            ::close(behind.descriptor);
        }
        behind.check();
        EXPECT_EQ(failure, row.failure);
        EXPECT_EQ(folder.entries(), before);
        if (name.starts_with(fs::temp_directory_path().string())) {
            EXPECT_TRUE(fs::is_symlink(name));
            fs::remove(name);
        }
    }
}

// Starts shades-palette as a shell starts a program (the stop signals at
// their defaults), to write steel blue's GIMP palette to `output`, with its
// standard output and error where `out` and `err` are (-1: /dev/null) and
// the environment's further `variables`.
using Variables = std::vector<std::pair<std::string, std::string>>;
pid_t startShadesPalette(const std::string& output, int out = -1, int err = -1,
                         const Variables& variables = {}) {
    const char* program = std::getenv("SHADES_PALETTE");
    const pid_t child = ::fork();
    if (child == 0) {
        sigset_t none;
        sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
            std::signal(signal, SIG_DFL);
        }
        const int quiet = ::open("/dev/null", O_WRONLY);
        ::dup2(out >= 0 ? out : quiet, STDOUT_FILENO);
        ::dup2(err >= 0 ? err : quiet, STDERR_FILENO);
        for (const auto& [name, value] : variables) {
            ::setenv(name.c_str(), value.c_str(), 1);
        }
        ::execl(program, program, "#4682B4", "--format", "gpl", "--output", output.c_str(),
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    return child;
}

// The status waitpid gives for a started program.
int statusOf(pid_t child) {
    int status = -1;
    ::waitpid(child, &status, 0);
    return status;
}

int runShadesPalette(const std::string& output, int out = -1, int err = -1) {
    return statusOf(startShadesPalette(output, out, err));
}

// What the shell hands the program when it writes to its standard output or
// error under another name: `--output /dev/stdout >> log` appends to log,
// even in a folder the user may not write, as `--output -` does.
TEST(WriteFileAtomically, TheProgramWritesThroughItsStandardOutputAndError) {
    if (std::getenv("SHADES_PALETTE") == nullptr) {
        GTEST_SKIP() << "needs SHADES_PALETTE (as CTest sets it)";
    }
    Folder folder;
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    Drain reader([from = ends[0]] { return from; });
    ASSERT_EQ(runShadesPalette("-", ends[1]), 0);
    ::close(ends[1]);
    const std::string palette = reader.arrived();
    ASSERT_TRUE(palette.starts_with("GIMP Palette\n")) << palette;

    struct Row {
        const char* what;
        std::string output;
        int flags;  // of the file behind standard output or error
        bool asError;
    };
    const Row rows[] = {
        {"/dev/stdout >> log", "/dev/stdout", O_APPEND, false},
        {"/dev/stdout > log", "/dev/stdout", O_TRUNC, false},
        {"/dev/fd/1 >> log", "/dev/fd/1", O_APPEND, false},
        {"/proc/self/fd/1 >> log", "/proc/self/fd/1", O_APPEND, false},
        {"/dev/stderr 2>> log", "/dev/stderr", O_APPEND, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        put(folder / "log", kOld);
        const ino_t inode = stateOf(folder / "log").inode;
        const int log = ::open((folder / "log").c_str(), O_WRONLY | row.flags | O_CLOEXEC);
        ASSERT_GE(log, 0);
        if (::geteuid() != 0) {
            fs::permissions(folder.path(), fs::perms::owner_read | fs::perms::owner_exec);
        }
        const int status =
            row.asError ? runShadesPalette(row.output, -1, log) : runShadesPalette(row.output, log);
        ::close(log);
        fs::permissions(folder.path(), fs::perms::owner_all);
        EXPECT_EQ(status, 0);
        EXPECT_EQ(contentOf(folder / "log"), (row.flags == O_APPEND ? kOld : "") + palette);
        EXPECT_EQ(stateOf(folder / "log").inode, inode);
        EXPECT_EQ(folder.entries(), std::set<std::string>{"log"});
    }
}

bool isHiddenName(const std::string& name) {
    static const std::string kPrefix = ".shades-export-";
    return name.size() == kPrefix.size() + 16 && name.starts_with(kPrefix) &&
           name.find_first_not_of("0123456789abcdef", kPrefix.size()) == std::string::npos;
}

// shades-palette stopped at each step of its write, by each stop signal and
// by SIGKILL: held there by a library loaded into it (slow_write_shim.cpp),
// which says when it has got there. The target is whole, old or new, with
// nothing beside it, but for what SIGKILL leaves where the new file has a
// hidden name; the next write into the folder removes that. The program ends
// as the signal ends a program.
TEST(WriteFileAtomically, AWriterStoppedAtAnyStepLeavesNothingNamed) {
    const char* shim = std::getenv("SHADES_SLOW_WRITE");
    if (std::getenv("SHADES_PALETTE") == nullptr || shim == nullptr) {
        GTEST_SKIP() << "needs SHADES_PALETTE and SHADES_SLOW_WRITE (as CTest sets them)";
    }
    enum class Target { Missing, Plain, HardLinked };
    struct Way {
        const char* what;
        bool unnamed;  // whether the file system gives files without names
        Target target;
        std::vector<std::string> steps;  // at which the writer is held, in order
    };
    const Way ways[] = {
        {"an unnamed file replacing the target",
         true,
         Target::Plain,
         {"write", "linkat", "rename"}},
        {"an unnamed file with no target yet", true, Target::Missing, {"write", "linkat"}},
        {"a hidden named file replacing the target", false, Target::Plain, {"write", "rename"}},
        {"a hidden named file with no target yet", false, Target::Missing, {"write", "rename"}},
        {"a target with a second name, written in place", true, Target::HardLinked, {"write"}},
    };
    for (const Way& way : ways) {
        for (const std::string& step : way.steps) {
            for (const int signal : {SIGTERM, SIGINT, SIGHUP, SIGKILL}) {
                // Nothing can keep SIGKILL from leaving a file written in
                // place half new, as docs/file-writing.md says.
                if (way.target == Target::HardLinked && signal == SIGKILL) {
                    continue;
                }
                SCOPED_TRACE(std::string(way.what) + ", held at " + step + ", " +
                             ::strsignal(signal));
                Folder folder;
                Folder signs;
                const std::string target = folder / "palette.gpl";
                std::set<std::string> others;
                if (way.target != Target::Missing) {
                    putWithMode(target, kOld, 0640);
                }
                if (way.target == Target::HardLinked) {
                    ASSERT_EQ(::link(target.c_str(), (folder / "also.gpl").c_str()), 0);
                    others.insert("also.gpl");
                }
                const std::optional<FileState> before =
                    way.target == Target::Missing ? std::nullopt
                                                  : std::optional<FileState>(stateOf(target));
                const bool replacing = before.has_value();
                // Whether the new file is complete under the target's name
                // at the step, whether it has a hidden name then, and whether
                // the signal leaves that.
                const bool linked = step == "rename" || (step == "linkat" && !replacing);
                const bool namedDuring =
                    way.target != Target::HardLinked &&
                    (way.unnamed ? step == "linkat" && replacing : step == "write");
                const bool hidden = namedDuring && signal == SIGKILL;
                // Written in place, the signals wait until the last byte.
                const bool complete = linked || way.target == Target::HardLinked;

                const std::string started = signs / "started";
                // A sanitizer's run time need not come first before the shim.
                const char* sanitizer = std::getenv("ASAN_OPTIONS");
                Variables variables = {
                    {"LD_PRELOAD", shim},
                    {"SHADES_SLOW_WRITE_STARTED", started},
                    {"SHADES_SLOW_WRITE_HOLD", step},
                    {"ASAN_OPTIONS", std::string(sanitizer != nullptr ? sanitizer : "") +
                                         ":verify_asan_link_order=0"}};
                if (!way.unnamed) {
                    variables.emplace_back("SHADES_SLOW_WRITE_NO_TMPFILE", "1");
                }
                const pid_t child = startShadesPalette(target, -1, -1, variables);
                ASSERT_GT(child, 0);
                // Until the writer is held; a run that never gets there fails below.
                const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
                int status = 0;
                pid_t ended = 0;
                while (!fs::exists(started) && std::chrono::steady_clock::now() < giveUp &&
                       (ended = ::waitpid(child, &status, WNOHANG)) == 0) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
                }
                ASSERT_EQ(ended, 0) << "shades-palette ended before the step, status " << status;
                ASSERT_TRUE(fs::exists(started)) << "the writer never got there";
                // The step is the one meant: where the new file has a name.
                std::set<std::string> during = folder.entries();
                EXPECT_EQ(std::erase_if(during, isHiddenName), namedDuring ? 1u : 0u);
                EXPECT_EQ(during.contains("palette.gpl"), replacing || linked);
                ASSERT_EQ(::kill(child, signal), 0);
                status = statusOf(child);

                EXPECT_TRUE(WIFSIGNALED(status)) << "status " << status;
                EXPECT_EQ(WIFSIGNALED(status) ? WTERMSIG(status) : 0, signal);
                std::set<std::string> left = folder.entries();
                EXPECT_EQ(std::erase_if(left, isHiddenName), hidden ? 1u : 0u);
                std::set<std::string> want = others;
                if (replacing || complete) {
                    want.insert("palette.gpl");
                    const FileState after = stateOf(target);
                    EXPECT_EQ(after.content.starts_with("GIMP Palette\n"), complete);
                    if (!complete) {
                        EXPECT_EQ(after.content, kOld);
                        EXPECT_EQ(after.inode, before->inode);
                    }
                    if (before) {
                        EXPECT_EQ(after.mode, before->mode);
                        EXPECT_EQ(after.links, before->links);
                    }
                }
                EXPECT_EQ(left, want);

                // The next write into the folder removes what the killed writer left.
                ASSERT_EQ(runShadesPalette(folder / "next.gpl"), 0);
                want.insert("next.gpl");
                EXPECT_EQ(folder.entries(), want);
            }
        }
    }
}

}  // namespace
}  // namespace exporting
