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
int put_id(run_tally& tally, const std::string& id) {
  int poster = tally.poster_count++;
  std::memcpy(tally.posters[poster].id_number, id.data(), kIdLength);
  return poster;
}

// The answer of the walk that the index stands for.
int first_equal_poster(const run_tally& tally, const std::string& id) {
  for (int p = 0; p < tally.poster_count; ++p) {
    if (std::memcmp(tally.posters[p].id_number, id.data(), kIdLength) == 0) return p;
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
    auto tally = std::make_unique<run_tally>();
    poster_index index(*tally);
    std::vector<std::string> ids;
    for (int n = 1; n <= kMaxPosters; ++n) {
      std::string digits = std::to_string(100000000 + n * 7919);
      ids.push_back(f.prefix + digits.substr(digits.size() - (kIdLength - f.prefix.size())));
      int poster = put_id(*tally, ids.back());
      index.add(poster, tally->posters[poster].id_number);
    }
    for (int n = 0; n < kMaxPosters; ++n) {
      EXPECT_EQ(n, index.find(*tally, ids[n].data())) << ::testing::PrintToString(ids[n]);
    }
    std::string absent[] = {f.prefix + std::string(kIdLength - f.prefix.size(), '9'), "        ",
                            "\0\0\0\0\0\0\0\0"s, ids[0].substr(0, 7) + "\0"s};
    for (const std::string& id : absent) {
      EXPECT_EQ(kNoPoster, index.find(*tally, id.data())) << ::testing::PrintToString(id);
    }
  }
}

TEST(PosterIndex, ManyFullStoresOfVariedIds) {
  // Enough full tallies that probe runs meet every bucket, the last one included.
  uint64_t state = 1;
  for (int round = 0; round < 64; ++round) {
    auto tally = std::make_unique<run_tally>();
    poster_index index(*tally);
    for (int poster = 0; poster < kMaxPosters; ++poster) {
      state = state * 6364136223846793005ull + 1442695040888963407ull;
      std::memcpy(tally->posters[poster].id_number, &state, kIdLength);
      tally->poster_count = static_cast<uint16_t>(poster + 1);
      index.add(poster, tally->posters[poster].id_number);
    }
    for (int poster = 0; poster < kMaxPosters; ++poster) {
      const char* id = tally->posters[poster].id_number;
      ASSERT_EQ(first_equal_poster(*tally, std::string(id, kIdLength)), index.find(*tally, id))
          << round << " " << poster;
    }
  }
}

TEST(PosterIndex, ComparesAllEightBytesAndKeepsTheFirstEqualPoster) {
  auto tally = std::make_unique<run_tally>();
  std::string ids[] = {"AB\0CD   "s, "AB\0XY   "s, "\0\0\0\0\0\0\0\0"s, "ab012345",
                       "AB012345",   "AB012345" /* a second record with the same ID */};
  for (const std::string& id : ids) put_id(*tally, id);
  poster_index index(*tally);
  for (const std::string& id : ids) {
    EXPECT_EQ(first_equal_poster(*tally, id), index.find(*tally, id.data()))
        << ::testing::PrintToString(id);
  }
  EXPECT_EQ(4, index.find(*tally, "AB012345"));
  EXPECT_EQ(kNoPoster, index.find(*tally, "AB01234 "));
  EXPECT_EQ(kNoPoster, index.find(*tally, "AB\0CE   "));
}

}  // namespace
}  // namespace zepra
