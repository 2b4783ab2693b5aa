// The change marks: the rule between a previous and a current rank, and which previous entry
// decides each poster's three marks.
#include "history/change_mark.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "support/store_builder.h"

namespace zepra {
namespace {

using namespace std::string_literals;

TEST(ChangeMark, MarkForChange) {
  struct mark_case {
    uint16_t prev;
    uint16_t cur;
    change_mark mark;
  } cases[] = {
      {1, 1, kSame},         {0, 0, kSame},        {65535, 65535, kSame}, {1, 2, kFell},
      {1, 4, kFell},         {1, 5, kFellFar},     {2, 1, kRose},         {4, 1, kRose},
      {5, 1, kRoseFar},      {0, 1, kFell},        {0, 3, kFell},         {0, 4, kFellFar},
      {3, 0, kRose},         {4, 0, kRoseFar},     {65535, 1, kRoseFar},  {65535, 65532, kRose},
      {65532, 65535, kFell}, {1, 65535, kFellFar}, {255, 1, kRoseFar},    {1, 255, kFellFar},
      {100, 97, kRose},      {100, 96, kRoseFar},  {96, 100, kFellFar},   {97, 100, kFell},
  };
  for (const mark_case& c : cases) {
    EXPECT_EQ(c.mark, mark_for_change(c.prev, c.cur)) << c.prev << " to " << c.cur;
  }
}

void add_previous(run_tally& tally, std::string_view id, uint16_t sum, uint16_t youbun,
                  uint16_t bytes) {
  prev_entry& e = tally.prev_ranking[tally.prev_count++];
  std::memcpy(e.id_number, id.data(), kIdLength);
  e.sum_rank = sum;
  e.youbun_rank = youbun;
  e.bytes_rank = bytes;
}

// Each poster's three marks, in the order of the posters.
std::vector<std::vector<int>> marks_of(const run_tally& tally) {
  std::vector<std::vector<int>> marks;
  for (int s = 0; s < tally.poster_count; ++s) {
    const poster_record& p = tally.posters[s];
    marks.push_back({p.sum_mark, p.youbun_mark, p.bytes_mark});
  }
  return marks;
}

// Posters A (ranks 1, 2, 3), B (2, 2, 2) and a poster whose ID differs from A's only in its
// last byte, a NUL: each against the previous entries given.
TEST(ChangeMark, TheFirstEntryWithThePostersWholeIdDecides) {
  const std::string a = "A\0\0\0\0\0\0\x01"s, b = "BBBBBBBB", a_nul = "A\0\0\0\0\0\0\0"s;
  const std::vector<int> all_new = {kNewEntry, kNewEntry, kNewEntry};
  struct previous {
    std::string id;
    uint16_t sum, youbun, bytes;
  };
  struct marks_case {
    const char* name;
    std::vector<previous> entries;
    std::vector<std::vector<int>> marks;  // A, B, then A with a NUL
  } cases[] = {
      {"no previous entry", {}, {all_new, all_new, all_new}},
      {"each rank on its own",
       {{b, 2, 6, 1}, {a, 9, 2, 0}},
       {{kRoseFar, kSame, kFell}, {kSame, kRoseFar, kFell}, all_new}},
      {"the first of two entries with an ID",
       {{b, 1, 1, 1}, {b, 2, 2, 2}},
       {all_new, {kFell, kFell, kFell}, all_new}},
      {"an ID that differs after a NUL is another poster",
       {{a_nul, 1, 2, 3}},
       {all_new, all_new, {kSame, kFell, kFellFar}}},
  };
  for (const marks_case& c : cases) {
    auto store = testing::new_store();
    testing::add_poster(*store, {.id = a, .sum_rank = 1, .youbun_rank = 2, .bytes_rank = 3});
    testing::add_poster(*store, {.id = b, .sum_rank = 2, .youbun_rank = 2, .bytes_rank = 2});
    testing::add_poster(*store, {.id = a_nul, .sum_rank = 1, .youbun_rank = 3, .bytes_rank = 7});
    for (const previous& e : c.entries) add_previous(*store, e.id, e.sum, e.youbun, e.bytes);
    set_change_marks(*store);
    EXPECT_EQ(c.marks, marks_of(*store)) << c.name;
  }
}

// A previous count beyond the table is read as the table's capacity: the last entry there
// counts, nothing past it is read.
TEST(ChangeMark, APreviousCountBeyondTheTable) {
  auto store = testing::new_store();
  testing::add_poster(*store, {.id = "LASTLAST", .sum_rank = 1});
  for (int k = 0; k + 1 < kMaxPrevEntries; ++k) add_previous(*store, "OTHEROTH", 1, 1, 1);
  add_previous(*store, "LASTLAST", 9, 0, 0);
  store->prev_count = 1000;
  set_change_marks(*store);
  EXPECT_EQ((std::vector<std::vector<int>>{{kRoseFar, kSame, kSame}}), marks_of(*store));
}

}  // namespace
}  // namespace zepra
