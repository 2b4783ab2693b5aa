// The poster index answers what a walk over posters[0..poster_count) answers.
#include "scan/poster_index.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace zepra {
namespace {

using namespace std::string_literals;

// Puts `id` into the next poster record.
int put_id(tally_store& store, const std::string& id) {
  int poster = store.poster_count++;
  std::memcpy(store.posters[poster].id_number, id.data(), kIdLength);
  return poster;
}

// The answer of the walk that the index stands for.
int first_equal_poster(const tally_store& store, const std::string& id) {
  for (int p = 0; p < store.poster_count; ++p) {
    if (std::memcmp(store.posters[p].id_number, id.data(), kIdLength) == 0) return p;
  }
  return kNoPoster;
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
      int poster = put_id(*store, ids.back());
      index.add(poster, store->posters[poster].id_number);
    }
    for (int n = 0; n < kMaxPosters; ++n) {
      EXPECT_EQ(n, index.find(*store, ids[n].data())) << ::testing::PrintToString(ids[n]);
    }
    std::string absent[] = {f.prefix + std::string(kIdLength - f.prefix.size(), '9'), "        ",
                            "\0\0\0\0\0\0\0\0"s, ids[0].substr(0, 7) + "\0"s};
    for (const std::string& id : absent) {
      EXPECT_EQ(kNoPoster, index.find(*store, id.data())) << ::testing::PrintToString(id);
    }
  }
}

TEST(PosterIndex, ManyFullStoresOfVariedIds) {
  // Enough full stores that probe runs meet every bucket, the last one included.
  uint64_t state = 1;
  for (int round = 0; round < 64; ++round) {
    auto store = std::make_unique<tally_store>();
    poster_index index(*store);
    for (int poster = 0; poster < kMaxPosters; ++poster) {
      state = state * 6364136223846793005ull + 1442695040888963407ull;
      std::memcpy(store->posters[poster].id_number, &state, kIdLength);
      store->poster_count = static_cast<uint16_t>(poster + 1);
      index.add(poster, store->posters[poster].id_number);
    }
    for (int poster = 0; poster < kMaxPosters; ++poster) {
      const char* id = store->posters[poster].id_number;
      ASSERT_EQ(first_equal_poster(*store, std::string(id, kIdLength)), index.find(*store, id))
          << round << " " << poster;
    }
  }
}

TEST(PosterIndex, ComparesAllEightBytesAndKeepsTheFirstEqualPoster) {
  auto store = std::make_unique<tally_store>();
  std::string ids[] = {"AB\0CD   "s, "AB\0XY   "s, "\0\0\0\0\0\0\0\0"s, "ab012345",
                       "AB012345",   "AB012345" /* a second record with the same ID */};
  for (const std::string& id : ids) put_id(*store, id);
  poster_index index(*store);
  for (const std::string& id : ids) {
    EXPECT_EQ(first_equal_poster(*store, id), index.find(*store, id.data()))
        << ::testing::PrintToString(id);
  }
  EXPECT_EQ(4, index.find(*store, "AB012345"));
  EXPECT_EQ(kNoPoster, index.find(*store, "AB01234 "));
  EXPECT_EQ(kNoPoster, index.find(*store, "AB\0CE   "));
}

}  // namespace
}  // namespace zepra
