// The write decision on the memory file system's steps: what is replaced, what refused, what
// written in place, and that a failure at any step leaves the old file and no temporary file;
// and how the memory side opens a previous rank file.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/file_system.h"
#include "platform/memory_file_system.h"

namespace zepra {
namespace {

const std::string kOld = "  1ID000001  1  0  0";
const std::string kNew = "  2ID000002  1  0  0ID000001  2  0  0";

TEST(MemoryFileSystem, AFailureAtAnyStepLeavesTheOldFile) {
  struct {
    write_step step;
    bool ok;
  } cases[] = {{write_step::none, true},
               {write_step::create, false},
               {write_step::write, false},
               {write_step::flush, false},
               {write_step::rename, false}};
  for (const auto& c : cases) {
    for (bool existing : {true, false}) {
      memory_file_system files;
      if (existing) files.files["/p/a.rkn"] = kOld;
      files.failing_step = c.step;
      EXPECT_EQ(c.ok, files.write_file("/p/a.rkn", kNew));
      std::map<std::string, std::string> expected;
      if (c.ok) {
        expected["/p/a.rkn"] = kNew;
      } else if (existing) {
        expected["/p/a.rkn"] = kOld;
      }
      EXPECT_EQ(expected, files.files) << static_cast<int>(c.step) << existing;
      // A temporary file was made beside the target for every write that got past its creation.
      if (c.step == write_step::create) {
        EXPECT_TRUE(files.temporaries.empty());
      } else {
        ASSERT_EQ(1u, files.temporaries.size());
        EXPECT_EQ("/p/.zepra-0000000000000001.tmp", files.temporaries[0]);
      }
    }
  }
}

// What the target is decides: a regular file or nothing is replaced whole; a device is written
// in place; a folder, a FIFO, a socket or a name that cannot be looked at is refused at once,
// with no temporary file made; a file this user may not write is refused.
TEST(MemoryFileSystem, TheKindOfTheTargetDecides) {
  struct {
    const char* name;
    entry_kind kind;  // what /p/a.rkn is (missing: nothing, or the regular file below)
    bool regular;
    bool unwritable;
    bool ok;
    bool replaced;  // through a temporary file
  } cases[] = {
      {"nothing", entry_kind::missing, false, false, true, true},
      {"a regular file", entry_kind::missing, true, false, true, true},
      {"a regular file this user may not write", entry_kind::missing, true, true, false, false},
      {"a device", entry_kind::device, false, false, true, false},
      {"a folder", entry_kind::directory, false, false, false, false},
      {"a FIFO", entry_kind::fifo, false, false, false, false},
      {"a socket", entry_kind::socket, false, false, false, false},
      {"a name that cannot be looked at", entry_kind::unreachable, false, false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    memory_file_system files;
    if (c.regular) files.files["/p/a.rkn"] = kOld;
    if (c.kind != entry_kind::missing) files.others["/p/a.rkn"].kind = c.kind;
    if (c.unwritable) files.unwritable["/p/a.rkn"] = true;
    EXPECT_EQ(c.ok, files.write_file("/p/a.rkn", kNew));
    EXPECT_EQ(c.replaced ? 1u : 0u, files.temporaries.size());
    if (c.replaced) {
      EXPECT_EQ(kNew, files.files["/p/a.rkn"]);
    }
    if (c.regular && !c.ok) {
      EXPECT_EQ(kOld, files.files["/p/a.rkn"]);
    }
    if (c.kind == entry_kind::device) {
      EXPECT_EQ(kNew, files.device_bytes["/p/a.rkn"]);
    }
  }
  // A folder also counts as one when a file lies in it.
  memory_file_system files;
  files.files["/p/a.rkn/inside"] = "x";
  EXPECT_FALSE(files.write_file("/p/a.rkn", kNew));
  // A device that takes no byte (a full disk, as /dev/full) fails the write.
  files.others["/dev/full"].kind = entry_kind::device;
  files.full_devices.insert("/dev/full");
  EXPECT_FALSE(files.write_file("/dev/full", kNew));
}

// A link is followed, relative to its folder or absolute, through further links, to the file
// it names, which is replaced or made while the links stay; a loop is refused.
TEST(MemoryFileSystem, LinksAreFollowedToTheFileTheyName) {
  memory_file_system files;
  files.files["/p/history/real.rkn"] = kOld;
  files.others["/p/a.rkn"] = {.kind = entry_kind::link, .link_target = "history/b.rkn"};
  files.others["/p/history/b.rkn"] = {.kind = entry_kind::link,
                                      .link_target = "/p/history/real.rkn"};
  files.others["/p/new.rkn"] = {.kind = entry_kind::link, .link_target = "/q/made.rkn"};
  files.others["/p/loop1"] = {.kind = entry_kind::link, .link_target = "loop2"};
  files.others["/p/loop2"] = {.kind = entry_kind::link, .link_target = "loop1"};
  EXPECT_TRUE(files.write_file("/p/a.rkn", kNew));
  EXPECT_EQ(kNew, files.files["/p/history/real.rkn"]);
  EXPECT_EQ(entry_kind::link, files.others["/p/a.rkn"].kind);
  EXPECT_EQ("/p/history/.zepra-0000000000000001.tmp", files.temporaries.back());
  EXPECT_TRUE(files.write_file("/p/new.rkn", kNew));
  EXPECT_EQ(kNew, files.files["/q/made.rkn"]);
  EXPECT_FALSE(files.write_file("/p/loop1", kNew));
  EXPECT_EQ(0u, files.files.count("/p/loop1"));
}

// In a folder that others may write and that has the sticky bit, a link is followed only when
// its owner is the user running zepra or the folder's owner (the rule of Linux's own opens):
// another user's link there could point a privileged run at any file.
TEST(MemoryFileSystem, ALinkOfAnotherUserInASharedFolderIsRefused) {
  constexpr uint32_t kUser = 1000;
  constexpr uint32_t kFolderOwner = 0;
  constexpr uint32_t kOther = 2000;
  struct {
    bool shared;
    uint32_t link_owner;
    bool followed;
  } cases[] = {
      {true, kOther, false},
      {true, kUser, true},
      {true, kFolderOwner, true},
      {false, kOther, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "shared " << c.shared << ", owner " << c.link_owner);
    memory_file_system files;
    files.user_id = kUser;
    files.folders["/tmp/"] = {c.shared, kFolderOwner};
    files.others["/tmp/rank.txt"] = {.kind = entry_kind::link, .link_target = "/root/secret"};
    files.owners["/tmp/rank.txt"] = c.link_owner;
    files.files["/root/secret"] = "secret";
    EXPECT_EQ(c.followed, files.write_file("/tmp/rank.txt", kNew));
    EXPECT_EQ(c.followed ? kNew : "secret", files.files["/root/secret"]);
    EXPECT_EQ(c.followed ? 1u : 0u, files.temporaries.size());
  }
}

// The same rule holds for every link on the way to the target: a folder part that is another
// user's link in a shared folder is refused, wherever it stands in the path, also when the
// path was reached through a link.
TEST(MemoryFileSystem, AFolderOnTheWayThatIsAnotherUsersLinkInASharedFolderIsRefused) {
  constexpr uint32_t kUser = 1000;
  constexpr uint32_t kOther = 2000;
  struct {
    const char* target;
    uint32_t link_owner;
    bool written;
  } cases[] = {
      {"/tmp/sub/plaza.rkn", kOther, false}, {"/tmp/sub/deeper/plaza.rkn", kOther, false},
      {"/p/to-sub", kOther, false},  // a link of this user to a path through /tmp/sub
      {"/tmp/sub/plaza.rkn", kUser, true},   {"/p/to-sub", kUser, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.target << ", owner " << c.link_owner);
    memory_file_system files;
    files.user_id = kUser;
    files.folders["/tmp/"] = {true, 0};
    files.others["/tmp/sub"] = {.kind = entry_kind::link, .link_target = "/root/dir"};
    files.owners["/tmp/sub"] = c.link_owner;
    files.others["/p/to-sub"] = {.kind = entry_kind::link, .link_target = "/tmp/sub/plaza.rkn"};
    EXPECT_EQ(c.written, files.write_file(c.target, kNew));
    EXPECT_EQ(c.written ? 1u : 0u, files.temporaries.size());
  }
}

// Temporary files of zepra's pattern over an hour old that this user left beside the target
// (a run killed before its rename) are removed; younger ones, other users' ones and other
// names are kept.
TEST(MemoryFileSystem, StaleTemporaryFilesBesideTheTargetAreRemoved) {
  memory_file_system files;
  const char* removed[] = {"/p/.zepra-0123456789abcdef.tmp", "/p/.zepra-4242-7.tmp"};
  const char* kept[] = {"/p/.zepra-fedcba9876543210.tmp",
                        "/p/.zepra-0000000000000abc.tmp",
                        "/p/.zepra-.tmp",
                        "/p/.zepra-xyz.tmp",
                        "/p/zepra-1.tmp",
                        "/q/.zepra-0123456789abcdef.tmp"};
  for (const char* name : removed) {
    files.files[name] = "cut";
    files.ages[name] = 3601;
  }
  for (const char* name : kept) {
    files.files[name] = "kept";
    files.ages[name] = 7200;
  }
  files.ages["/p/.zepra-fedcba9876543210.tmp"] = 3600;    // not yet over an hour
  files.owners["/p/.zepra-0000000000000abc.tmp"] = 4242;  // another user's
  EXPECT_TRUE(files.write_file("/p/a.rkn", kNew));
  for (const char* name : removed) EXPECT_EQ(0u, files.files.count(name)) << name;
  for (const char* name : kept) EXPECT_EQ(1u, files.files.count(name)) << name;
}

// A temporary name that exists already (planted, or left over) is not used: the next random
// one is.
TEST(MemoryFileSystem, ATakenTemporaryNameIsPassedOver) {
  memory_file_system files;
  files.files["/p/.zepra-0000000000000001.tmp"] = "planted";
  files.others["/p/.zepra-0000000000000002.tmp"].kind = entry_kind::link;
  EXPECT_TRUE(files.write_file("/p/a.rkn", kNew));
  EXPECT_EQ((std::vector<std::string>{"/p/.zepra-0000000000000003.tmp"}), files.temporaries);
  EXPECT_EQ("planted", files.files["/p/.zepra-0000000000000001.tmp"]);
}

// The previous rank file: missing when nothing is there or not a regular file; a regular file
// that cannot be opened is not missing; a read error shows in the source's result.
TEST(MemoryFileSystem, OpeningARegularFileTellsMissingFromCannotOpen) {
  memory_file_system files;
  files.files["/p/there.rkn"] = kOld;
  files.files["/p/locked.rkn"] = kOld;
  files.unopenable.insert("/p/locked.rkn");
  files.others["/p/fifo.rkn"].kind = entry_kind::fifo;
  EXPECT_EQ(open_status::missing, files.open_regular_file("/p/none.rkn").status);
  EXPECT_EQ(open_status::missing, files.open_regular_file("/p/fifo.rkn").status);
  EXPECT_EQ(open_status::cannot_open, files.open_regular_file("/p/locked.rkn").status);
  EXPECT_EQ(nullptr, files.open_for_reading("/p/locked.rkn"));
  opened_file there = files.open_regular_file("/p/there.rkn");
  ASSERT_EQ(open_status::opened, there.status);
  unsigned char buffer[64];
  read_result whole = there.source->read_at(0, buffer, sizeof buffer);
  EXPECT_EQ(kOld.size(), whole.size);
  EXPECT_FALSE(whole.failed);

  struct {
    uint64_t fail_at;
    uint64_t offset;
    size_t size;
    read_result expected;
  } cases[] = {
      {5, 0, 64, {5, true}},   {5, 0, 5, {5, false}},    {5, 5, 1, {0, true}},
      {20, 0, 64, {20, true}}, {20, 0, 20, {20, false}}, {21, 0, 64, {20, false}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << "fail at " << c.fail_at << ", read " << c.offset << "+" << c.size);
    files.read_errors["/p/there.rkn"] = c.fail_at;
    opened_file f = files.open_regular_file("/p/there.rkn");
    read_result got = f.source->read_at(c.offset, buffer, c.size);
    EXPECT_EQ(c.expected.size, got.size);
    EXPECT_EQ(c.expected.failed, got.failed);
  }
}

// Every name of one file has one identity: links (absolute, relative, into a folder, in a chain)
// lead to the file they name; other files, and names that lead nowhere, do not share it.
TEST(MemoryFileSystem, IdentityFollowsLinksToTheFile) {
  memory_file_system files;
  files.files["/p/a.log"] = kOld;
  files.files["/p/b.log"] = kOld;
  files.files["/p/sub/c.log"] = kOld;
  files.others["/dev/tty0"].kind = entry_kind::device;
  auto link = [&](const std::string& name, const std::string& text) {
    files.others[name] = {entry_kind::link, 0, 0, 0, 0, text};
  };
  link("/p/abs", "/p/a.log");
  link("/p/rel", "a.log");
  link("/p/chain", "rel");
  link("/p/down", "sub/c.log");
  link("/p/dangling", "none.log");
  link("/p/loop1", "loop2");
  link("/p/loop2", "loop1");
  std::optional<file_identity> a = files.identify("/p/a.log");
  ASSERT_TRUE(a.has_value());
  EXPECT_EQ(a, files.identify("/p/a.log"));
  EXPECT_EQ(a, files.identify("/p/abs"));
  EXPECT_EQ(a, files.identify("/p/rel"));
  EXPECT_EQ(a, files.identify("/p/chain"));
  EXPECT_NE(a, files.identify("/p/b.log"));
  EXPECT_NE(a, files.identify("/p/down"));
  EXPECT_EQ(files.identify("/p/sub/c.log"), files.identify("/p/down"));
  EXPECT_TRUE(files.identify("/dev/tty0").has_value());
  EXPECT_NE(a, files.identify("/dev/tty0"));
  EXPECT_EQ(std::nullopt, files.identify("/p/none.log"));
  EXPECT_EQ(std::nullopt, files.identify("/p/dangling"));
  EXPECT_EQ(std::nullopt, files.identify("/p/loop1"));
}

// A remembered input is known under any name that leads to it, and nothing else is; a name that
// leads nowhere when remembered leaves nothing to know.
TEST(MemoryFileSystem, RememberedInputsAreKnownUnderEveryName) {
  memory_file_system files;
  files.files["/p/zepra.dat"] = "";
  files.files["plaza.log"] = kOld;
  files.files["/p/plaza.rkn"] = kOld;
  files.others["rank.txt"] = {entry_kind::link, 0, 0, 0, 0, "/p/zepra.dat"};
  files.remember_input("/p/zepra.dat");
  files.remember_input("plaza.log");
  files.remember_input("missing.log");
  EXPECT_TRUE(files.leads_to_input("/p/zepra.dat"));
  EXPECT_TRUE(files.leads_to_input("rank.txt"));
  EXPECT_TRUE(files.leads_to_input("plaza.log"));
  EXPECT_FALSE(files.leads_to_input("/p/plaza.rkn"));
  EXPECT_FALSE(files.leads_to_input("missing.log"));
  EXPECT_FALSE(files.leads_to_input("rank_you.txt"));
}

}  // namespace
}  // namespace zepra
