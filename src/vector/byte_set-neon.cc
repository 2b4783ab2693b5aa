// The NEON byte set kernel: three table look-ups per 16 positions.
#include "vector/kernel_table.h"

#if defined(__aarch64__)
#include <arm_neon.h>

#include "vector/neon_bits.h"

namespace zepra::vector_kernels {

void byte_set_neon(const byte_set& set, const unsigned char* p, size_t blocks, uint64_t* bits) {
  static const uint8_t kBitOfHigh[16] = {1, 2, 4, 8, 16, 32, 64, 128,
                                         1, 2, 4, 8, 16, 32, 64, 128};
  const uint8x16_t high0 = vld1q_u8(set.low_high0());
  const uint8x16_t high8 = vld1q_u8(set.low_high8());
  const uint8x16_t bit_of_high = vld1q_u8(kBitOfHigh);
  const uint8x16_t keep = vdupq_n_u8(0x8f);
  const uint8x16_t flip = vdupq_n_u8(0x80);
  for (size_t k = 0; k < blocks; ++k, p += 64) {
    uint8x16_t m[4];
    for (int q = 0; q < 4; ++q) {
      uint8x16_t v = vld1q_u8(p + 16 * q);
      // An index of 16 or more looks up 0: each table answers only for its half.
      uint8x16_t index = vandq_u8(v, keep);
      uint8x16_t row = vorrq_u8(vqtbl1q_u8(high0, index), vqtbl1q_u8(high8, veorq_u8(index, flip)));
      m[q] = vtstq_u8(row, vqtbl1q_u8(bit_of_high, vshrq_n_u8(v, 4)));
    }
    bits[k] = neon_bits(m[0], m[1], m[2], m[3]);
  }
}

}  // namespace zepra::vector_kernels
#endif
