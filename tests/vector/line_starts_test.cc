// The line start search at every vector level against a byte-by-byte reference: line ends and
// the tests at their lines, at every offset of a block, across block edges, at the range end
// (where a test reads zeros), readable bytes past the positions, every count of tests, random
// bytes.
#include "vector/line_starts.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "support/vector_levels.h"
#include "vector/line_ends.h"

namespace zepra {
namespace {

class LineStarts : public testing::at_each_level {};
ZEPRA_AT_EACH_VECTOR_LEVEL(LineStarts);

constexpr uint64_t kGuard = 0x5a5a5a5a5a5a5a5a;

struct reference_bitmaps {
  std::vector<uint64_t> line_ends, marked;
};

reference_bitmaps reference(const start_tests& tests, const std::vector<unsigned char>& bytes,
                            size_t positions) {
  const size_t n = bytes.size();
  auto at = [&](size_t i) { return i < n ? bytes[i] : 0; };  // zeros past the readable bytes
  reference_bitmaps r;
  r.line_ends.assign((positions + 63) / 64, 0);
  r.marked.assign((positions + 63) / 64, 0);
  for (size_t i = 0; i < positions; ++i) {
    if (i + 1 >= n || bytes[i] != '\r' || bytes[i + 1] != '\n') continue;
    const uint64_t bit = uint64_t{1} << (i % 64);
    r.line_ends[i / 64] |= bit;
    bool picked = false;
    for (size_t t = 0; t < tests.byte_count; ++t) {
      picked |= at(i + 2 + tests.bytes[t].column) == tests.bytes[t].byte;
    }
    for (size_t t = 0; t < tests.pair_count; ++t) {
      const start_pair& s = tests.pairs[t];
      picked |= at(i + 2 + s.column) == s.first && at(i + 3 + s.column) == s.second;
    }
    if (picked) r.marked[i / 64] |= bit;
  }
  return r;
}

// Checks both bitmaps on `bytes`, held in a heap block of exactly their size so that a read past
// the end is a fault under AddressSanitizer, for all positions and fewer; the word after each
// bitmap must stay untouched, and the line ends must be crlf_bits'.
void expect_starts(const start_tests& tests, const std::vector<unsigned char>& bytes) {
  const size_t n = bytes.size();
  auto held = std::make_unique<unsigned char[]>(n == 0 ? 1 : n);
  std::copy(bytes.begin(), bytes.end(), held.get());
  for (size_t positions : {n, n > 0 ? n - 1 : 0, n > 70 ? n - 70 : 0}) {
    const reference_bitmaps want = reference(tests, bytes, positions);
    std::vector<uint64_t> ends(want.line_ends.size() + 1, kGuard);
    std::vector<uint64_t> marked(want.marked.size() + 1, kGuard);
    std::vector<uint64_t> crlf(want.line_ends.size());
    line_start_bits(tests, held.get(), positions, n, ends.data(), marked.data());
    crlf_bits(held.get(), positions, n, crlf.data());
    EXPECT_EQ(kGuard, ends.back()) << "wrote past the line ends";
    EXPECT_EQ(kGuard, marked.back()) << "wrote past the marks";
    ends.pop_back();
    marked.pop_back();
    ASSERT_EQ(want.line_ends, ends) << "n " << n << ", positions " << positions;
    ASSERT_EQ(crlf, ends) << "n " << n << ", positions " << positions;
    ASSERT_EQ(want.marked, marked) << "n " << n << ", positions " << positions;
  }
}

start_tests make_tests(std::vector<start_byte> bytes, std::vector<start_pair> pairs) {
  start_tests tests;
  for (const start_byte& b : bytes) tests.bytes[tests.byte_count++] = b;
  for (const start_pair& p : pairs) tests.pairs[tests.pair_count++] = p;
  return tests;
}

// The tests of the body frame with two quotation prefixes, none, the most of each kind, and
// tests of zeros and of the last columns, which the padding past the readable bytes meets.
const start_tests kTestSets[] = {
    make_tests({{0, '*'}, {0, '>'}, {0, 'M'}}, {{0, 0x81, 0x84}, {4, ':', ' '}}),
    make_tests({}, {}),
    make_tests({{0, 'a'}, {1, 'b'}, {3, 'c'}, {kStartColumns - 1, 'd'}},
               {{0, 'x', 'y'}, {2, 'y', 'x'}, {5, '\r', '\n'}, {kStartColumns - 2, 'z', 'z'}}),
    make_tests({{0, 0}, {kStartColumns - 1, 0}}, {{kStartColumns - 2, 0, 0}}),
    make_tests({}, {{0, '\r', '\n'}}),
};

TEST_P(LineStarts, ALineEndAndItsLineAtEveryOffsetOfThreeBlocks) {
  const std::string lines[] = {"*",        ">q", "Mess",     "\x81\x84", "abcd: e",
                               "\x81\x83", "x",  "abcdefgd", "zxy",      "\r\n"};
  for (const start_tests& tests : kTestSets) {
    for (size_t n : {2u, 3u, 9u, 63u, 64u, 65u, 66u, 74u, 127u, 128u, 129u, 200u}) {
      for (size_t at = 0; at + 1 < n; ++at) {
        for (const std::string& line : lines) {
          std::vector<unsigned char> bytes(n, '.');
          bytes[at] = '\r';
          bytes[at + 1] = '\n';
          for (size_t i = 0; i < line.size() && at + 2 + i < n; ++i) bytes[at + 2 + i] = line[i];
          expect_starts(tests, bytes);
        }
      }
    }
  }
}

TEST_P(LineStarts, RandomBytesWithManyLineEnds) {
  std::mt19937_64 rng(28);
  const unsigned char alphabet[] = {'\r', '\n', ':', ' ', 'M', '*', '>', 0x81,
                                    0x84, 0,    'a', 'b', 'x', 'y', 'z', 'd'};
  for (int round = 0; round < 1500; ++round) {
    size_t n = rng() % 400;
    std::vector<unsigned char> bytes(n);
    unsigned spread = round % 2 == 0 ? 16 : 100;  // dense and sparse line ends
    for (unsigned char& b : bytes) {
      unsigned r = rng() % spread;
      b = r < 16 ? alphabet[r] : static_cast<unsigned char>(rng());
    }
    expect_starts(kTestSets[round % std::size(kTestSets)], bytes);
  }
}

}  // namespace
}  // namespace zepra
