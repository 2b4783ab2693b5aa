// The AVX2 string filter kernel: one byte shuffle per nibble and prefix byte on 32 positions.
// Built without -mavx2: the functions carry the target themselves.
#include "vector/kernel_table.h"
#include "vector/prefix_loops.h"

#if defined(__x86_64__)
#include <immintrin.h>

namespace zepra::vector_kernels {
namespace {

// Position i stays a candidate while at least one bucket bit survives the AND over all prefix
// bytes p[i + j], each looked up by its low and its high nibble. The last position reads kPrefix -
// 1 bytes past the blocks, so those must be readable.
template <int kPrefix>
struct loop_avx2 {
  __attribute__((target("avx2"))) static void run(const nibble_masks& masks, const unsigned char* p,
                                                  size_t blocks, uint64_t* bits) {
    __m256i low[kPrefix];
    __m256i high[kPrefix];
    for (int j = 0; j < kPrefix; ++j) {
      // The aligned load needs rows on 32-byte boundaries. The shuffle looks up within each
      // 128-bit half, so both halves of a row must hold the 16-entry table.
      low[j] = _mm256_load_si256(reinterpret_cast<const __m256i*>(masks.low[j]));
      high[j] = _mm256_load_si256(reinterpret_cast<const __m256i*>(masks.high[j]));
    }
    const __m256i nibble = _mm256_set1_epi8(0x0f);
    const __m256i zero = _mm256_setzero_si256();
    for (size_t k = 0; k < blocks; ++k, p += 64) {
      uint64_t found = 0;
      for (int q = 0; q < 2; ++q) {
        __m256i shared = _mm256_set1_epi8(-1);
        for (int j = 0; j < kPrefix; ++j) {
          __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 32 * q + j));
          __m256i lo = _mm256_and_si256(v, nibble);
          // The 16-bit shift brings in bits of the neighbouring byte, which the mask clears.
          __m256i hi = _mm256_and_si256(_mm256_srli_epi16(v, 4), nibble);
          shared = _mm256_and_si256(shared, _mm256_and_si256(_mm256_shuffle_epi8(low[j], lo),
                                                             _mm256_shuffle_epi8(high[j], hi)));
        }
        // Marks the positions left without a bucket; the complement is taken in 32 bits, so the
        // widened value cannot spill into the other half's bits.
        auto none = static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(shared, zero)));
        found |= uint64_t{~none} << (32 * q);
      }
      bits[k] = found;
    }
  }
};

}  // namespace

void candidates_avx2(const nibble_masks& masks, const unsigned char* p, size_t blocks,
                     uint64_t* bits) {
  run_prefix_loop<loop_avx2>(masks, p, blocks, bits);
}

}  // namespace zepra::vector_kernels
#endif
