// The AVX2 line-end kernel: two 32-byte compares per bitmap. Built without -mavx2: the
// functions carry the target themselves and run only where the CPU has AVX2.
#include "vector/line_end_kernels.h"

#if defined(__x86_64__)
#include <immintrin.h>

namespace zepra::vector_kernels {

__attribute__((target("avx2"))) void byte_masks_avx2(const unsigned char* p, size_t blocks,
                                                     uint64_t* cr, uint64_t* lf) {
  const __m256i r = _mm256_set1_epi8('\r');
  const __m256i l = _mm256_set1_epi8('\n');
  for (size_t k = 0; k < blocks; ++k, p += 64) {
    __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
    __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 32));
    auto ra = static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(a, r)));
    auto rb = static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(b, r)));
    auto la = static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(a, l)));
    auto lb = static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(b, l)));
    cr[k] = ra | uint64_t{rb} << 32;
    lf[k] = la | uint64_t{lb} << 32;
  }
}

}  // namespace zepra::vector_kernels
#endif
