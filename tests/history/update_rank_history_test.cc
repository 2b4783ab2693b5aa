// The rank history step: reading the previous rank file, the change marks, the next rank file.
#include "history/update_rank_history.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "ranking/rank_posters.h"
#include "support/store_builder.h"
#include "platform/memory_file_system.h"

namespace zepra {
namespace {

using namespace std::string_literals;

constexpr char kPrev[] = "/z/plazoni.rkn";
constexpr char kNext[] = "/z/pzn0405.rkn";

enum class mode { posts, youbun, bytes };

// One entry of a rank file: the 8-byte ID and the nine characters of its three rank fields.
std::string entry(std::string_view id, std::string_view ranks) {
  EXPECT_EQ(8u, id.size());
  EXPECT_EQ(9u, ranks.size());
  return std::string(id) + std::string(ranks);
}

// An 8-byte ID: `prefix`, then `k` padded on the left with zeros.
std::string numbered_id(std::string_view prefix, int k) {
  std::string id(prefix);
  std::string digits = std::to_string(k);
  id.append(8 - id.size() - digits.size(), '0');
  id.append(digits);
  return id;
}

struct history_run {
  testing::test_store store;
  memory_file_system files;
  string_sink err;

  explicit history_run(mode m = mode::posts) {
    store.prev_rank_path = kPrev;
    store.next_rank_path = kNext;
    testing::tally_as(store, m == mode::youbun  ? run_command::youbun
                             : m == mode::bytes ? run_command::bytes
                                                : run_command::posts);
  }

  // Enters a poster after the ones already entered, and its counts into the totals, as the
  // scan does: no rank or mark yet.
  void add(std::string_view id, uint64_t sum, uint64_t youbun = 0, uint64_t bytes = 0) {
    ASSERT_EQ(8u, id.size());
    testing::add_poster(store, {.id = id,
                                .writes = sum,
                                .sum_rank = 0,
                                .sum_mark = 0,
                                .youbun = youbun,
                                .youbun_mark = 0,
                                .bytes = bytes,
                                .bytes_mark = 0});
  }

  // The ranking, then the rank history, as a run makes them.
  history_outcome run() {
    rank_posters(store, tallied(store));
    return update_rank_history(store, store, files, err);
  }

  std::vector<int> marks(uint8_t poster_record::*mark) const {
    std::vector<int> all;
    for (int s = 0; s < store.poster_count; ++s) all.push_back(store.posters[s].*mark);
    return all;
  }
  std::string next_file() const {
    auto it = files.files.find(kNext);
    return it == files.files.end() ? "<none>" : it->second;
  }
};

TEST(UpdateRankHistory, MarkRuleComparesRanksAsUnsigned16BitNumbers) {
  struct mark_case {
    std::string field;  // the previous sum rank field
    int cur;            // the poster's sum rank in this run
    uint16_t prev;      // the field's value
    change_mark mark;
  } cases[] = {
      {"  5", 2, 5, kRose},        {"  6", 2, 6, kRoseFar}, {"  2", 5, 2, kFell},
      {"  2", 6, 2, kFellFar},     {"  3", 3, 3, kSame},    {"  1", 4, 1, kFell},
      {"  1", 5, 1, kFellFar},     {"  4", 1, 4, kRose},    {"  5", 1, 5, kRoseFar},
      {"  7", 4, 7, kRose},        {"  8", 4, 8, kRoseFar}, {" -1", 1, 65535, kRoseFar},
      {"-99", 1, 65437, kRoseFar}, {"   ", 1, 0, kFell},    {"   ", 5, 0, kFellFar},
      {" +3", 3, 3, kSame},        {"\t 3", 3, 3, kSame},   {"3x ", 3, 3, kSame},
      {"x3 ", 1, 0, kFell},        {"\0 3"s, 1, 0, kFell},  {"255", 1, 255, kRoseFar},
  };
  for (const mark_case& c : cases) {
    SCOPED_TRACE("field \"" + c.field + "\", rank " + std::to_string(c.cur));
    history_run h;
    for (int k = 1; k < c.cur; ++k) {
      h.add(numbered_id("FILL", k), 100u - static_cast<uint32_t>(k));
    }
    h.add("TARGET  ", 1);
    h.files.files[kPrev] = "  1" + entry("TARGET  ", c.field + "  0  0");
    h.run();
    ASSERT_EQ(c.cur, h.store.posters[c.cur - 1].sum_rank);
    ASSERT_EQ(1, h.store.prev_count);
    EXPECT_EQ(c.prev, h.store.prev_ranking[0].sum_rank);
    EXPECT_EQ(c.mark, h.store.posters[c.cur - 1].sum_mark);
    EXPECT_EQ(kSame, h.store.posters[c.cur - 1].youbun_mark);
    EXPECT_EQ(kSame, h.store.posters[c.cur - 1].bytes_mark);
    for (int k = 1; k < c.cur; ++k) EXPECT_EQ(kNewEntry, h.store.posters[k - 1].sum_mark);
  }
}

TEST(UpdateRankHistory, WritesTheNextRankFileInSlotOrder) {
  struct file_case {
    const char* name;
    mode m;
    std::vector<std::vector<uint64_t>> posters;  // sum, youbun, bytes; IDs P, Q, R, ...
    std::string bytes;
  } cases[] = {
      {"two posters: 37 bytes, no ranks of a measure",
       mode::posts,
       {{1}, {3}},
       "  2" + entry("Q       ", "  1  0  0") + entry("P       ", "  2  0  0")},
      {"youbun ranks in the order of the sums",
       mode::youbun,
       {{2, 0}, {5, 3}, {2, 0}, {5, 5}, {2, 4}, {1, 0}},
       "  6" + entry("S       ", "  1  1  0") + entry("Q       ", "  1  3  0") +
           entry("T       ", "  3  2  0") + entry("P       ", "  3  4  0") +
           entry("R       ", "  3  4  0") + entry("U       ", "  6  4  0")},
      {"bytes ranks in the order of the sums",
       mode::bytes,
       {{4, 0, 100}, {4, 0, 300}, {2, 0, 300}, {4, 0, 300}},
       "  4" + entry("Q       ", "  1  0  1") + entry("S       ", "  1  0  1") +
           entry("P       ", "  1  0  4") + entry("R       ", "  4  0  1")},
  };
  for (const file_case& c : cases) {
    SCOPED_TRACE(c.name);
    history_run h(c.m);
    char name = 'P';
    for (const std::vector<uint64_t>& p : c.posters) {
      h.add(std::string(1, name++) + "       ", p[0], p.size() > 1 ? p[1] : 0,
            p.size() > 2 ? p[2] : 0);
    }
    h.run();
    EXPECT_EQ(c.bytes, h.next_file());
    EXPECT_EQ("", h.err.bytes);
  }
}

TEST(UpdateRankHistory, FullTableFillsEveryThreeCharacterField) {
  history_run h;
  for (int k = 1; k <= kMaxPosters; ++k) {
    h.add(numbered_id("ID", k), static_cast<uint32_t>(k));
  }
  h.run();
  std::string file = h.next_file();
  ASSERT_EQ(3u + 17u * kMaxPosters, file.size());
  EXPECT_EQ("255" + entry("ID000255", "  1  0  0"), file.substr(0, 20));
  EXPECT_EQ(entry("ID000100", "156  0  0"), file.substr(3 + 17 * 155, 17));
  EXPECT_EQ(entry("ID000001", "255  0  0"), file.substr(file.size() - 17));
}

TEST(UpdateRankHistory, WithoutAPreviousFileEveryMarkIsNew) {
  history_run h;
  h.add("AAAAAAAA", 2);
  h.add("BBBBBBBB", 1);
  h.files.files["/z/other.rkn"] = "  1" + entry("AAAAAAAA", "  1  0  0");
  h.run();
  std::vector<int> all_new{kNewEntry, kNewEntry};
  EXPECT_EQ(all_new, h.marks(&poster_record::sum_mark));
  EXPECT_EQ(all_new, h.marks(&poster_record::youbun_mark));
  EXPECT_EQ(all_new, h.marks(&poster_record::bytes_mark));
  EXPECT_EQ(0, h.store.prev_count);
  EXPECT_EQ("  2" + entry("AAAAAAAA", "  1  0  0") + entry("BBBBBBBB", "  2  0  0"), h.next_file());
  EXPECT_EQ("", h.err.bytes);
}

// Posters A, B, C with sum ranks 1, 2, 3 in a run without youbun and bytes ranks.
TEST(UpdateRankHistory, ReadsThePreviousFileUpToWhatItHolds) {
  const std::string a = "AAAAAAAA", b = "BBBBBBBB", c = "CCCCCCCC";
  struct read_case {
    const char* name;
    std::string prev;
    int prev_count;
    std::vector<int> sum_marks;
  } cases[] = {
      {"a file of a run without youbun and bytes ranks",
       "  3" + entry(c, "  1  0  0") + entry(a, "  2  0  0") + entry(b, "  2  0  0"),
       3,
       {kRose, kSame, kFell}},
      {"count 0", "  0" + entry(a, "  1  0  0"), 0, {kNewEntry, kNewEntry, kNewEntry}},
      {"negative count", " -1" + entry(a, "  1  0  0"), 0, {kNewEntry, kNewEntry, kNewEntry}},
      {"empty file", "", 0, {kNewEntry, kNewEntry, kNewEntry}},
      {"one byte", "1", 0, {kNewEntry, kNewEntry, kNewEntry}},
      {"two bytes", " 1", 0, {kNewEntry, kNewEntry, kNewEntry}},
      {"count without entries", "  1", 0, {kNewEntry, kNewEntry, kNewEntry}},
      {"count 999 with two entries",
       "999" + entry(a, "  1  0  0") + entry(c, "  1  0  0"),
       2,
       {kSame, kNewEntry, kFell}},
      {"count above the entries held",
       "  5" + entry(b, "  9  0  0"),
       1,
       {kNewEntry, kRoseFar, kNewEntry}},
      {"left-aligned count",
       "2  " + entry(a, "  1  0  0") + entry(b, "  1  0  0"),
       2,
       {kSame, kFell, kNewEntry}},
      {"entry cut short keeps the entries before it",
       "  2" + entry(a, "  1  0  0") + entry(b, "  2  0  0").substr(0, 16),
       1,
       {kSame, kNewEntry, kNewEntry}},
      {"entry cut inside its ID",
       "  2" + entry(a, "  1  0  0") + "BBBB",
       1,
       {kSame, kNewEntry, kNewEntry}},
      {"duplicate IDs: the first entry decides",
       "  2" + entry(b, "  5  0  0") + entry(b, "  2  0  0"),
       2,
       {kNewEntry, kRose, kNewEntry}},
      {"unknown IDs are ignored",
       "  3" + entry("ZZZZZZZZ", "  1  0  0") + entry("aaaaaaaa", "  1  0  0") +
           entry(c, "  3  0  0"),
       3,
       {kNewEntry, kNewEntry, kSame}},
  };
  for (const read_case& rc : cases) {
    SCOPED_TRACE(rc.name);
    history_run h;
    h.add(a, 3);
    h.add(b, 2);
    h.add(c, 1);
    h.files.files[kPrev] = rc.prev;
    h.run();
    EXPECT_EQ(rc.prev_count, h.store.prev_count);
    EXPECT_EQ(rc.sum_marks, h.marks(&poster_record::sum_mark));
    // Every entry of such a file holds 0 for the other two ranks, as this run does.
    std::vector<int> other;
    for (int m : rc.sum_marks) other.push_back(m == kNewEntry ? kNewEntry : kSame);
    EXPECT_EQ(other, h.marks(&poster_record::youbun_mark));
    EXPECT_EQ(other, h.marks(&poster_record::bytes_mark));
    EXPECT_EQ("  3" + entry(a, "  1  0  0") + entry(b, "  2  0  0") + entry(c, "  3  0  0"),
              h.next_file());
    EXPECT_EQ(rc.prev, h.files.files[kPrev]);
    EXPECT_EQ("", h.err.bytes);
  }
}

TEST(UpdateRankHistory, StoresAtMost255PreviousEntries) {
  std::string prev = "300";
  for (int k = 1; k <= 300; ++k) {
    prev += entry(numbered_id("E", k), "  1  1  1");
  }
  history_run h;
  h.add("E0000001", 3);
  h.add("E0000255", 2);
  h.add("E0000256", 1);
  h.files.files[kPrev] = prev;
  h.run();
  EXPECT_EQ(255, h.store.prev_count);
  EXPECT_STREQ("E0000255", h.store.prev_ranking[254].id_number);
  EXPECT_EQ((std::vector<int>{kSame, kFell, kNewEntry}), h.marks(&poster_record::sum_mark));
  // A previous youbun rank of 1 against this run's 0.
  EXPECT_EQ((std::vector<int>{kRose, kRose, kNewEntry}), h.marks(&poster_record::youbun_mark));
}

TEST(UpdateRankHistory, MarksEachKindOfRankOnItsOwn) {
  struct kinds_case {
    const char* name;
    mode m;
    std::string prev_ranks;  // of poster T, which ranks 1 by sum and 3 by its measure
    std::vector<int> marks;  // sum, youbun, bytes
    std::string next;
  } cases[] = {
      {"youbun",
       mode::youbun,
       "  6  2  0",
       {kRoseFar, kFell, kSame},
       "  3" + entry("T       ", "  1  3  0") + entry("A       ", "  2  1  0") +
           entry("B       ", "  2  2  0")},
      {"bytes",
       mode::bytes,
       "  2  0  9",
       {kRose, kSame, kRoseFar},
       "  3" + entry("T       ", "  1  0  3") + entry("A       ", "  2  0  1") +
           entry("B       ", "  2  0  2")},
  };
  for (const kinds_case& c : cases) {
    SCOPED_TRACE(c.name);
    history_run h(c.m);
    h.add("B       ", 1, 4, 4);
    h.add("T       ", 9, 1, 1);
    h.add("A       ", 1, 5, 5);
    h.files.files[kPrev] = "  1" + entry("T       ", c.prev_ranks);
    h.run();
    ASSERT_STREQ("T       ", h.store.posters[0].id_number);
    EXPECT_EQ(c.marks,
              (std::vector<int>{h.store.posters[0].sum_mark, h.store.posters[0].youbun_mark,
                                h.store.posters[0].bytes_mark}));
    EXPECT_EQ(c.next, h.next_file());
  }
}

TEST(UpdateRankHistory, SamePathReadsTheOldRanksAndWritesTheNewOnes) {
  history_run h;
  h.store.next_rank_path = kPrev;
  h.add("AAAAAAAA", 1);
  h.add("BBBBBBBB", 2);
  h.files.files[kPrev] = "  1" + entry("AAAAAAAA", "  6  0  0");
  h.run();
  EXPECT_EQ((std::vector<int>{kNewEntry, kRoseFar}), h.marks(&poster_record::sum_mark));
  EXPECT_EQ("  2" + entry("BBBBBBBB", "  1  0  0") + entry("AAAAAAAA", "  2  0  0"),
            h.files.files[kPrev]);
  EXPECT_EQ(1u, h.files.files.size());
}

TEST(UpdateRankHistory, IdsWithNulBytesCompareAndWriteOverAllEightBytes) {
  const std::string short_id = "AB\0\0\0\0\0\0"s;
  const std::string long_id = "AB\0\0\0\0\0X"s;
  history_run h;
  h.add(short_id, 2);
  h.add(long_id, 1);
  h.files.files[kPrev] = "  1" + entry(long_id, "  5  0  0");
  h.run();
  EXPECT_EQ(long_id, std::string(h.store.prev_ranking[0].id_number, kIdLength));
  EXPECT_EQ((std::vector<int>{kNewEntry, kRose}), h.marks(&poster_record::sum_mark));
  EXPECT_EQ("  2" + entry(short_id, "  1  0  0") + entry(long_id, "  2  0  0"), h.next_file());
}

// The next rank file is the previous one (the log name reused every period): a write that
// fails at any step is reported, and the previous ranking is still there for the next run.
TEST(UpdateRankHistory, AFailedWriteKeepsThePreviousRankFile) {
  for (write_step step :
       {write_step::create, write_step::write, write_step::flush, write_step::rename}) {
    history_run h;
    h.store.next_rank_path = kPrev;
    h.files.failing_step = step;
    h.add("AAAAAAAA", 2);
    h.add("BBBBBBBB", 1);
    const std::string prev = "  1" + entry("BBBBBBBB", "  1  0  0");
    h.files.files[kPrev] = prev;
    EXPECT_EQ(history_outcome::write_failed, h.run());
    EXPECT_EQ(std::string(kPrev) +
                  "\x82\xC9\x8F\x91\x82\xAB\x8D\x9E\x82\xDF\x82\xDC\x82\xB9\x82\xF1\x81\x42\r\n",
              h.err.bytes)
        << static_cast<int>(step);
    EXPECT_EQ((std::map<std::string, std::string>{{kPrev, prev}}), h.files.files)
        << static_cast<int>(step);
    EXPECT_EQ((std::vector<int>{kNewEntry, kFell}), h.marks(&poster_record::sum_mark));
  }
}

TEST(UpdateRankHistory, UnwritableNextFileIsReportedAndNothingElseChanges) {
  history_run h;
  h.store.next_rank_path = "/z/\x83\x65\x83\x58\x83\x67.rkn";
  h.files.unwritable[h.store.next_rank_path] = true;
  h.add("AAAAAAAA", 2);
  h.add("BBBBBBBB", 1);
  const std::string prev = "  1" + entry("BBBBBBBB", "  1  0  0");
  h.files.files[kPrev] = prev;
  EXPECT_EQ(history_outcome::write_failed, h.run());
  EXPECT_EQ(
      "/z/\x83\x65\x83\x58\x83\x67.rkn"
      "\x82\xC9\x8F\x91\x82\xAB\x8D\x9E\x82\xDF\x82\xDC\x82\xB9\x82\xF1\x81\x42\r\n",
      h.err.bytes);
  EXPECT_EQ(1u, h.files.files.size());
  EXPECT_EQ(prev, h.files.files[kPrev]);
  EXPECT_EQ((std::vector<int>{kNewEntry, kFell}), h.marks(&poster_record::sum_mark));
  EXPECT_EQ(1, h.store.posters[0].sum_rank);
  EXPECT_EQ(2, h.store.posters[1].sum_rank);
}

std::string prev_missing_warning() {
  return "\x91O\x89\xF1\x82\xCC\x83\x89\x83\x93\x83L\x83\x93\x83O\x83t\x83@\x83"
         "C\x83\x8B "s +
         kPrev +
         " \x82\xAA\x82\xA0\x82\xE8\x82\xDC\x82\xB9\x82\xF1\x81"
         "B\x91S\x88\xF5\x82\xF0 \x81\x9B \x82\xC6\x82\xB5\x82\xDC\x82\xB7\x81"
         "B\r\n";
}

std::string nothing_tallied_warning() {
  return "\x8A\xFA\x8A\xD4\x93\xE0\x82\xCC\x8F\x91\x82\xAB\x8D\x9E\x82\xDD\x82\xAA 0 \x8C\x8F"
         "\x82\xC8\x82\xCC\x82\xC5 "s +
         kNext +
         " \x82\xCD\x8DX\x90V\x82\xB5\x82\xDC\x82\xB9\x82\xF1\x81"
         "B\x83\x8D\x83O\x82\xC6\x8A\xFA\x8A\xD4\x82"
         "\xF0\x8Am\x82\xA9\x82\xDF\x82\xC4\x82\xAD\x82\xBE\x82\xB3\x82\xA2\x81"
         "B\r\n";
}

// A previous rank file named on the command line but missing (nothing there, or something that
// is not a regular file, which is never opened) is said on standard error, since every poster
// is then new; one not named (only the extension after the program's folder) is not.
TEST(UpdateRankHistory, ANamedPreviousFileThatIsMissingIsSaid) {
  struct missing_case {
    const char* name;
    entry_kind kind;  // what is at kPrev: missing, a folder, a FIFO, a socket, a device
    bool named;
  } cases[] = {
      {"nothing, named", entry_kind::missing, true},
      {"a folder", entry_kind::directory, true},
      {"a FIFO", entry_kind::fifo, true},
      {"a socket", entry_kind::socket, true},
      {"a device", entry_kind::device, true},
      {"nothing, not named", entry_kind::missing, false},
  };
  for (const missing_case& c : cases) {
    SCOPED_TRACE(c.name);
    history_run h;
    h.store.prev_rank_named = c.named;
    if (c.kind != entry_kind::missing) h.files.others[kPrev].kind = c.kind;
    h.add("AAAAAAAA", 1);
    EXPECT_EQ(history_outcome::written, h.run());
    EXPECT_EQ(c.named ? prev_missing_warning() : "", h.err.bytes);
    EXPECT_EQ(std::vector<int>{kNewEntry}, h.marks(&poster_record::sum_mark));
    EXPECT_EQ("  1" + entry("AAAAAAAA", "  1  0  0"), h.next_file());
  }
}

// A period in which nothing was tallied (an empty log, the wrong file, the wrong period) keeps
// the rank file it would have replaced with an empty ranking, and says so; the missing
// previous file is said first, when it is looked for.
TEST(UpdateRankHistory, NothingTalliedKeepsTheRankFile) {
  for (bool next_exists : {true, false}) {
    for (bool prev_named : {true, false}) {
      SCOPED_TRACE(::testing::Message()
                   << "next exists " << next_exists << ", named " << prev_named);
      history_run h;
      h.store.prev_rank_named = prev_named;
      const std::string old = "  1" + entry("AAAAAAAA", "  1  0  0");
      if (next_exists) h.files.files[kNext] = old;
      EXPECT_EQ(history_outcome::kept, h.run());
      EXPECT_EQ((prev_named ? prev_missing_warning() : "") + nothing_tallied_warning(),
                h.err.bytes);
      EXPECT_EQ(next_exists ? old : "<none>", h.next_file());
      EXPECT_TRUE(h.files.temporaries.empty());
    }
  }
}

// The same when the previous file is there and the next one is the same file: it is read, and
// left as it was.
TEST(UpdateRankHistory, NothingTalliedKeepsTheSameFileAsRead) {
  history_run h;
  h.store.next_rank_path = kPrev;
  h.store.prev_rank_named = true;
  const std::string prev = "  1" + entry("AAAAAAAA", "  1  0  0");
  h.files.files[kPrev] = prev;
  EXPECT_EQ(history_outcome::kept, h.run());
  EXPECT_EQ(1, h.store.prev_count);
  EXPECT_EQ((std::map<std::string, std::string>{{kPrev, prev}}), h.files.files);
}

// A previous rank file that is there but cannot be opened (no right to read it, no descriptor
// left), or whose read fails at its first, a middle or its last byte (the read that would meet
// its end), is no missing file: nothing is marked, nothing written, the outcome says so.
TEST(UpdateRankHistory, APreviousFileThatCannotBeReadWritesNothing) {
  const std::string prev = "  2" + entry("AAAAAAAA", "  1  0  0") + entry("BBBBBBBB", "  2  0  0");
  struct read_error_case {
    const char* name;
    bool unopenable;
    uint64_t fail_at;
  } cases[] = {
      {"cannot be opened", true, 0},
      {"first byte", false, 0},
      {"inside the second entry", false, 25},
      {"at its end", false, prev.size()},
  };
  for (const read_error_case& c : cases) {
    SCOPED_TRACE(c.name);
    history_run h;
    h.store.next_rank_path = kPrev;
    h.store.prev_rank_named = true;
    h.files.files[kPrev] = prev;
    if (c.unopenable) {
      h.files.unopenable.insert(kPrev);
    } else {
      h.files.read_errors[kPrev] = c.fail_at;
    }
    h.add("BBBBBBBB", 2);
    h.add("CCCCCCCC", 1);
    EXPECT_EQ(history_outcome::read_error, h.run());
    EXPECT_EQ("", h.err.bytes);
    EXPECT_EQ(0, h.store.prev_count);
    EXPECT_EQ((std::map<std::string, std::string>{{kPrev, prev}}), h.files.files);
    EXPECT_TRUE(h.files.temporaries.empty());
  }
}

}  // namespace
}  // namespace zepra
