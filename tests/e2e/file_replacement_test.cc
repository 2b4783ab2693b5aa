// End-to-end: the rank file and the report file are replaced whole or not at all.
//
// Each run writes both files through a temporary file renamed over the target. A run that
// cannot write a file says so on standard error and leaves the old file as it was, with no
// temporary file beside it; a symbolic link stays a link; a replaced file keeps its permission
// bits; a file this user may not write is not replaced.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "support/format_text.h"
#include "support/program_dir.h"
#include "support/sample_log.h"
#include "text/text_format.h"
#include "text/texts.h"

namespace zepra {
namespace {

namespace fs = std::filesystem;
using testing::format_text;
using testing::program_dir;
using testing::run_result;
using sv = std::string_view;
using testing::progress;

const std::string kOldRankFile = "  1ID000009  1  0  0";
const std::string kNewRankFile = "  1ID000001  1  0  0";

// A program directory with one message to count and last period's files in place.
struct replacement_fixture {
  program_dir dir;
  replacement_fixture() {
    dir.write("prog/zepra.dat", "");
    dir.write("work/pzn0405.log", testing::posts_log(1));
  }
  run_result run() const {
    return dir.run({"n", "pzn0405.log", "97/03/26", "97/04/05", "pzn0405"});
  }
  std::string cannot_write_rank_file() const {
    return format_text(texts::kCannotWrite, {sv(dir.rank_path("pzn0405.rkn"))});
  }
  std::string previous_rank_file_missing() const {
    return format_text(texts::kPrevRankMissing, {sv(dir.rank_path("pzn0405.rkn"))});
  }
};

// The same file read as the previous rank file and replaced, run after run: only the files of
// the program are left, no temporary file.
TEST(FileReplacement, RunsLeaveNoTemporaryFile) {
  replacement_fixture f;
  f.dir.write("prog/pzn0405.rkn", kOldRankFile);
  f.dir.write("work/rank.txt", "last period\r\n");
  for (int run = 0; run < 3; ++run) {
    run_result r = f.run();
    EXPECT_EQ(0, r.status);
    EXPECT_EQ(progress(1), r.err);
    EXPECT_EQ(kNewRankFile, f.dir.read("prog/pzn0405.rkn"));
    EXPECT_NE(std::string::npos, f.dir.read("work/rank.txt").find("ranking limit = 10"));
    std::set<std::string> prog{f.dir.binary().file_name(), "zepra.dat", "pzn0405.rkn"};
    EXPECT_EQ(prog, f.dir.names_in("prog"));
    EXPECT_EQ((std::set<std::string>{"pzn0405.log", "rank.txt"}), f.dir.names_in("work"));
  }
}

// A rank file and a report file that are symbolic links (relative and absolute): the files
// they name are replaced, and the links stay links.
TEST(FileReplacement, LinkedFilesAreReplacedAndTheLinksKept) {
  replacement_fixture f;
  f.dir.write("prog/history/pzn0405.rkn", kOldRankFile);
  fs::create_symlink("history/pzn0405.rkn", f.dir.host_path("prog/pzn0405.rkn"));
  f.dir.write("reports/rank.txt", "last period\r\n");
  fs::create_symlink(f.dir.host_path("reports/rank.txt"), f.dir.host_path("work/rank.txt"));
  run_result r = f.run();
  EXPECT_EQ(0, r.status);
  EXPECT_EQ(progress(1), r.err);
  EXPECT_TRUE(fs::is_symlink(f.dir.host_path("prog/pzn0405.rkn")));
  EXPECT_TRUE(fs::is_symlink(f.dir.host_path("work/rank.txt")));
  EXPECT_EQ(kNewRankFile, f.dir.read("prog/history/pzn0405.rkn"));
  EXPECT_NE(std::string::npos, f.dir.read("reports/rank.txt").find("ranking limit = 10"));
  EXPECT_EQ((std::set<std::string>{"pzn0405.rkn"}), f.dir.names_in("prog/history"));
  EXPECT_EQ((std::set<std::string>{"rank.txt"}), f.dir.names_in("reports"));
}

// A link to a file that is not there yet: the run creates that file and keeps the link. As the
// previous rank file (the same name), it is missing.
TEST(FileReplacement, ALinkToANewFileCreatesIt) {
  replacement_fixture f;
  if (f.dir.windows()) GTEST_SKIP() << "Wine shows a dangling Unix link as a missing file";
  fs::create_directories(f.dir.host_path("prog/history"));
  fs::create_symlink("history/pzn0405.rkn", f.dir.host_path("prog/pzn0405.rkn"));
  run_result r = f.run();
  EXPECT_EQ(0, r.status);
  EXPECT_EQ(progress(1) + f.previous_rank_file_missing(), r.err);
  EXPECT_TRUE(fs::is_symlink(f.dir.host_path("prog/pzn0405.rkn")));
  EXPECT_EQ(kNewRankFile, f.dir.read("prog/history/pzn0405.rkn"));
}

mode_t mode_of(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

TEST(FileReplacement, ReplacedFilesKeepTheirPermissionBits) {
  replacement_fixture f;
  if (f.dir.windows()) GTEST_SKIP() << "Windows files have no POSIX permission bits";
  f.dir.write("prog/pzn0405.rkn", kOldRankFile);
  f.dir.write("work/rank.txt", "last period\r\n");
  ::chmod(f.dir.host_path("prog/pzn0405.rkn").c_str(), 0640);
  ::chmod(f.dir.host_path("work/rank.txt").c_str(), 0604);
  run_result r = f.run();
  EXPECT_EQ(0, r.status);
  EXPECT_EQ(kNewRankFile, f.dir.read("prog/pzn0405.rkn"));
  EXPECT_EQ(mode_t{0640}, mode_of(f.dir.host_path("prog/pzn0405.rkn")));
  EXPECT_EQ(mode_t{0604}, mode_of(f.dir.host_path("work/rank.txt")));
}

constexpr const char* kSetpriv = "/usr/bin/setpriv";
constexpr unsigned kNobody = 65534;

// Whether the runs of this test drop root's rights: the tests below are about what this user
// may not do, which root may do anyway.
bool runs_as_nobody() { return ::geteuid() == 0; }

// Runs the tool as "nobody" through setpriv when the test runs as root, else as this user.
// `writable` names the folders (relative to the root) that the run may write; as nobody the
// others stay root's.
run_result run_with_fewer_rights(const replacement_fixture& f,
                                 std::initializer_list<const char*> writable) {
  std::vector<std::string> args = {"n", "pzn0405.log", "97/03/26", "97/04/05", "pzn0405"};
  if (!runs_as_nobody()) return f.dir.run(args);
  ::chmod(f.dir.root().c_str(), 0755);
  ::chmod(f.dir.host_path("prog").c_str(), 0755);
  ::chmod(f.dir.host_path("prog/zepra").c_str(), 0755);
  for (const char* d : writable) {
    if (::chown(f.dir.host_path(d).c_str(), kNobody, kNobody) != 0) return {};
  }
  // setpriv starts the binary (through its launcher, when it runs under an emulator).
  std::vector<std::string> argv = {kSetpriv, "--reuid=65534", "--regid=65534", "--clear-groups",
                                   "--"};
  for (const std::string& part : f.dir.binary().command(f.dir.host_path("prog/zepra"))) {
    argv.push_back(part);
  }
  argv.insert(argv.end(), args.begin(), args.end());
  return f.dir.run_host_command(argv);
}

// Why a test about missing rights cannot run here, or empty when it can.
std::string no_fewer_rights(const replacement_fixture& f) {
  if (f.dir.windows()) return "runs the Linux binary under another user";
  if (runs_as_nobody() && ::access(kSetpriv, X_OK) != 0) {
    return std::string("runs as root and cannot drop privileges: no ") + kSetpriv;
  }
  return "";
}

// A rank file that this user may not write, in a directory where the user may create files:
// not replaced, reported, and the report file is still written; the exit status tells that the
// ranking was not saved. As root the tool is run as "nobody" through setpriv.
TEST(FileReplacement, ARankFileThisUserMayNotWriteIsNotReplaced) {
  replacement_fixture f;
  std::string why = no_fewer_rights(f);
  if (!why.empty()) GTEST_SKIP() << why;
  f.dir.write("prog/pzn0405.rkn", kOldRankFile);
  std::string rank_file = f.dir.host_path("prog/pzn0405.rkn");
  ::chmod(rank_file.c_str(), 0444);
  run_result r = run_with_fewer_rights(f, {"prog", "work"});
  EXPECT_EQ(255, r.status);
  EXPECT_EQ(progress(1) + f.cannot_write_rank_file(), r.err);
  EXPECT_EQ(kOldRankFile, f.dir.read("prog/pzn0405.rkn"));
  EXPECT_EQ(mode_t{0444}, mode_of(rank_file));
  EXPECT_NE(std::string::npos, f.dir.read("work/rank.txt").find("ranking limit = 10"));
  std::set<std::string> prog{f.dir.binary().file_name(), "zepra.dat", "pzn0405.rkn"};
  EXPECT_EQ(prog, f.dir.names_in("prog"));
}

// A rank file that this user may write, in a program folder where the user may not create a
// file: it cannot be replaced whole, and it is never written in place (a full disk or a kill
// there would cut it), so it is reported and kept as it was.
TEST(FileReplacement, AWritableRankFileInAFolderThisUserMayNotWriteIsKept) {
  replacement_fixture f;
  std::string why = no_fewer_rights(f);
  if (!why.empty()) GTEST_SKIP() << why;
  f.dir.write("prog/pzn0405.rkn", kOldRankFile);
  std::string rank_file = f.dir.host_path("prog/pzn0405.rkn");
  if (runs_as_nobody()) {
    ASSERT_EQ(0, ::chown(rank_file.c_str(), kNobody, kNobody));
  } else {
    ::chmod(f.dir.host_path("prog").c_str(), 0555);
  }
  run_result r = run_with_fewer_rights(f, {"work"});
  ::chmod(f.dir.host_path("prog").c_str(), 0755);
  EXPECT_EQ(255, r.status);
  EXPECT_EQ(progress(1) + f.cannot_write_rank_file(), r.err);
  EXPECT_EQ(kOldRankFile, f.dir.read("prog/pzn0405.rkn"));
  std::set<std::string> prog{f.dir.binary().file_name(), "zepra.dat", "pzn0405.rkn"};
  EXPECT_EQ(prog, f.dir.names_in("prog"));
}

// A tmpfs of one page mounted at a directory, unmounted when the object goes.
class small_file_system {
 public:
  explicit small_file_system(const std::string& dir) : dir_(dir) {
    fs::create_directories(dir_);
    std::string command =
        "mount -t tmpfs -o size=4k,mode=0755 zepra-test '" + dir_ + "' 2>/dev/null";
    mounted_ = std::system(command.c_str()) == 0;
  }
  ~small_file_system() {
    if (mounted_) std::system(("umount '" + dir_ + "'").c_str());
  }
  small_file_system(const small_file_system&) = delete;
  small_file_system& operator=(const small_file_system&) = delete;
  bool mounted() const { return mounted_; }

 private:
  std::string dir_;
  bool mounted_ = false;
};

// The rank file of the last period lies on a file system with room for one page (the rank
// file beside the program is a link to it): the new one of 250 members (4,253 bytes) does not
// fit. Written in place it would have been cut to 4,096 bytes; now the old file of 3 members
// stays as it was.
TEST(FileReplacement, AFullFileSystemKeepsTheOldRankFile) {
  replacement_fixture f;
  f.dir.write("work/pzn0405.log", testing::posts_log(250));
  small_file_system tmpfs(f.dir.host_path("prog/sub"));
  if (!tmpfs.mounted()) GTEST_SKIP() << "cannot mount a tmpfs here (needs root and mount rights)";
  const std::string old_file = "  3ID000001  1  0  0ID000002  2  0  0ID000003  3  0  0";
  f.dir.write("prog/sub/pzn0405.rkn", old_file);
  fs::create_symlink("sub/pzn0405.rkn", f.dir.host_path("prog/pzn0405.rkn"));
  run_result r = f.run();
  EXPECT_EQ(255, r.status);
  EXPECT_EQ(progress(250) + f.cannot_write_rank_file(), r.err);
  EXPECT_EQ(old_file, f.dir.read("prog/sub/pzn0405.rkn"));
  EXPECT_EQ((std::set<std::string>{"pzn0405.rkn"}), f.dir.names_in("prog/sub"));
  EXPECT_NE(std::string::npos, f.dir.read("work/rank.txt").find("ranking limit = 10"));
}

// A run killed between making its temporary file and the rename left it behind (where the
// system makes it with a name from the start). The next run that writes beside it removes such
// files of zepra's own pattern (this version's and the earlier "<pid>-<n>" one) once they are
// over an hour old; a younger one may belong to a run still going, and other names are not
// zepra's.
TEST(FileReplacement, TemporaryFilesLeftByAKilledRunAreRemovedByTheNextOne) {
  replacement_fixture f;
  f.dir.write("prog/pzn0405.rkn", kOldRankFile);
  const std::string stale[] = {".zepra-0123456789abcdef.tmp", ".zepra-4242-7.tmp"};
  const std::string kept[] = {".zepra-fedcba9876543210.tmp", ".zepra-notes.txt", "zepra-1.tmp"};
  auto two_hours_ago = fs::file_time_type::clock::now() - std::chrono::hours(2);
  for (const std::string& name : stale) {
    f.dir.write("prog/" + name, "cut");
    fs::last_write_time(f.dir.host_path("prog/" + name), two_hours_ago);
  }
  for (const std::string& name : kept) f.dir.write("prog/" + name, "kept");
  fs::last_write_time(f.dir.host_path("prog/.zepra-notes.txt"), two_hours_ago);
  run_result r = f.run();
  EXPECT_EQ(0, r.status);
  EXPECT_EQ(kNewRankFile, f.dir.read("prog/pzn0405.rkn"));
  std::set<std::string> prog{f.dir.binary().file_name(), "zepra.dat", "pzn0405.rkn"};
  prog.insert(std::begin(kept), std::end(kept));
  EXPECT_EQ(prog, f.dir.names_in("prog"));
}

// A link in a folder that others may write and that has the sticky bit (such as /tmp) is
// followed only when its owner is the user running zepra or the folder's owner: a link that
// another user planted there would lead a privileged run to replace any file it names (here a
// 0600 file of root's). As root, the test plants links owned by "nobody".
TEST(FileReplacement, ALinkPlantedInASharedFolderByAnotherUserIsRefused) {
  replacement_fixture f;
  if (f.dir.windows()) GTEST_SKIP() << "Windows has no sticky folders";
  if (::geteuid() != 0) GTEST_SKIP() << "planting a link of another user needs root";
  struct {
    const char* name;
    mode_t folder_mode;
    uid_t folder_owner;
    uid_t link_owner;
    bool followed;
  } cases[] = {
      {"another user's link in a shared folder", 01777, 0, kNobody, false},
      {"this user's link in a shared folder", 01777, 0, 0, true},
      {"the folder owner's link in a shared folder", 01777, kNobody, kNobody, true},
      {"another user's link in a folder without the sticky bit", 0777, 0, kNobody, true},
      {"another user's link in a folder others may not write", 01755, 0, kNobody, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    replacement_fixture g;
    g.dir.write("prog/pzn0405.rkn", kOldRankFile);
    const std::string secret = "root's own\n";
    g.dir.write("secret", secret);
    std::string secret_path = g.dir.host_path("secret");
    ::chmod(secret_path.c_str(), 0600);
    std::string work = g.dir.host_path("work");
    fs::remove(work + "/rank.txt");
    fs::create_symlink(secret_path, work + "/rank.txt");
    ASSERT_EQ(0, ::lchown((work + "/rank.txt").c_str(), c.link_owner, c.link_owner));
    ASSERT_EQ(0, ::chown(work.c_str(), c.folder_owner, c.folder_owner));
    ASSERT_EQ(0, ::chmod(work.c_str(), c.folder_mode));
    run_result r = g.run();
    ::chmod(work.c_str(), 0755);
    EXPECT_EQ(c.followed ? 0 : 255, r.status);
    EXPECT_EQ(progress(1) + (c.followed ? "" : format_text(texts::kCannotWrite, {sv("rank.txt")})),
              r.err);
    EXPECT_TRUE(fs::is_symlink(work + "/rank.txt"));
    std::string now = g.dir.read("secret");
    if (c.followed) {
      EXPECT_NE(std::string::npos, now.find("ranking limit = 10"));
    } else {
      EXPECT_EQ(secret, now);
    }
    EXPECT_EQ(mode_t{0600}, mode_of(secret_path));
    EXPECT_EQ(kNewRankFile, g.dir.read("prog/pzn0405.rkn"));
  }
}

}  // namespace
}  // namespace zepra
