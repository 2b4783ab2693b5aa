// The AVX2 byte pair kernel: 32 positions per compare of each byte. Built without -mavx2: the
// function carries the target itself and runs only where the CPU has AVX2.
#include "vector/kernel_table.h"

#if defined(__x86_64__)
#include <immintrin.h>

namespace zepra::vector_kernels {

__attribute__((target("avx2"))) void byte_pairs_avx2(unsigned char first, unsigned char second,
                                                     const unsigned char* p, size_t blocks,
                                                     uint64_t* bits) {
  const __m256i a = _mm256_set1_epi8(static_cast<char>(first));
  const __m256i b = _mm256_set1_epi8(static_cast<char>(second));
  for (size_t k = 0; k < blocks; ++k, p += 64) {
    __m256i x0 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
    __m256i x1 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 32));
    __m256i y0 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 1));
    __m256i y1 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 33));
    auto low = static_cast<uint32_t>(
        _mm256_movemask_epi8(_mm256_and_si256(_mm256_cmpeq_epi8(x0, a), _mm256_cmpeq_epi8(y0, b))));
    auto high = static_cast<uint32_t>(
        _mm256_movemask_epi8(_mm256_and_si256(_mm256_cmpeq_epi8(x1, a), _mm256_cmpeq_epi8(y1, b))));
    bits[k] = low | uint64_t{high} << 32;
  }
}

}  // namespace zepra::vector_kernels
#endif
