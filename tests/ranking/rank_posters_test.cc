// The orderings: slot order after each ordering, competition ranks, whole-record exchanges.
#include "ranking/rank_posters.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "support/store_builder.h"

namespace zepra {
namespace {

// Selects both the command the store is tallied under and the counter that receives a poster's
// measure.
enum class mode { posts, youbun, bytes };

// In posts mode `enter` ignores the measure and stores zero for both counters, so those cases can
// leave it out.
struct poster {
  char name;  // the ID is this letter padded with spaces to 8 bytes
  uint64_t sum;
  uint64_t measure = 0;  // youbun count or byte count, by the mode
};

// Counts around 2^32, which a comparison narrowed to 32 bits would take for small ones.
constexpr uint64_t kHuge = uint64_t{1} << 32;

// A store holding `posters` in entry order, as the scan leaves them for `m`: no rank yet.
void enter(testing::test_store& store, mode m, const std::vector<poster>& posters) {
  // The conditional falls through to posts, so a new mode added without a branch here would be
  // tallied as posts.
  testing::tally_as(store, m == mode::youbun  ? run_command::youbun
                           : m == mode::bytes ? run_command::bytes
                                              : run_command::posts);
  for (const poster& p : posters) {
    std::string id(1, p.name);
    // The sum is entered as writes, and a measure goes to the counter of its own mode while the
    // other stays 0. Ranks start at 0, which lets a later 0 show that an ordering never wrote that
    // column.
    testing::add_poster(store, {.id = id,
                                .writes = p.sum,
                                .sum_rank = 0,
                                .youbun = m == mode::youbun ? p.measure : 0,
                                .bytes = m == mode::bytes ? p.measure : 0});
  }
}

// The first ID letter of every poster, in record order.
std::string order(const testing::test_store& store) {
  // One letter per record makes the whole order comparable as a short string, so the posters of a
  // case need distinct letters.
  std::string names;
  for (int s = 0; s < store.poster_count; ++s) names += store.posters[s].id_number[0];
  return names;
}

// The pointer to member lets one helper read any of the three rank columns; the values are widened
// to int to compare with the plain lists in the cases.
std::vector<int> ranks(const testing::test_store& store, uint16_t poster_record::*rank) {
  std::vector<int> all;
  for (int s = 0; s < store.poster_count; ++s) all.push_back(store.posters[s].*rank);
  return all;
}

// The rank lists follow the final record order, not the order of entry, and need one element per
// poster. A column of zeros means that ordering must not have run.
struct ranking_case {
  const char* name;
  mode m;
  std::vector<poster> posters;
  std::string order;
  std::vector<int> sum_ranks;
  std::vector<int> youbun_ranks;
  std::vector<int> bytes_ranks;
};

// The second youbun case shows the two passes. Ordering by youbun gives S5 T4 Q3 P0 R0 U0 with
// ranks 1 2 3 4 4 4. Ordering by sum then gives S Q T P R U with sum ranks 1 1 3 3 3 6, and the
// youbun ranks travel with their records, reading 1 3 2 4 4 4. Tied posters share a rank, and the
// next lower value takes its position as its rank.
TEST(RankPosters, OrdersAndRanksByTheModesOrderings) {
  const ranking_case cases[] = {
      {"posts: ties come out as the exchanges leave them",
       mode::posts,
       {{'P', 3}, {'Q', 1}, {'R', 1}, {'S', 3}},
       "PSRQ",
       {1, 1, 3, 3},
       {0, 0, 0, 0},
       {0, 0, 0, 0}},
      {"youbun: sum order after youbun order, youbun ranks carried",
       mode::youbun,
       {{'P', 2, 0}, {'Q', 5, 3}, {'R', 2, 0}, {'S', 5, 5}, {'T', 2, 4}, {'U', 1, 0}},
       "SQTPRU",
       {1, 1, 3, 3, 3, 6},
       {1, 3, 2, 4, 4, 4},
       {0, 0, 0, 0, 0, 0}},
      {"bytes: sum order after bytes order, bytes ranks carried",
       mode::bytes,
       {{'P', 4, 100}, {'Q', 4, 300}, {'R', 2, 300}, {'S', 4, 300}},
       "QSPR",
       {1, 1, 1, 4},
       {0, 0, 0, 0},
       {1, 1, 4, 1}},
      {"youbun: no string found anywhere, every youbun rank 1",
       mode::youbun,
       {{'P', 1, 0}, {'Q', 3, 0}, {'R', 2, 0}, {'S', 3, 0}},
       "QSRP",
       {1, 1, 3, 4},
       {1, 1, 1, 1},
       {0, 0, 0, 0}},
      {"youbun: among equal sums the greatest youbun count comes first after an exchange",
       mode::youbun,
       {{'X', 2, 9}, {'Y', 2, 5}, {'Z', 5, 1}},
       "ZXY",
       {1, 2, 2},
       {3, 1, 2},
       {0, 0, 0}},
      {"bytes: among equal sums the greatest byte count comes first after an exchange",
       mode::bytes,
       {{'X', 2, 900}, {'Y', 2, 500}, {'Z', 5, 100}},
       "ZXY",
       {1, 2, 2},
       {0, 0, 0},
       {3, 1, 2}},
      {"posts above 2^32: ordered by their full value",
       mode::posts,
       {{'P', kHuge - 1}, {'Q', kHuge + 1}, {'R', 2}, {'S', kHuge}, {'T', kHuge + 1}},
       "QTSPR",
       {1, 1, 3, 4, 5},
       {0, 0, 0, 0, 0},
       {0, 0, 0, 0, 0}},
      {"youbun counts above 2^32",
       mode::youbun,
       {{'P', 1, kHuge + 5}, {'Q', 1, 7}, {'R', 1, kHuge}},
       "PRQ",
       {1, 1, 1},
       {1, 2, 3},
       {0, 0, 0}},
      {"byte counts above 2^32, sums above 2^32",
       mode::bytes,
       {{'P', kHuge, 3 * kHuge}, {'Q', kHuge + 2, 1}, {'R', kHuge, 3 * kHuge + 1}},
       "QRP",
       {1, 2, 2},
       {0, 0, 0},
       {3, 1, 2}},
      {"no poster", mode::youbun, {}, "", {}, {}, {}},
      {"one poster, posts", mode::posts, {{'P', 4}}, "P", {1}, {0}, {0}},
      {"one poster, youbun", mode::youbun, {{'P', 4, 0}}, "P", {1}, {1}, {0}},
      {"one poster, bytes", mode::bytes, {{'P', 4, 9}}, "P", {1}, {0}, {1}},
  };
  for (const ranking_case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh store for each case keeps ranks and records of the previous case out of the zero
    // checks.
    testing::test_store store;
    enter(store, c.m, c.posters);
    rank_posters(store, tallied(store));
    EXPECT_EQ(c.order, order(store));
    // All three columns are compared in each mode, so a rank written to the wrong column fails as
    // well as a wrong rank.
    EXPECT_EQ(c.sum_ranks, ranks(store, &poster_record::sum_rank));
    EXPECT_EQ(c.youbun_ranks, ranks(store, &poster_record::youbun_rank));
    EXPECT_EQ(c.bytes_ranks, ranks(store, &poster_record::bytes_rank));
  }
}

// Runs the first pass by itself, so its order and ranks can be checked before the sum ordering
// rearranges them. In the all-zero case the sums 1, 9 and 3 would reorder the records if this pass
// looked at them.
TEST(RankPosters, MeasureOrderingAlone) {
  struct measure_case {
    const char* name;
    mode m;
    std::vector<poster> posters;
    std::string order;
    std::vector<int> measure_ranks;
  } cases[] = {
      {"youbun",
       mode::youbun,
       {{'P', 2, 0}, {'Q', 5, 3}, {'R', 2, 0}, {'S', 5, 5}, {'T', 2, 4}, {'U', 1, 0}},
       "STQPRU",
       {1, 2, 3, 4, 4, 4}},
      {"bytes",
       mode::bytes,
       {{'P', 4, 100}, {'Q', 4, 300}, {'R', 2, 300}, {'S', 4, 300}},
       "QRSP",
       {1, 1, 1, 4}},
      {"zero counts after positive ones share the rank of the first of them",
       mode::youbun,
       {{'P', 1, 0}, {'R', 1, 0}, {'S', 1, 5}, {'Q', 1, 3}},
       "SQPR",
       {1, 2, 3, 3}},
      {"all zero: nothing moves",
       mode::bytes,
       {{'R', 1, 0}, {'P', 9, 0}, {'Q', 3, 0}},
       "RPQ",
       {1, 1, 1}},
  };
  for (const measure_case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::test_store store;
    enter(store, c.m, c.posters);
    // Cases here must be youbun or bytes: anything that is not youbun takes the bytes branch. The
    // measure is dereferenced, so it has to exist for the command asked for.
    if (c.m == mode::youbun) {
      order_by_measure(store, *mode_of(run_command::youbun).measure);
      EXPECT_EQ(c.measure_ranks, ranks(store, &poster_record::youbun_rank));
    } else {
      order_by_measure(store, *mode_of(run_command::bytes).measure);
      EXPECT_EQ(c.measure_ranks, ranks(store, &poster_record::bytes_rank));
    }
    EXPECT_EQ(c.order, order(store));
    // The measure pass must leave the sum ranks untouched, still 0 for each poster.
    EXPECT_EQ(std::vector<int>(c.posters.size(), 0), ranks(store, &poster_record::sum_rank));
  }
}

TEST(RankPosters, YoubunCommandWithoutYoubunStringsRanksBySumAlone) {
  testing::test_store store;
  enter(store, mode::posts, {{'P', 2}, {'Q', 2}, {'R', 5}});
  // The command is changed after the posters were entered in posts mode, so the store names youbun
  // although it was tallied as posts.
  store.command = run_command::youbun;
  // Counts that would reorder the ties if they were used as a second key.
  store.posters[0].youbun_count = 9;
  store.posters[1].youbun_count = 1;
  store.posters[0].byte_count = 9;
  store.posters[1].byte_count = 1;
  rank_posters(store, tallied(store));
  // R changes places with P, which leaves P behind Q. With youbun or byte counts as a second key,
  // P's 9 would beat Q's 1 and the order would be RPQ.
  EXPECT_EQ("RQP", order(store));
  EXPECT_EQ((std::vector<int>{1, 2, 2}), ranks(store, &poster_record::sum_rank));
  EXPECT_EQ((std::vector<int>{0, 0, 0}), ranks(store, &poster_record::youbun_rank));
  EXPECT_EQ((std::vector<int>{0, 0, 0}), ranks(store, &poster_record::bytes_rank));
}

// Gives each record values that identify it, then checks after ranking that they arrived together
// in the new slot.
TEST(RankPosters, WholeRecordsMoveAndTheTotalsStay) {
  testing::test_store store;
  enter(store, mode::bytes, {{'P', 1, 10}, {'Q', 3, 30}, {'R', 2, 20}});
  testing::put_field(store.posters[0].handle_name, "handle of P");
  testing::put_field(store.posters[1].handle_name, "handle of Q");
  testing::put_field(store.posters[2].handle_name, "handle of R");
  // These overwrite the writes set by `enter` but leave the sums at 1, 3 and 2. Writes and
  // responses rise in entry order P, Q, R, so the result QRP can come from the sums but not from
  // either of these counts.
  for (int s = 0; s < 3; ++s) {
    store.posters[s].write_count = 100 * static_cast<uint32_t>(s + 1);
    store.posters[s].response_count = 1000 * static_cast<uint32_t>(s + 1);
  }
  // The totals agree with the three records, for example 100 + 200 + 300 = 600 writes. Ranking
  // must not alter them.
  store.totals = {.write_count = 600, .response_count = 6000, .sum_count = 6, .byte_count = 60};

  rank_posters(store, tallied(store));

  // An assertion, because the checks below address records by slot and would mean nothing in
  // another order.
  ASSERT_EQ("QRP", order(store));
  // Text fields keep their space padding and terminator through the exchange: 8 characters for the
  // ID, 14 for the handle name.
  EXPECT_STREQ("Q       ", store.posters[0].id_number);
  EXPECT_STREQ("handle of Q   ", store.posters[0].handle_name);
  EXPECT_STREQ("handle of R   ", store.posters[1].handle_name);
  EXPECT_STREQ("handle of P   ", store.posters[2].handle_name);
  // Reads one counter from the three slots through a member pointer of `post_counts`, which works
  // because poster records derive from it. Narrowing to 32 bits loses nothing here, as the largest
  // value is 3000.
  auto column = [&](uint64_t post_counts::*count) {
    std::vector<uint32_t> values;
    for (int s = 0; s < 3; ++s) values.push_back(static_cast<uint32_t>(store.posters[s].*count));
    return values;
  };
  EXPECT_EQ((std::vector<uint32_t>{200, 300, 100}), column(&post_counts::write_count));
  EXPECT_EQ((std::vector<uint32_t>{2000, 3000, 1000}), column(&post_counts::response_count));
  EXPECT_EQ((std::vector<uint32_t>{3, 2, 1}), column(&post_counts::sum_count));
  EXPECT_EQ((std::vector<uint32_t>{30, 20, 10}), column(&post_counts::byte_count));
  EXPECT_EQ(600u, store.totals.write_count);
  EXPECT_EQ(6000u, store.totals.response_count);
  EXPECT_EQ(6u, store.totals.sum_count);
  EXPECT_EQ(60u, store.totals.byte_count);
}

// Fills the table to its limit in ascending order, so ranking has to reverse it completely.
TEST(RankPosters, FullTableRanksUpTo255) {
  testing::test_store store;
  std::vector<poster> posters;
  // Counting from 1 keeps the ID's first byte from being a NUL, and the same number serves as the
  // poster's sum.
  for (int s = 1; s <= kMaxPosters; ++s) {
    posters.push_back({static_cast<char>(s), static_cast<uint32_t>(s)});
  }
  enter(store, mode::posts, posters);
  rank_posters(store, tallied(store));
  for (int s = 1; s <= kMaxPosters; ++s) {
    // The first slot must hold the sum `kMaxPosters` and the last slot 1.
    EXPECT_EQ(static_cast<uint32_t>(kMaxPosters + 1 - s), store.posters[s - 1].sum_count) << s;
    // The sums are all different, so no rank is shared and each equals its one-based position.
    EXPECT_EQ(s, store.posters[s - 1].sum_rank) << s;
  }
}

}  // namespace
}  // namespace zepra
