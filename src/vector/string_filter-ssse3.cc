// The SSSE3 string filter kernel: one byte shuffle per nibble and prefix byte on 16 positions.
// Built without -mssse3: the functions carry the target themselves.
#include "vector/kernel_table.h"
#include "vector/prefix_loops.h"

#if defined(__x86_64__)
#include <tmmintrin.h>

namespace zepra::vector_kernels {
namespace {

// Turns each 64-byte block into a bitmap of candidate positions by intersecting, over the prefix
// bytes, the bucket sets found under each byte's two nibbles. The prefix length is a template
// constant, so the inner loops have a fixed count.
template <int kPrefix>
struct loop_ssse3 {
  __attribute__((target("ssse3"))) static void run(const nibble_masks& masks,
                                                   const unsigned char* p, size_t blocks,
                                                   uint64_t* bits) {
    __m128i low[kPrefix];
    __m128i high[kPrefix];
    for (int j = 0; j < kPrefix; ++j) {
      // The aligned load relies on the tables' alignas(64); the first 16 entries suffice, as the
      // other lanes repeat them.
      low[j] = _mm_load_si128(reinterpret_cast<const __m128i*>(masks.low[j]));
      high[j] = _mm_load_si128(reinterpret_cast<const __m128i*>(masks.high[j]));
    }
    const __m128i nibble = _mm_set1_epi8(0x0f);
    const __m128i zero = _mm_setzero_si128();
    for (size_t k = 0; k < blocks; ++k, p += 64) {
      uint64_t found = 0;
      for (int q = 0; q < 4; ++q) {
        __m128i shared = _mm_set1_epi8(-1);
        for (int j = 0; j < kPrefix; ++j) {
          __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * q + j));
          __m128i lo = _mm_and_si128(v, nibble);
          // The 16-bit shift drags in bits of the neighbouring byte; the mask drops them and keeps
          // bit 7 clear, which would make the shuffle give 0.
          __m128i hi = _mm_and_si128(_mm_srli_epi16(v, 4), nibble);
          shared = _mm_and_si128(
              shared, _mm_and_si128(_mm_shuffle_epi8(low[j], lo), _mm_shuffle_epi8(high[j], hi)));
        }
        auto none = static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(shared, zero)));
        // Inverting also sets the upper 16 bits, which would spill into later quarters: none =
        // 0xfffe at q = 2 must give bit 32 alone.
        found |= uint64_t{~none & 0xffffu} << (16 * q);
      }
      bits[k] = found;
    }
  }
};

}  // namespace

void candidates_ssse3(const nibble_masks& masks, const unsigned char* p, size_t blocks,
                      uint64_t* bits) {
  run_prefix_loop<loop_ssse3>(masks, p, blocks, bits);
}

}  // namespace zepra::vector_kernels
#endif
