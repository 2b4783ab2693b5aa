// The poster index answers what a walk over slots 1..poster_count answers.
#include "scan/poster_index.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace zepra {
namespace {

using namespace std::string_literals;

void put_id(tally_store& store, int slot, const std::string& id) {
  std::memcpy(store.id_numbers[slot], id.data(), kIdLength);
}

// The answer of the walk that the index stands for.
int first_equal_slot(const tally_store& store, const std::string& id) {
  for (int p = 1; p <= store.poster_count; ++p) {
    if (std::memcmp(store.id_numbers[p], id.data(), kIdLength) == 0) return p;
  }
  return 0;
}

TEST(PosterIndex, FindsEveryPosterOfAFullStoreAndNothingElse) {
  // Full stores of IDs that differ only after a NUL byte, or only in their last bytes: the
  // probe runs of a full index compare many of them with each other.
  struct {
    const char* name;
    std::string prefix;
  } families[] = {{"digits", ""}, {"after a NUL", "P\0"s}, {"after spaces", "     "}};
  for (const auto& f : families) {
    SCOPED_TRACE(f.name);
    auto store = std::make_unique<tally_store>();
    poster_index index(*store);
    std::vector<std::string> ids;
    for (int n = 1; n <= kMaxPosters; ++n) {
      std::string digits = std::to_string(100000000 + n * 7919);
      ids.push_back(f.prefix + digits.substr(digits.size() - (kIdLength - f.prefix.size())));
      int slot = ++store->poster_count;
      put_id(*store, slot, ids.back());
      index.add(slot, store->id_numbers[slot]);
    }
    for (int n = 0; n < kMaxPosters; ++n) {
      EXPECT_EQ(n + 1, index.find(*store, ids[n].data())) << ::testing::PrintToString(ids[n]);
    }
    std::string absent[] = {f.prefix + std::string(kIdLength - f.prefix.size(), '9'), "        ",
                            "\0\0\0\0\0\0\0\0"s, ids[0].substr(0, 7) + "\0"s};
    for (const std::string& id : absent) {
      EXPECT_EQ(0, index.find(*store, id.data())) << ::testing::PrintToString(id);
    }
  }
}

TEST(PosterIndex, ManyFullStoresOfVariedIds) {
  // Enough full stores that probe runs meet every bucket, the last one included.
  uint64_t state = 1;
  for (int round = 0; round < 64; ++round) {
    auto store = std::make_unique<tally_store>();
    poster_index index(*store);
    for (int slot = 1; slot <= kMaxPosters; ++slot) {
      state = state * 6364136223846793005ull + 1442695040888963407ull;
      std::memcpy(store->id_numbers[slot], &state, kIdLength);
      store->poster_count = static_cast<uint16_t>(slot);
      index.add(slot, store->id_numbers[slot]);
    }
    for (int slot = 1; slot <= kMaxPosters; ++slot) {
      ASSERT_EQ(first_equal_slot(*store, std::string(store->id_numbers[slot], kIdLength)),
                index.find(*store, store->id_numbers[slot]))
          << round << " " << slot;
    }
  }
}

TEST(PosterIndex, ComparesAllEightBytesAndKeepsTheFirstEqualSlot) {
  auto store = std::make_unique<tally_store>();
  std::string ids[] = {"AB\0CD   "s, "AB\0XY   "s, "\0\0\0\0\0\0\0\0"s,
                       "ab012345",   "AB012345",   "AB012345" /* a second slot with the same ID */};
  for (const std::string& id : ids) put_id(*store, ++store->poster_count, id);
  poster_index index(*store);
  for (const std::string& id : ids) {
    EXPECT_EQ(first_equal_slot(*store, id), index.find(*store, id.data()))
        << ::testing::PrintToString(id);
  }
  EXPECT_EQ(5, index.find(*store, "AB012345"));
  EXPECT_EQ(0, index.find(*store, "AB01234 "));
  EXPECT_EQ(0, index.find(*store, "AB\0CE   "));
}

}  // namespace
}  // namespace zepra
