// The byte pair search (CR LF and other pairs of bytes side by side) at every vector level against
// a byte-by-byte reference: pairs at every offset of a block, across block edges, at the range
// end, a first byte at the last readable byte, readable bytes past the positions, random bytes.
#include "vector/byte_pairs.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

#include "support/vector_levels.h"
#include "vector/line_ends.h"

namespace zepra {
namespace {

class BytePairs : public testing::at_each_level {};
ZEPRA_AT_EACH_VECTOR_LEVEL(BytePairs);

constexpr uint64_t kGuard = 0x5a5a5a5a5a5a5a5a;

std::vector<uint64_t> reference_bits(byte_pair pair, const std::vector<unsigned char>& bytes,
                                     size_t positions) {
  std::vector<uint64_t> bits((positions + 63) / 64);
  for (size_t i = 0; i < positions; ++i) {
    if (i + 1 < bytes.size() && bytes[i] == pair.first && bytes[i + 1] == pair.second) {
      bits[i / 64] |= uint64_t{1} << (i % 64);
    }
  }
  return bits;
}

// Checks the bitmaps of `pair` on `bytes`, held in a heap block of exactly their size so that a
// read past the end is a fault under AddressSanitizer, for every count of positions up to the
// readable bytes when few, else for all of them and a few less; the word after the bitmap must
// stay untouched.
void expect_pairs(byte_pair pair, const std::vector<unsigned char>& bytes) {
  size_t n = bytes.size();
  auto held = std::make_unique<unsigned char[]>(n == 0 ? 1 : n);
  std::copy(bytes.begin(), bytes.end(), held.get());
  for (size_t positions : {n, n > 0 ? n - 1 : 0, n > 70 ? n - 70 : 0}) {
    std::vector<uint64_t> expected = reference_bits(pair, bytes, positions);
    std::vector<uint64_t> bits(expected.size() + 1, kGuard);
    byte_pair_bits(pair, held.get(), positions, n, bits.data());
    EXPECT_EQ(kGuard, bits.back()) << "wrote past the bitmap";
    bits.pop_back();
    ASSERT_EQ(expected, bits) << "n " << n << ", positions " << positions << ", pair "
                              << int{pair.first} << " " << int{pair.second};
  }
}

const byte_pair kPairs[] = {kCrLf, {':', ' '}, {'M', '#'}, {0, 0}, {0xff, 'a'}, {'\n', '\n'}};

TEST_P(BytePairs, APairAtEveryOffsetOfThreeBlocks) {
  for (const byte_pair& pair : kPairs) {
    for (size_t n : {2u, 3u, 63u, 64u, 65u, 66u, 127u, 128u, 129u, 192u, 200u}) {
      for (size_t at = 0; at + 1 < n; ++at) {
        std::vector<unsigned char> bytes(n, 'x');
        bytes[at] = pair.first;
        bytes[at + 1] = pair.second;
        expect_pairs(pair, bytes);
      }
    }
  }
}

TEST_P(BytePairs, AFirstByteWhoseSecondIsNotReadableIsNoPair) {
  for (const byte_pair& pair : kPairs) {
    for (size_t n : {1u, 2u, 63u, 64u, 65u, 128u, 129u}) {
      std::vector<unsigned char> bytes(n, pair.second);
      bytes[n - 1] = pair.first;
      expect_pairs(pair, bytes);
    }
  }
  // Readable bytes past the positions give the last positions their pair.
  const unsigned char bytes[] = {'a', '\r', '\n'};
  uint64_t bits = 0;
  crlf_bits(bytes, 2, 3, &bits);
  EXPECT_EQ(2u, bits);
  crlf_bits(bytes, 2, 2, &bits);
  EXPECT_EQ(0u, bits);
}

TEST_P(BytePairs, LoneCrsAndLfsAndPairsSideBySide) {
  const std::string cases[] = {
      "",
      "\n\r",
      "\r\r\n",
      "\n\n\r\r",
      "\r\n\r\n",
      "a\rb\nc\r\n",
      std::string(63, 'a') + "\r\n",  // the pair spans the first block edge
      std::string(127, '\n') + "\r" + std::string(10, '\r'),
  };
  for (const std::string& text : cases) {
    expect_pairs(kCrLf, std::vector<unsigned char>(text.begin(), text.end()));
  }
}

TEST_P(BytePairs, RandomBytesWithManyPairs) {
  std::mt19937_64 rng(14);
  const unsigned char alphabet[] = {'\r', '\n', ':', ' ', 'M', '#', 0x82, 0xff, 0, 'a'};
  for (int round = 0; round < 1500; ++round) {
    size_t n = rng() % 400;
    std::vector<unsigned char> bytes(n);
    // Sparse or dense pairs, as long lines and short ones give.
    unsigned spread = round % 2 == 0 ? 10 : 200;
    for (unsigned char& b : bytes) {
      unsigned r = rng() % spread;
      b = r < 10 ? alphabet[r] : static_cast<unsigned char>(rng());
    }
    expect_pairs(kPairs[round % std::size(kPairs)], bytes);
  }
}

}  // namespace
}  // namespace zepra
