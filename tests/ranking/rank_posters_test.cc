// The orderings: slot order after each ordering, competition ranks, whole-record exchanges.
#include "ranking/rank_posters.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace zepra {
namespace {

enum class mode { posts, youbun, bytes };

struct poster {
  char name;  // the ID is this letter padded with spaces to 8 bytes
  uint64_t sum;
  uint64_t measure = 0;  // youbun count or byte count, by the mode
};

// Counts around 2^32, which a comparison narrowed to 32 bits would take for small ones.
constexpr uint64_t kHuge = uint64_t{1} << 32;

// A store holding `posters` in entry order, set up for `m`.
void enter(tally_store& store, mode m, const std::vector<poster>& posters) {
  if (m == mode::youbun) {
    store.command = run_command::youbun;
    store.youbun_string_count = 1;
  }
  if (m == mode::bytes) store.command = run_command::bytes;
  int s = 0;
  for (const poster& p : posters) {
    ++s;
    std::memset(store.id_numbers[s], ' ', kIdLength);
    store.id_numbers[s][0] = p.name;
    store.sum_counts[s] = p.sum;
    if (m == mode::youbun) store.youbun_counts[s] = p.measure;
    if (m == mode::bytes) store.byte_counts[s] = p.measure;
  }
  store.poster_count = static_cast<uint16_t>(posters.size());
}

// The first ID letter of every slot, in slot order.
std::string order(const tally_store& store) {
  std::string names;
  for (int s = 1; s <= store.poster_count; ++s) names += store.id_numbers[s][0];
  return names;
}

std::vector<int> ranks(const tally_store& store, const uint16_t (&table)[kPosterSlots]) {
  return std::vector<int>(table + 1, table + 1 + store.poster_count);
}

struct ranking_case {
  const char* name;
  mode m;
  std::vector<poster> posters;
  std::string order;
  std::vector<int> sum_ranks;
  std::vector<int> youbun_ranks;
  std::vector<int> bytes_ranks;
};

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
    tally_store store;
    enter(store, c.m, c.posters);
    rank_posters(store);
    EXPECT_EQ(c.order, order(store));
    EXPECT_EQ(c.sum_ranks, ranks(store, store.sum_ranks));
    EXPECT_EQ(c.youbun_ranks, ranks(store, store.youbun_ranks));
    EXPECT_EQ(c.bytes_ranks, ranks(store, store.bytes_ranks));
  }
}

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
    tally_store store;
    enter(store, c.m, c.posters);
    if (c.m == mode::youbun) {
      order_by_youbun(store);
      EXPECT_EQ(c.measure_ranks, ranks(store, store.youbun_ranks));
    } else {
      order_by_bytes(store);
      EXPECT_EQ(c.measure_ranks, ranks(store, store.bytes_ranks));
    }
    EXPECT_EQ(c.order, order(store));
    EXPECT_EQ(std::vector<int>(c.posters.size(), 0), ranks(store, store.sum_ranks));
  }
}

TEST(RankPosters, YoubunCommandWithoutYoubunStringsRanksBySumAlone) {
  tally_store store;
  enter(store, mode::posts, {{'P', 2}, {'Q', 2}, {'R', 5}});
  store.command = run_command::youbun;
  // Counts that would reorder the ties if they were used as a second key.
  store.youbun_counts[1] = 9;
  store.youbun_counts[2] = 1;
  store.byte_counts[1] = 9;
  store.byte_counts[2] = 1;
  rank_posters(store);
  EXPECT_EQ("RQP", order(store));
  EXPECT_EQ((std::vector<int>{1, 2, 2}), ranks(store, store.sum_ranks));
  EXPECT_EQ((std::vector<int>{0, 0, 0}), ranks(store, store.youbun_ranks));
  EXPECT_EQ((std::vector<int>{0, 0, 0}), ranks(store, store.bytes_ranks));
}

TEST(RankPosters, WholeRecordsMoveAndTheTotalsRowStays) {
  tally_store store;
  enter(store, mode::bytes, {{'P', 1, 10}, {'Q', 3, 30}, {'R', 2, 20}});
  std::memcpy(store.handle_names[1], "handle of P   ", kHandleLength);
  std::memcpy(store.handle_names[2], "handle of Q   ", kHandleLength);
  std::memcpy(store.handle_names[3], "handle of R   ", kHandleLength);
  for (int s = 1; s <= 3; ++s) {
    store.write_counts[s] = 100 * static_cast<uint32_t>(s);
    store.response_counts[s] = 1000 * static_cast<uint32_t>(s);
  }
  std::memcpy(store.id_numbers[0], "totals  ", kIdLength);
  store.write_counts[0] = 600;
  store.response_counts[0] = 6000;
  store.sum_counts[0] = 6;
  store.byte_counts[0] = 60;

  rank_posters(store);

  ASSERT_EQ("QRP", order(store));
  EXPECT_STREQ("Q       ", store.id_numbers[1]);
  EXPECT_STREQ("handle of Q   ", store.handle_names[1]);
  EXPECT_STREQ("handle of R   ", store.handle_names[2]);
  EXPECT_STREQ("handle of P   ", store.handle_names[3]);
  EXPECT_EQ((std::vector<uint32_t>{200, 300, 100}),
            (std::vector<uint32_t>(store.write_counts + 1, store.write_counts + 4)));
  EXPECT_EQ((std::vector<uint32_t>{2000, 3000, 1000}),
            (std::vector<uint32_t>(store.response_counts + 1, store.response_counts + 4)));
  EXPECT_EQ((std::vector<uint32_t>{3, 2, 1}),
            (std::vector<uint32_t>(store.sum_counts + 1, store.sum_counts + 4)));
  EXPECT_EQ((std::vector<uint32_t>{30, 20, 10}),
            (std::vector<uint32_t>(store.byte_counts + 1, store.byte_counts + 4)));
  EXPECT_STREQ("totals  ", store.id_numbers[0]);
  EXPECT_EQ(600u, store.write_counts[0]);
  EXPECT_EQ(6000u, store.response_counts[0]);
  EXPECT_EQ(6u, store.sum_counts[0]);
  EXPECT_EQ(60u, store.byte_counts[0]);
  EXPECT_EQ(0, store.sum_ranks[0]);
  EXPECT_EQ(0, store.bytes_ranks[0]);
}

TEST(RankPosters, FullTableRanksUpTo255) {
  tally_store store;
  std::vector<poster> posters;
  for (int s = 1; s <= kMaxPosters; ++s) {
    posters.push_back({static_cast<char>(s), static_cast<uint32_t>(s)});
  }
  enter(store, mode::posts, posters);
  rank_posters(store);
  for (int s = 1; s <= kMaxPosters; ++s) {
    EXPECT_EQ(static_cast<uint32_t>(kMaxPosters + 1 - s), store.sum_counts[s]) << s;
    EXPECT_EQ(s, store.sum_ranks[s]) << s;
  }
}

}  // namespace
}  // namespace zepra
