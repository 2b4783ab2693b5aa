// The rank history step: reading the previous rank file, the change marks, the next rank file.
#include "history/update_rank_history.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "ranking/rank_posters.h"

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
  tally_store store;
  memory_file_system files;
  string_sink err;

  explicit history_run(mode m = mode::posts) {
    store.prev_rank_path = kPrev;
    store.next_rank_path = kNext;
    if (m == mode::youbun) {
      store.command = run_command::youbun;
      store.youbun_string_count = 1;
    }
    if (m == mode::bytes) store.command = run_command::bytes;
  }

  // Enters a poster after the ones already entered.
  void add(std::string_view id, uint32_t sum, uint32_t youbun = 0, uint32_t bytes = 0) {
    ASSERT_EQ(8u, id.size());
    int s = ++store.poster_count;
    std::memcpy(store.id_numbers[s], id.data(), kIdLength);
    store.sum_counts[s] = sum;
    store.youbun_counts[s] = youbun;
    store.byte_counts[s] = bytes;
  }

  // The ranking, then the rank history, as a run makes them.
  void run() {
    rank_posters(store);
    update_rank_history(store, files, err);
  }

  std::vector<int> marks(const uint8_t (&table)[kPosterSlots]) const {
    return std::vector<int>(table + 1, table + 1 + store.poster_count);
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
    ASSERT_EQ(c.cur, h.store.sum_ranks[c.cur]);
    ASSERT_EQ(1, h.store.prev_count);
    EXPECT_EQ(c.prev, h.store.prev_sum_ranks[1]);
    EXPECT_EQ(c.mark, h.store.sum_marks[c.cur]);
    EXPECT_EQ(kSame, h.store.youbun_marks[c.cur]);
    EXPECT_EQ(kSame, h.store.bytes_marks[c.cur]);
    for (int k = 1; k < c.cur; ++k) EXPECT_EQ(kNewEntry, h.store.sum_marks[k]);
  }
}

TEST(UpdateRankHistory, WritesTheNextRankFileInSlotOrder) {
  struct file_case {
    const char* name;
    mode m;
    std::vector<std::vector<uint32_t>> posters;  // sum, youbun, bytes; IDs P, Q, R, ...
    std::string bytes;
  } cases[] = {
      {"no poster: exactly three bytes", mode::posts, {}, "  0"},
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
    for (const std::vector<uint32_t>& p : c.posters) {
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
  EXPECT_EQ(all_new, h.marks(h.store.sum_marks));
  EXPECT_EQ(all_new, h.marks(h.store.youbun_marks));
  EXPECT_EQ(all_new, h.marks(h.store.bytes_marks));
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
    EXPECT_EQ(rc.sum_marks, h.marks(h.store.sum_marks));
    // Every entry of such a file holds 0 for the other two ranks, as this run does.
    std::vector<int> other;
    for (int m : rc.sum_marks) other.push_back(m == kNewEntry ? kNewEntry : kSame);
    EXPECT_EQ(other, h.marks(h.store.youbun_marks));
    EXPECT_EQ(other, h.marks(h.store.bytes_marks));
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
  EXPECT_STREQ("E0000255", h.store.prev_ids[255]);
  EXPECT_EQ((std::vector<int>{kSame, kFell, kNewEntry}), h.marks(h.store.sum_marks));
  // A previous youbun rank of 1 against this run's 0.
  EXPECT_EQ((std::vector<int>{kRose, kRose, kNewEntry}), h.marks(h.store.youbun_marks));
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
    ASSERT_STREQ("T       ", h.store.id_numbers[1]);
    EXPECT_EQ(c.marks, (std::vector<int>{h.store.sum_marks[1], h.store.youbun_marks[1],
                                         h.store.bytes_marks[1]}));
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
  EXPECT_EQ((std::vector<int>{kNewEntry, kRoseFar}), h.marks(h.store.sum_marks));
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
  EXPECT_EQ(long_id, std::string(h.store.prev_ids[1], kIdLength));
  EXPECT_EQ((std::vector<int>{kNewEntry, kRose}), h.marks(h.store.sum_marks));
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
    h.run();
    EXPECT_EQ(std::string(kPrev) +
                  "\x82\xC9\x8F\x91\x82\xAB\x8D\x9E\x82\xDF\x82\xDC\x82\xB9\x82\xF1\x81\x42\r\n",
              h.err.bytes)
        << static_cast<int>(step);
    EXPECT_EQ((std::map<std::string, std::string>{{kPrev, prev}}), h.files.files)
        << static_cast<int>(step);
    EXPECT_EQ((std::vector<int>{kNewEntry, kFell}), h.marks(h.store.sum_marks));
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
  h.run();
  EXPECT_EQ(
      "/z/\x83\x65\x83\x58\x83\x67.rkn"
      "\x82\xC9\x8F\x91\x82\xAB\x8D\x9E\x82\xDF\x82\xDC\x82\xB9\x82\xF1\x81\x42\r\n",
      h.err.bytes);
  EXPECT_EQ(1u, h.files.files.size());
  EXPECT_EQ(prev, h.files.files[kPrev]);
  EXPECT_EQ((std::vector<int>{kNewEntry, kFell}), h.marks(h.store.sum_marks));
  EXPECT_EQ(1, h.store.sum_ranks[1]);
  EXPECT_EQ(2, h.store.sum_ranks[2]);
}

}  // namespace
}  // namespace zepra
