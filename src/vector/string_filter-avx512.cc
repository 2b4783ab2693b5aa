// The AVX-512 string filter kernel: one byte shuffle per nibble and prefix byte on 64 positions.
// Built without -mavx512bw: the functions carry the target themselves.
//
// BM_candidates on the 16 MiB natural log, one run, medians of 3: the natural 16 strings (6
// prefix bytes) 4.76 GB/s against 2.71 at avx2, the short 256 0.81 against 0.65.
#include "vector/kernel_table.h"
#include "vector/prefix_loops.h"

#if defined(__x86_64__)
#include <immintrin.h>

namespace zepra::vector_kernels {
namespace {

template <int kPrefix>
struct loop_avx512 {
  __attribute__((target("avx512f,avx512bw"))) static void run(const nibble_masks& masks,
                                                              const unsigned char* p, size_t blocks,
                                                              uint64_t* bits) {
    __m512i low[kPrefix];
    __m512i high[kPrefix];
    for (int j = 0; j < kPrefix; ++j) {
      low[j] = _mm512_load_si512(masks.low[j]);
      high[j] = _mm512_load_si512(masks.high[j]);
    }
    const __m512i nibble = _mm512_set1_epi8(0x0f);
    for (size_t k = 0; k < blocks; ++k, p += 64) {
      __m512i shared = _mm512_set1_epi8(-1);
      for (int j = 0; j < kPrefix; ++j) {
        __m512i v = _mm512_loadu_si512(p + j);
        __m512i lo = _mm512_and_si512(v, nibble);
        __m512i hi = _mm512_and_si512(_mm512_srli_epi16(v, 4), nibble);
        // shared & low[lo] & high[hi] in one ternary logic step (0x80: a & b & c).
        shared = _mm512_ternarylogic_epi64(shared, _mm512_shuffle_epi8(low[j], lo),
                                           _mm512_shuffle_epi8(high[j], hi), 0x80);
      }
      bits[k] = _mm512_test_epi8_mask(shared, shared);
    }
  }
};

}  // namespace

void candidates_avx512(const nibble_masks& masks, const unsigned char* p, size_t blocks,
                       uint64_t* bits) {
  run_prefix_loop<loop_avx512>(masks, p, blocks, bits);
}

}  // namespace zepra::vector_kernels
#endif
