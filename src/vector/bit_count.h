// count_bits: the number of set bits of a word, in line. std::popcount becomes a library call
// where the build may not assume the CPU's instruction (x86-64 before POPCNT is in the baseline);
// this counts in a few word operations instead.
#ifndef ZEPRA_VECTOR_BIT_COUNT_H_
#define ZEPRA_VECTOR_BIT_COUNT_H_

#include <bit>
#include <cstdint>

namespace zepra {

inline int count_bits(uint64_t x) {
#if defined(__POPCNT__) || defined(__aarch64__)
  return std::popcount(x);
#else
  x -= (x >> 1) & 0x5555555555555555;
  x = (x & 0x3333333333333333) + ((x >> 2) & 0x3333333333333333);
  x = (x + (x >> 4)) & 0x0f0f0f0f0f0f0f0f;
  return static_cast<int>((x * 0x0101010101010101) >> 56);
#endif
}

}  // namespace zepra

#endif  // ZEPRA_VECTOR_BIT_COUNT_H_
