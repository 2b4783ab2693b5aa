// The disk file system: bytes exactly as stored, files replaced whole, directories refused.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <optional>
#include <random>
#include <set>
#include <string>

#ifndef _WIN32
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "platform/file_system.h"

namespace zepra {
namespace {

namespace fs = std::filesystem;

// A fresh directory under the system's temporary directory, removed with everything in it.
class scratch_dir {
 public:
  scratch_dir() {
    std::random_device random;
    do {
      path_ = fs::temp_directory_path() / ("zepra-fs-" + std::to_string(random()));
    } while (!fs::create_directory(path_));
  }
  ~scratch_dir() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  scratch_dir(const scratch_dir&) = delete;
  scratch_dir& operator=(const scratch_dir&) = delete;

  const fs::path& path() const { return path_; }
  // A path in the directory as the tool passes it (the directory's own path is ASCII here).
  std::string file(const std::string& name) const {
    return path_.string() + static_cast<char>(fs::path::preferred_separator) + name;
  }

 private:
  fs::path path_;
};

std::string read_all(file_system& files, const std::string& path) {
  std::unique_ptr<byte_source> source = files.open_for_reading(path);
  if (source == nullptr) return "(cannot be opened)";
  std::string bytes;
  unsigned char buffer[7];  // an odd size, so reads end inside the text
  for (;;) {
    read_result r = source->read_at(bytes.size(), buffer, sizeof buffer);
    if (r.failed) return "(read error)";
    if (r.size == 0) break;
    bytes.append(reinterpret_cast<const char*>(buffer), r.size);
  }
  return bytes;
}

// CR LF, a lone LF and CR, the DOS end-of-file byte 0x1A, NUL and 0xFF: text mode would change
// or stop at some of them.
constexpr char kRawText[] =
    "line\r\nlf\ncr\r\x1A"
    "after\0nul\xFF\r\n";
const std::string kRawBytes(kRawText, sizeof kRawText - 1);

TEST(DiskFileSystem, WrittenBytesReadBackExactly) {
  scratch_dir dir;
  file_system& files = disk_file_system();
  std::string path = dir.file("raw.log");
  ASSERT_TRUE(files.write_file(path, kRawBytes));
  EXPECT_EQ(kRawBytes, read_all(files, path));
  EXPECT_EQ(kRawBytes.size(), fs::file_size(path));
}

TEST(DiskFileSystem, ReadsByOffset) {
  scratch_dir dir;
  file_system& files = disk_file_system();
  std::string path = dir.file("raw.log");
  ASSERT_TRUE(files.write_file(path, kRawBytes));
  std::unique_ptr<byte_source> source = files.open_for_reading(path);
  ASSERT_NE(nullptr, source);
  struct {
    uint64_t offset;
    size_t size;
    std::string expected;
  } cases[] = {
      {12, 6,
       "\x1A"
       "after"},
      {22, 10, "\xFF\r\n"},  // short: the file ends
      {25, 4, ""},
      {(uint64_t{1} << 32) + 1, 4, ""},  // far past the end, not byte 1 again
  };
  for (const auto& c : cases) {
    unsigned char buffer[16] = {};
    read_result r = source->read_at(c.offset, buffer, c.size);
    EXPECT_FALSE(r.failed) << c.offset;
    EXPECT_EQ(c.expected, std::string(reinterpret_cast<const char*>(buffer), r.size)) << c.offset;
  }
}

// A file that is shorter than it was when opened shrank under the run: what was read came from
// the longer file, so meeting the new end is a read error, for the log as for a rank file.
TEST(DiskFileSystem, AFileThatShrinksWhileOpenIsAReadError) {
  scratch_dir dir;
  file_system& files = disk_file_system();
  std::string path = dir.file("shrinking.log");
  ASSERT_TRUE(files.write_file(path, std::string(100000, 'x')));
  std::unique_ptr<byte_source> log = files.open_for_reading(path);
  opened_file rank = files.open_regular_file(path);
  ASSERT_NE(nullptr, log);
  ASSERT_EQ(open_status::opened, rank.status);
  unsigned char buffer[4096];
  for (byte_source* source : {log.get(), rank.source.get()}) {
    EXPECT_FALSE(source->read_at(0, buffer, sizeof buffer).failed);
  }
  std::filesystem::resize_file(path, 5000);
  for (byte_source* source : {log.get(), rank.source.get()}) {
    read_result r = source->read_at(4096, buffer, sizeof buffer);
    EXPECT_TRUE(r.failed);
    EXPECT_EQ(904u, r.size);  // the bytes still there are delivered
    EXPECT_TRUE(source->read_at(60000, buffer, 10).failed);
    EXPECT_FALSE(source->read_at(100000, buffer, 10).failed);  // the end it had
  }
}

TEST(DiskFileSystem, WritingReplacesAnExistingFileWhole) {
  scratch_dir dir;
  file_system& files = disk_file_system();
  std::string path = dir.file("pzn0405.rkn");
  ASSERT_TRUE(files.write_file(path, std::string(5000, 'x')));
  ASSERT_TRUE(files.write_file(path, "  1ID000001  1  0  0"));
  EXPECT_EQ("  1ID000001  1  0  0", read_all(files, path));
  ASSERT_TRUE(files.write_file(path, ""));
  EXPECT_EQ("", read_all(files, path));
}

std::set<std::string> names_in(const fs::path& dir) {
  std::set<std::string> names;
  for (const fs::directory_entry& e : fs::directory_iterator(dir)) {
    names.insert(e.path().filename().string());
  }
  return names;
}

// Every write goes through a temporary file beside the target; none is left behind, after a
// success or a failure.
TEST(DiskFileSystem, NoTemporaryFileIsLeft) {
  scratch_dir dir;
  fs::create_directory(dir.path() / "logs");
  file_system& files = disk_file_system();
  ASSERT_TRUE(files.write_file(dir.file("pzn0405.rkn"), "old"));
  ASSERT_TRUE(files.write_file(dir.file("pzn0405.rkn"), std::string(100000, 'n')));
  ASSERT_TRUE(files.write_file(dir.file("rank.txt"), ""));
  EXPECT_FALSE(files.write_file(dir.file("logs"), "x"));
  EXPECT_EQ((std::set<std::string>{"logs", "pzn0405.rkn", "rank.txt"}), names_in(dir.path()));
  EXPECT_TRUE(names_in(dir.path() / "logs").empty());
  EXPECT_EQ(std::string(100000, 'n'), read_all(files, dir.file("pzn0405.rkn")));
}

#ifdef _WIN32
TEST(DiskFileSystem, DevicesAreWrittenInPlace) {
  EXPECT_TRUE(disk_file_system().write_file("NUL", "bytes"));
}
#else
// A device is written as it is, never replaced by a regular file (root could rename over it).
// The devices are made in the scratch directory (null and full, as /dev has them), so that a
// fault here cannot replace the system's own.
TEST(DiskFileSystem, DevicesAreWrittenInPlace) {
  scratch_dir dir;
  std::string null_device = dir.file("null");
  std::string full_device = dir.file("full");
  if (::mknod(null_device.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0 ||
      ::mknod(full_device.c_str(), S_IFCHR | 0666, makedev(1, 7)) != 0) {
    GTEST_SKIP() << "cannot make device nodes here (needs root)";
  }
  int probe = ::open(null_device.c_str(), O_WRONLY);
  if (probe < 0) GTEST_SKIP() << "devices cannot be opened on this file system (nodev)";
  ::close(probe);
  fs::create_symlink("full", dir.path() / "full.rkn");
  file_system& files = disk_file_system();
  EXPECT_TRUE(files.write_file(null_device, "bytes"));
  EXPECT_FALSE(files.write_file(full_device, "bytes"));
  EXPECT_FALSE(files.write_file(dir.file("full.rkn"), "bytes"));
  EXPECT_TRUE(fs::is_character_file(null_device));
  EXPECT_TRUE(fs::is_character_file(full_device));
  EXPECT_TRUE(fs::is_symlink(dir.path() / "full.rkn"));
  EXPECT_EQ((std::set<std::string>{"full", "full.rkn", "null"}), names_in(dir.path()));
}

// A symbolic link is followed, as far as it leads: the file it names is replaced (or created)
// and the link stays. A link to a directory, or a loop, is refused.
TEST(DiskFileSystem, LinksAreFollowedAndKept) {
  scratch_dir dir;
  fs::create_directories(dir.path() / "history" / "old");
  file_system& files = disk_file_system();
  ASSERT_TRUE(files.write_file(dir.file("history/old/real.rkn"), "old"));
  fs::create_symlink("old/real.rkn", dir.path() / "history" / "link.rkn");        // relative
  fs::create_symlink(dir.path() / "history" / "link.rkn", dir.path() / "a.rkn");  // to a link
  fs::create_symlink("history/new.rkn", dir.path() / "dangling.rkn");
  fs::create_symlink("history", dir.path() / "dir.rkn");
  fs::create_symlink("loop2.rkn", dir.path() / "loop1.rkn");
  fs::create_symlink("loop1.rkn", dir.path() / "loop2.rkn");

  EXPECT_TRUE(files.write_file(dir.file("a.rkn"), "new"));
  EXPECT_EQ("new", read_all(files, dir.file("history/old/real.rkn")));
  EXPECT_TRUE(fs::is_symlink(dir.path() / "a.rkn"));
  EXPECT_TRUE(fs::is_symlink(dir.path() / "history" / "link.rkn"));

  EXPECT_TRUE(files.write_file(dir.file("dangling.rkn"), "created"));
  EXPECT_TRUE(fs::is_symlink(dir.path() / "dangling.rkn"));
  EXPECT_EQ("created", read_all(files, dir.file("history/new.rkn")));

  EXPECT_FALSE(files.write_file(dir.file("dir.rkn"), "x"));
  EXPECT_FALSE(files.write_file(dir.file("loop1.rkn"), "x"));
  EXPECT_TRUE(fs::is_symlink(dir.path() / "dir.rkn"));
  EXPECT_EQ((std::set<std::string>{"link.rkn", "new.rkn", "old"}),
            names_in(dir.path() / "history"));
  EXPECT_EQ((std::set<std::string>{"real.rkn"}), names_in(dir.path() / "history" / "old"));
}

mode_t mode_of(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// A replaced file keeps its permission bits; a new one gets 0666 less the umask.
TEST(DiskFileSystem, PermissionBitsAreKept) {
  scratch_dir dir;
  file_system& files = disk_file_system();
  for (mode_t mode : {0600, 0640, 0604, 0755, 0666}) {
    std::string path = dir.file("kept.rkn");
    ASSERT_TRUE(files.write_file(path, "old"));
    ASSERT_EQ(0, ::chmod(path.c_str(), mode));
    ASSERT_TRUE(files.write_file(path, "new"));
    EXPECT_EQ(mode, mode_of(path)) << std::oct << mode;
    EXPECT_EQ("new", read_all(files, path));
  }
  mode_t mask = ::umask(022);
  ::umask(mask);
  ASSERT_TRUE(files.write_file(dir.file("fresh.txt"), "x"));
  EXPECT_EQ(0666 & ~mask, mode_of(dir.file("fresh.txt")));
}

// An existing file that this user may not write is not replaced, even in a directory where
// the user could create and rename files. Checked as an unprivileged user: a child process
// gives up root for "nobody" when the test runs as root.
TEST(DiskFileSystem, AFileThisUserMayNotWriteIsNotReplaced) {
  scratch_dir dir;
  file_system& files = disk_file_system();
  std::string path = dir.file("locked.rkn");
  ASSERT_TRUE(files.write_file(path, "previous period"));
  ASSERT_EQ(0, ::chmod(path.c_str(), 0444));
  ASSERT_EQ(0, ::chmod(dir.path().c_str(), 0777));
  pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(2);
    ::_exit(disk_file_system().write_file(path, "replaced") ? 1 : 0);
  }
  int status = 0;
  ASSERT_EQ(pid, ::waitpid(pid, &status, 0));
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == 2) GTEST_SKIP() << "cannot give up root in this environment";
  EXPECT_EQ(0, WEXITSTATUS(status)) << "the write did not fail";
  EXPECT_EQ("previous period", read_all(files, path));
  EXPECT_EQ(mode_t{0444}, mode_of(path));
  EXPECT_EQ((std::set<std::string>{"locked.rkn"}), names_in(dir.path()));
}

// Runs `body` in a child process that gives up root for "nobody" when the test runs as root
// and is ended after ten seconds (a call that waits for a FIFO's other end fails the test
// instead of hanging it); returns the child's exit status, 2 when it could not give up root,
// or 128 + the signal that ended it.
template <typename Body>
int in_child(bool as_nobody, Body body) {
  pid_t pid = ::fork();
  if (pid == 0) {
    ::alarm(10);
    if (as_nobody && ::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) {
      ::_exit(2);
    }
    ::_exit(body());
  }
  int status = 0;
  if (pid < 0 || ::waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Binds a Unix socket at `path` (closed again: the name stays).
bool make_socket(const std::string& path) {
  int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address = {};
  address.sun_family = AF_UNIX;
  if (fd < 0 || path.size() >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  ::close(fd);
  return bound;
}

// A FIFO or a socket as a target is refused at once, never opened (a FIFO would wait for a
// reader); the name stays what it was.
TEST(DiskFileSystem, FifosAndSocketsAreRefusedAtOnce) {
  scratch_dir dir;
  std::string fifo = dir.file("fifo.rkn");
  std::string socket = dir.file("socket.rkn");
  ASSERT_EQ(0, ::mkfifo(fifo.c_str(), 0644));
  if (!make_socket(socket)) GTEST_SKIP() << "cannot bind a Unix socket here";
  int status = in_child(false, [&] {
    bool refused =
        !disk_file_system().write_file(fifo, "x") && !disk_file_system().write_file(socket, "x");
    return refused ? 0 : 1;
  });
  EXPECT_EQ(0, status);
  EXPECT_TRUE(fs::is_fifo(fifo));
  EXPECT_TRUE(fs::is_socket(socket));
  EXPECT_EQ((std::set<std::string>{"fifo.rkn", "socket.rkn"}), names_in(dir.path()));
}

// The previous rank file: missing when nothing is there or it is not a regular file (a
// folder, a FIFO, a socket, a device: never opened, so nothing waits); a regular file this user
// may not read is there but cannot be opened.
TEST(DiskFileSystem, OpeningARegularFileTellsMissingFromCannotOpen) {
  scratch_dir dir;
  file_system& files = disk_file_system();
  ASSERT_TRUE(files.write_file(dir.file("there.rkn"), "  0"));
  ASSERT_TRUE(files.write_file(dir.file("locked.rkn"), "  0"));
  ASSERT_EQ(0, ::chmod(dir.file("locked.rkn").c_str(), 0));
  ASSERT_EQ(0, ::chmod(dir.path().c_str(), 0755));
  fs::create_directory(dir.path() / "folder.rkn");
  ASSERT_EQ(0, ::mkfifo(dir.file("fifo.rkn").c_str(), 0644));
  fs::create_symlink("there.rkn", dir.path() / "link.rkn");
  struct {
    std::string path;
    open_status status;
  } cases[] = {
      {dir.file("there.rkn"), open_status::opened},
      {dir.file("link.rkn"), open_status::opened},
      {dir.file("none.rkn"), open_status::missing},
      {dir.file("none/inside.rkn"), open_status::missing},
      {dir.file("there.rkn/inside.rkn"), open_status::missing},
      {dir.file(std::string(300, 'n') + ".rkn"), open_status::missing},  // no file has the name
      {dir.file("folder.rkn"), open_status::missing},
      {dir.file("fifo.rkn"), open_status::missing},
      {"/dev/null", open_status::missing},
      {dir.file("locked.rkn"), open_status::cannot_open},
  };
  int status = in_child(true, [&] {
    for (const auto& c : cases) {
      opened_file f = disk_file_system().open_regular_file(c.path);
      if (f.status != c.status || (f.source != nullptr) != (c.status == open_status::opened)) {
        return 10 + static_cast<int>(&c - cases);
      }
    }
    return 0;
  });
  if (status == 2) GTEST_SKIP() << "cannot give up root in this environment";
  EXPECT_EQ(0, status) << "case " << status - 10 << " failed";
}

// A link in a folder that others may write and that has the sticky bit is followed only when it
// is this user's or the folder owner's. As root the test plants links of "nobody".
TEST(DiskFileSystem, ALinkOfAnotherUserInASharedFolderIsRefused) {
  if (::geteuid() != 0) GTEST_SKIP() << "planting a link of another user needs root";
  constexpr uid_t kNobody = 65534;
  struct {
    mode_t folder_mode;
    uid_t folder_owner;
    uid_t link_owner;
    bool followed;
  } cases[] = {
      {01777, 0, kNobody, false}, {01777, 0, 0, true},       {01777, kNobody, kNobody, true},
      {0777, 0, kNobody, true},   {01775, 0, kNobody, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << std::oct << c.folder_mode << std::dec << " owned by "
                                      << c.folder_owner << ", link of " << c.link_owner);
    scratch_dir dir;
    fs::create_directory(dir.path() / "shared");
    ASSERT_TRUE(disk_file_system().write_file(dir.file("secret"), "secret"));
    std::string link = dir.file("shared/rank.txt");
    fs::create_symlink(dir.file("secret"), link);
    ASSERT_EQ(0, ::lchown(link.c_str(), c.link_owner, c.link_owner));
    ASSERT_EQ(0, ::chown(dir.file("shared").c_str(), c.folder_owner, c.folder_owner));
    ASSERT_EQ(0, ::chmod(dir.file("shared").c_str(), c.folder_mode));
    EXPECT_EQ(c.followed, disk_file_system().write_file(link, "report"));
    EXPECT_EQ(c.followed ? "report" : "secret", read_all(disk_file_system(), dir.file("secret")));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ((std::set<std::string>{"rank.txt"}), names_in(dir.path() / "shared"));
  }
}

// The same holds for a link that is a folder on the way ("shared/sub/rank.txt" with "sub" a
// link to a folder of root's).
TEST(DiskFileSystem, AFolderOnTheWayThatIsAnotherUsersLinkInASharedFolderIsRefused) {
  if (::geteuid() != 0) GTEST_SKIP() << "planting a link of another user needs root";
  constexpr uid_t kNobody = 65534;
  struct {
    mode_t folder_mode;
    uid_t link_owner;
    bool followed;
  } cases[] = {{01777, kNobody, false}, {01777, 0, true}, {0777, kNobody, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << std::oct << c.folder_mode << std::dec << ", link of " << c.link_owner);
    scratch_dir dir;
    fs::create_directory(dir.path() / "shared");
    fs::create_directory(dir.path() / "private");
    ASSERT_TRUE(disk_file_system().write_file(dir.file("private/rank.txt"), "secret"));
    std::string link = dir.file("shared/sub");
    fs::create_symlink(dir.file("private"), link);
    ASSERT_EQ(0, ::lchown(link.c_str(), c.link_owner, c.link_owner));
    ASSERT_EQ(0, ::chmod(dir.file("shared").c_str(), c.folder_mode));
    EXPECT_EQ(c.followed, disk_file_system().write_file(link + "/rank.txt", "report"));
    EXPECT_EQ(c.followed ? "report" : "secret",
              read_all(disk_file_system(), dir.file("private/rank.txt")));
    EXPECT_EQ((std::set<std::string>{"rank.txt"}), names_in(dir.path() / "private"));
  }
}

// A write that the file system cannot take whole (here a file size limit, as a full disk) fails
// and leaves the old file and no temporary file, whether the new one was to be 4,097 bytes or
// far more.
TEST(DiskFileSystem, AWriteThatDoesNotFitKeepsTheOldFile) {
  scratch_dir dir;
  std::string path = dir.file("pzn0405.rkn");
  ASSERT_TRUE(disk_file_system().write_file(path, "  1ID000001  1  0  0"));
  for (size_t size : {size_t{4097}, size_t{1} << 20}) {
    int status = in_child(false, [&] {
      ::signal(SIGXFSZ, SIG_IGN);
      struct rlimit limit = {4096, 4096};
      if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 3;
      return disk_file_system().write_file(path, std::string(size, 'n')) ? 1 : 0;
    });
    EXPECT_EQ(0, status) << size;
    EXPECT_EQ("  1ID000001  1  0  0", read_all(disk_file_system(), path));
    EXPECT_EQ((std::set<std::string>{"pzn0405.rkn"}), names_in(dir.path()));
  }
}
#endif

// A run killed before its rename left its temporary file (where the system names it from the
// start): the next write beside it removes temporary files of zepra's pattern (and of the
// earlier "<pid>-<n>" one) once they are over an hour old, and keeps younger ones and other
// names.
TEST(DiskFileSystem, StaleTemporaryFilesBesideTheTargetAreRemoved) {
  scratch_dir dir;
  file_system& files = disk_file_system();
  const std::string stale[] = {".zepra-0123456789abcdef.tmp", ".zepra-4242-7.tmp"};
  const std::string kept[] = {".zepra-fedcba9876543210.tmp", ".zepra-notes.tmp", "zepra-1.tmp"};
  auto two_hours_ago = fs::file_time_type::clock::now() - std::chrono::hours(2);
  for (const std::string& name : stale) {
    ASSERT_TRUE(files.write_file(dir.file(name), "cut"));
    fs::last_write_time(dir.path() / name, two_hours_ago);
  }
  for (const std::string& name : kept) ASSERT_TRUE(files.write_file(dir.file(name), "kept"));
  fs::last_write_time(dir.path() / ".zepra-notes.tmp", two_hours_ago);
  ASSERT_TRUE(files.write_file(dir.file("rank.txt"), "report"));
  std::set<std::string> names(std::begin(kept), std::end(kept));
  names.insert("rank.txt");
  EXPECT_EQ(names, names_in(dir.path()));
}

TEST(DiskFileSystem, DirectoriesAndMissingFilesAreRefused) {
  scratch_dir dir;
  fs::create_directory(dir.path() / "logs");
  file_system& files = disk_file_system();
  EXPECT_EQ(nullptr, files.open_for_reading(dir.file("logs")));
  EXPECT_EQ(nullptr, files.open_for_reading(dir.file("missing.log")));
  EXPECT_FALSE(files.write_file(dir.file("logs"), "x"));
  EXPECT_FALSE(files.write_file(dir.file("gone") + "/pzn0405.rkn", "x"));
  EXPECT_TRUE(fs::is_directory(dir.path() / "logs"));
}

TEST(DiskFileSystem, Cp932NamesNameTheirCharacters) {
  scratch_dir dir;
  file_system& files = disk_file_system();
  const std::string name = "\x95\x5C\x8E\xA6\x81\x60.log";  // 表示～.log
  ASSERT_TRUE(files.write_file(dir.file(name), "bytes"));
  EXPECT_EQ("bytes", read_all(files, dir.file(name)));
#ifdef _WIN32
  // The file carries the characters themselves, whatever the ANSI code page of the system.
  EXPECT_TRUE(fs::exists(dir.path() / L"\u8868\u793A\uFF5E.log"));
#else
  EXPECT_TRUE(fs::exists(dir.path() / name));
#endif
}

// Two names of one file (a hard link, a symbolic link, a path through "..") have one identity;
// another file with the same bytes has another, and a name that leads nowhere none.
TEST(DiskFileSystem, IdentityIsTheFileWhateverNameLeadsToIt) {
  scratch_dir dir;
  file_system& files = disk_file_system();
  ASSERT_TRUE(files.write_file(dir.file("a.log"), "bytes"));
  ASSERT_TRUE(files.write_file(dir.file("b.log"), "bytes"));
  fs::create_directory(dir.path() / "sub");
  std::optional<file_identity> a = files.identify(dir.file("a.log"));
  ASSERT_TRUE(a.has_value());
  EXPECT_EQ(a, files.identify(dir.file("a.log")));
  EXPECT_EQ(a, files.identify(dir.file("sub") + "/../a.log"));
  EXPECT_NE(a, files.identify(dir.file("b.log")));
  EXPECT_EQ(std::nullopt, files.identify(dir.file("none.log")));
  std::error_code ec;
  fs::create_hard_link(dir.path() / "a.log", dir.path() / "hard.log", ec);
  if (!ec) {
    EXPECT_EQ(a, files.identify(dir.file("hard.log")));
  }
#ifndef _WIN32
  fs::create_symlink("a.log", dir.path() / "soft.log");
  fs::create_symlink("sub/../soft.log", dir.path() / "chain.log");
  EXPECT_EQ(a, files.identify(dir.file("soft.log")));
  EXPECT_EQ(a, files.identify(dir.file("chain.log")));
  fs::create_symlink("none.log", dir.path() / "dangling.log");
  EXPECT_EQ(std::nullopt, files.identify(dir.file("dangling.log")));
#endif
}

}  // namespace
}  // namespace zepra
