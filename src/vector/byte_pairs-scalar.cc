// The portable byte pair kernel: the bytes compared eight at a time in a 64-bit word.
#include <bit>
#include <cstring>

#include "vector/kernel_table.h"

namespace zepra::vector_kernels {
namespace {

constexpr uint64_t kOnes = 0x0101010101010101;
constexpr uint64_t kLow7 = 0x7f7f7f7f7f7f7f7f;

// Bit i set where byte i of the word (from the low end) equals `byte`. Exact: the sum below
// never carries out of a byte.
unsigned equal_bytes(uint64_t word, unsigned char byte) {
  uint64_t t = word ^ (kOnes * byte);
  uint64_t high = ~(((t & kLow7) + kLow7) | t) & ~kLow7;  // the high bit of each zero byte
  // Gathers the eight high bits into the top byte, byte i to bit 56 + i.
  return static_cast<unsigned>(((high >> 7) * 0x0102040810204080) >> 56);
}

// The eight bytes at p as a word whose byte i (from the low end) is p[i].
uint64_t little_word(const unsigned char* p) {
  uint64_t word;
  std::memcpy(&word, p, sizeof word);
  if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
  return word;
}

}  // namespace

void byte_pairs_scalar(unsigned char first, unsigned char second, const unsigned char* p,
                       size_t blocks, uint64_t* bits) {
  for (size_t k = 0; k < blocks; ++k, p += 64) {
    uint64_t found = 0;
    for (unsigned w = 0; w < 8; ++w) {
      unsigned a = equal_bytes(little_word(p + 8 * w), first);
      unsigned b = equal_bytes(little_word(p + 8 * w + 1), second);
      found |= uint64_t{a & b} << (8 * w);
    }
    bits[k] = found;
  }
}

}  // namespace zepra::vector_kernels
