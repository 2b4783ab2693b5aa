// The byte set search at every vector level against a byte-by-byte reference: sets of one
// byte, of bytes with every high nibble, of all and of no bytes, every byte value at every
// offset of a block, random sets and bytes.
#include "vector/byte_set.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

#include "vector/vector_test_levels.h"

namespace zepra {
namespace {

class ByteSets : public at_each_level {};
ZEPRA_AT_EACH_VECTOR_LEVEL(ByteSets);

constexpr uint64_t kGuard = 0x5a5a5a5a5a5a5a5a;

void expect_set(const byte_set& set, const std::vector<unsigned char>& bytes) {
  size_t n = bytes.size();
  auto held = std::make_unique<unsigned char[]>(n == 0 ? 1 : n);
  std::copy(bytes.begin(), bytes.end(), held.get());
  std::vector<uint64_t> expected((n + 63) / 64);
  for (size_t i = 0; i < n; ++i) {
    if (set.contains(bytes[i])) expected[i / 64] |= uint64_t{1} << (i % 64);
  }
  std::vector<uint64_t> bits(expected.size() + 1, kGuard);
  byte_set_bits(set, held.get(), n, bits.data());
  EXPECT_EQ(kGuard, bits.back()) << "wrote past the bitmap";
  bits.pop_back();
  ASSERT_EQ(expected, bits) << "n " << n;
}

std::vector<unsigned char> every_byte_at(size_t offset) {
  std::vector<unsigned char> bytes(offset, 'x');
  for (unsigned b = 0; b < 256; ++b) bytes.push_back(static_cast<unsigned char>(b));
  return bytes;
}

TEST_P(ByteSets, EveryByteValueAtEveryOffsetOfABlock) {
  std::vector<byte_set> sets(5);
  sets[0].add('M');
  for (int b : {int{'M'}, int{'*'}, int{'>'}, 0x81}) sets[1].add(static_cast<unsigned char>(b));
  for (unsigned h = 0; h < 16; ++h) sets[2].add(static_cast<unsigned char>(h << 4 | (h ^ 5)));
  sets[3].add_all();  // sets[4] stays empty
  for (const byte_set& set : sets) {
    for (size_t offset = 0; offset < 130; ++offset) expect_set(set, every_byte_at(offset));
  }
}

TEST(ByteSet, ContainsWhatWasAdded) {
  byte_set set;
  set.add(0x00);
  set.add(0x80);
  set.add(0xff);
  for (unsigned b = 0; b < 256; ++b) {
    EXPECT_EQ(b == 0x00 || b == 0x80 || b == 0xff, set.contains(static_cast<unsigned char>(b)));
  }
}

TEST_P(ByteSets, RandomSetsAndBytes) {
  std::mt19937_64 rng(19);
  for (int round = 0; round < 400; ++round) {
    byte_set set;
    int members = static_cast<int>(rng() % 40);
    for (int i = 0; i < members; ++i) set.add(static_cast<unsigned char>(rng()));
    std::vector<unsigned char> bytes(rng() % 300);
    for (unsigned char& b : bytes) b = static_cast<unsigned char>(rng());
    expect_set(set, bytes);
  }
}

}  // namespace
}  // namespace zepra
