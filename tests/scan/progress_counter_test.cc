// The progress counter against the formatter's "\r%d" and "\r%d\r\n" for the same counts.
#include "scan/progress_counter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "text/text_format.h"

namespace zepra {
namespace {

// Collects what the counter hands over, and counts the flushes.
class recording_sink final : public output_sink {
 public:
  void write(std::string_view bytes) override {
    this->bytes.append(bytes);
    ++writes;
  }
  void flush() override { ++flushes; }
  std::string bytes;
  int writes = 0;
  int flushes = 0;
};

// The bytes the formatter writes for progress lines of `shown` and the closing line of `last`.
std::string formatted(const std::vector<uint64_t>& shown, uint64_t last) {
  std::string out;
  for (uint64_t count : shown) append_raw(out, "\r%d", {count});
  append_raw(out, "\r%d\r\n", {last});
  return out;
}

std::string counted(const std::vector<uint64_t>& shown, uint64_t last) {
  recording_sink sink;
  progress_counter counter(sink);
  for (uint64_t count : shown) counter.show(count);
  counter.finish(last);
  EXPECT_EQ(1, sink.flushes);
  return sink.bytes;
}

TEST(ProgressCounter, BytesEqualTheFormattedCounts) {
  const uint64_t kMax = UINT64_MAX;
  struct progress_case {
    const char* name;
    std::vector<uint64_t> shown;
    uint64_t last;
  };
  const progress_case cases[] = {
      {"nothing counted", {}, 0},
      {"three counted", {1, 2, 3}, 3},
      {"last message not shown", {1, 2}, 3},
      {"carries into a new digit", {8, 9, 10, 11, 99, 100, 101}, 101},
      {"carry through many nines", {999999, 1000000, 9999999, 10000000}, 10000000},
      {"counts that do not follow", {5, 3, 3, 1000, 999, 1000}, 7},
      {"ten digits", {4294967294u, 4294967295u}, 4294967295u},
      {"past 32 bits", {4294967295u, 4294967296u, 9999999999u, 10000000000u}, 10000000001u},
      {"twenty digits", {kMax - 1, kMax}, kMax},
      {"zero after the largest count", {kMax, 0, 1}, 2},
      {"largest count after zero", {0, kMax}, kMax},
  };
  for (const progress_case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(formatted(c.shown, c.last), counted(c.shown, c.last));
  }
}

TEST(ProgressCounter, RandomRunsOfCountsAcrossBlocks) {
  std::mt19937 rng(7);
  for (int run = 0; run < 200; ++run) {
    std::vector<uint64_t> shown;
    uint64_t count = 0;
    int length = static_cast<int>(rng() % 3000);
    for (int i = 0; i < length; ++i) {
      uint64_t r = rng() % 100;
      if (r < 85) {
        ++count;
      } else if (r < 92) {
        count = uint64_t{rng()} << (rng() % 33);  // a jump, past 32 bits too
      } else if (r < 97) {
        count = static_cast<uint64_t>(std::pow(10.0, static_cast<double>(rng() % 20))) - 1;
      } else {
        count = (rng() % 2 == 0 ? UINT32_MAX : UINT64_MAX) - rng() % 3;
      }
      shown.push_back(count);
    }
    uint64_t last = rng() % 2 == 0 ? count : count + 1;
    SCOPED_TRACE(::testing::Message() << "run " << run);
    ASSERT_EQ(formatted(shown, last), counted(shown, last));
  }
}

TEST(ProgressCounter, LongRunsReachTheConsoleInBlocks) {
  recording_sink sink;
  progress_counter counter(sink);
  std::vector<uint64_t> shown;
  for (uint64_t count = 1; count <= 100000; ++count) {
    counter.show(count);
    shown.push_back(count);
  }
  EXPECT_EQ(0, sink.flushes);
  // Nearly 700 kB of lines: handed over in blocks, not one write per line nor one at the end.
  EXPECT_GT(sink.writes, 100);
  EXPECT_LT(sink.writes, 1000);
  counter.finish(100000);
  EXPECT_EQ(formatted(shown, 100000), sink.bytes);
  EXPECT_EQ(1, sink.flushes);
}

}  // namespace
}  // namespace zepra
