// The CR LF search at every vector level against a byte-by-byte reference: pairs at every
// offset of a block, across block edges, at the range end, a CR at the last byte, random bytes.
#include "vector/line_ends.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "vector/vector_test_levels.h"

namespace zepra {
namespace {

class LineEnds : public at_each_level {};
ZEPRA_AT_EACH_VECTOR_LEVEL(LineEnds);

std::vector<uint64_t> reference_bits(const std::vector<unsigned char>& bytes) {
  size_t n = bytes.size();
  std::vector<uint64_t> bits((n + 63) / 64);
  for (size_t i = 0; i + 1 < n; ++i) {
    if (bytes[i] == '\r' && bytes[i + 1] == '\n') bits[i / 64] |= uint64_t{1} << (i % 64);
  }
  return bits;
}

size_t reference_find(const std::vector<unsigned char>& bytes) {
  for (size_t i = 0; i + 1 < bytes.size(); ++i) {
    if (bytes[i] == '\r' && bytes[i + 1] == '\n') return i;
  }
  return kNoCrLf;
}

// Checks every answer on `bytes`, held in a heap block of exactly their size so that a read
// past the end is a fault under AddressSanitizer.
void expect_answers(const std::vector<unsigned char>& bytes) {
  size_t n = bytes.size();
  auto held = std::make_unique<unsigned char[]>(n == 0 ? 1 : n);
  std::copy(bytes.begin(), bytes.end(), held.get());
  std::vector<uint64_t> expected = reference_bits(bytes);
  std::vector<uint64_t> bits(expected.size() + 1, 0x5a5a5a5a5a5a5a5a);
  crlf_bits(held.get(), n, bits.data());
  bits.pop_back();
  EXPECT_EQ(expected, bits) << "n " << n;
  EXPECT_EQ(reference_find(bytes), find_crlf(held.get(), n)) << "n " << n;
  // Each whole block with its next byte readable.
  for (size_t at = 0; at + 65 <= n; at += 64) {
    uint64_t want = 0;
    for (size_t i = 0; i < 64; ++i) {
      want |= uint64_t{bytes[at + i] == '\r' && bytes[at + i + 1] == '\n'} << i;
    }
    EXPECT_EQ(want, crlf_block(held.get() + at)) << "block at " << at << " of " << n;
  }
}

TEST_P(LineEnds, APairAtEveryOffsetOfThreeBlocks) {
  for (size_t n : {2u, 3u, 63u, 64u, 65u, 66u, 127u, 128u, 129u, 192u, 200u}) {
    for (size_t at = 0; at + 1 < n; ++at) {
      std::vector<unsigned char> bytes(n, 'x');
      bytes[at] = '\r';
      bytes[at + 1] = '\n';
      expect_answers(bytes);
    }
  }
}

TEST_P(LineEnds, ACrAtTheLastByteIsNoLineEnd) {
  for (size_t n : {1u, 2u, 63u, 64u, 65u, 128u, 129u}) {
    std::vector<unsigned char> bytes(n, 'x');
    bytes[n - 1] = '\r';
    expect_answers(bytes);
    EXPECT_EQ(kNoCrLf, find_crlf(bytes.data(), n));
  }
}

TEST_P(LineEnds, LoneCrsAndLfsAndPairsSideBySide) {
  struct case_ {
    std::string text;
    size_t first;
  } cases[] = {
      {"", kNoCrLf},
      {"\n\r", kNoCrLf},
      {"\r\r\n", 1},
      {"\n\n\r\r", kNoCrLf},
      {"\r\n\r\n", 0},
      {"a\rb\nc\r\n", 5},
      {std::string(63, 'a') + "\r\n", 63},  // the pair spans the first block edge
      {std::string(127, '\n') + "\r" + std::string(10, '\r'), kNoCrLf},
  };
  for (const case_& c : cases) {
    std::vector<unsigned char> bytes(c.text.begin(), c.text.end());
    expect_answers(bytes);
    EXPECT_EQ(c.first, find_crlf(bytes.data(), bytes.size())) << c.text.size();
  }
}

TEST_P(LineEnds, RandomBytesWithManyCrsAndLfs) {
  std::mt19937_64 rng(14);
  const unsigned char alphabet[] = {'\r', '\n', 'a', 0x82, 0x0d ^ 0x80, 0x8a, 0xff, 0};
  for (int round = 0; round < 2000; ++round) {
    size_t n = rng() % 400;
    std::vector<unsigned char> bytes(n);
    // Sparse or dense line ends, as long lines and short ones give.
    unsigned spread = round % 2 == 0 ? 8 : 200;
    for (unsigned char& b : bytes) {
      unsigned r = rng() % spread;
      b = r < 8 ? alphabet[r] : static_cast<unsigned char>(rng());
    }
    expect_answers(bytes);
  }
}

}  // namespace
}  // namespace zepra
