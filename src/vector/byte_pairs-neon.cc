// The NEON byte pair kernel: 16 positions per compare of each byte.
#include "vector/kernel_table.h"

#if defined(__aarch64__)
#include <arm_neon.h>

#include "vector/neon_bits.h"

namespace zepra::vector_kernels {

// Tests each position of a block for first with second right after it; the last position looks at
// p[64], so blocks * 64 + 1 bytes must be readable.
void byte_pairs_neon(unsigned char first, unsigned char second, const unsigned char* p,
                     size_t blocks, uint64_t* bits) {
  const uint8x16_t a = vdupq_n_u8(first);
  const uint8x16_t b = vdupq_n_u8(second);
  for (size_t k = 0; k < blocks; ++k, p += 64) {
    uint8x16_t m[4];
    for (int q = 0; q < 4; ++q) {
      uint8x16_t x = vld1q_u8(p + 16 * q);
      uint8x16_t y = vld1q_u8(p + 16 * q + 1);
      // A lane is 0xFF where both bytes match, else 0.
      m[q] = vandq_u8(vceqq_u8(x, a), vceqq_u8(y, b));
    }
    bits[k] = neon_bits(m[0], m[1], m[2], m[3]);
  }
}

}  // namespace zepra::vector_kernels
#endif
