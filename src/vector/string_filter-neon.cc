// The NEON string filter kernel: one table look-up per nibble and prefix byte on 16 positions.
#include "vector/kernel_table.h"
#include "vector/prefix_loops.h"

#if defined(__aarch64__)
#include <arm_neon.h>

#include "vector/neon_bits.h"

namespace zepra::vector_kernels {
namespace {

// The bucket bits of each position start all set and are ANDed with both nibble look-ups of every
// prefix byte. The load at offset j lines up byte i + j with position i, so up to kPrefix - 1
// bytes after the last block are read.
template <int kPrefix>
struct loop_neon {
  static void run(const nibble_masks& masks, const unsigned char* p, size_t blocks,
                  uint64_t* bits) {
    uint8x16_t low[kPrefix];
    uint8x16_t high[kPrefix];
    for (int j = 0; j < kPrefix; ++j) {
      low[j] = vld1q_u8(masks.low[j]);
      high[j] = vld1q_u8(masks.high[j]);
    }
    const uint8x16_t nibble = vdupq_n_u8(0x0f);
    for (size_t k = 0; k < blocks; ++k, p += 64) {
      uint8x16_t found[4];
      for (int q = 0; q < 4; ++q) {
        uint8x16_t shared = vdupq_n_u8(0xff);
        for (int j = 0; j < kPrefix; ++j) {
          uint8x16_t v = vld1q_u8(p + 16 * q + j);
          // The look-up gives zero for an index above 15, so the low nibble is masked; the
          // per-byte shift already leaves 0 to 15.
          shared = vandq_u8(shared, vandq_u8(vqtbl1q_u8(low[j], vandq_u8(v, nibble)),
                                             vqtbl1q_u8(high[j], vshrq_n_u8(v, 4))));
        }
        // Turns any nonzero bucket set into 0xff, the form neon_bits() needs.
        found[q] = vtstq_u8(shared, shared);
      }
      bits[k] = neon_bits(found[0], found[1], found[2], found[3]);
    }
  }
};

}  // namespace

void candidates_neon(const nibble_masks& masks, const unsigned char* p, size_t blocks,
                     uint64_t* bits) {
  run_prefix_loop<loop_neon>(masks, p, blocks, bits);
}

}  // namespace zepra::vector_kernels
#endif
