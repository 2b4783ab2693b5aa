// A bitmap word from four NEON compare results: the NEON counterpart of x86's movemask.
// Internal to the *-neon.cc kernels.
#ifndef ZEPRA_VECTOR_NEON_BITS_H_
#define ZEPRA_VECTOR_NEON_BITS_H_

#if defined(__aarch64__)
#include <arm_neon.h>

#include <cstdint>

namespace zepra::vector_kernels {

// Bit 16q + i set where byte i of m[q] is 0xff (each byte of m[q] is 0x00 or 0xff): each byte
// keeps its own bit, and three rounds of pairwise adds gather the 64 bits into one word.
inline uint64_t neon_bits(uint8x16_t m0, uint8x16_t m1, uint8x16_t m2, uint8x16_t m3) {
  static const uint8_t kBit[16] = {1, 2, 4, 8, 16, 32, 64, 128, 1, 2, 4, 8, 16, 32, 64, 128};
  const uint8x16_t bit = vld1q_u8(kBit);
  uint8x16_t a = vpaddq_u8(vandq_u8(m0, bit), vandq_u8(m1, bit));
  uint8x16_t b = vpaddq_u8(vandq_u8(m2, bit), vandq_u8(m3, bit));
  uint8x16_t c = vpaddq_u8(a, b);
  c = vpaddq_u8(c, c);
  return vgetq_lane_u64(vreinterpretq_u64_u8(c), 0);
}

}  // namespace zepra::vector_kernels

#endif
#endif  // ZEPRA_VECTOR_NEON_BITS_H_
