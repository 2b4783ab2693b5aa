// The AVX-512 byte pair kernel: 64 positions per compare of each byte, into mask registers.
// Built without -mavx512bw: the function carries the target itself and runs only where the CPU
// has AVX-512 BW.
#include "vector/kernel_table.h"

#if defined(__x86_64__)
#include <immintrin.h>

namespace zepra::vector_kernels {

__attribute__((target("avx512f,avx512bw"))) void byte_pairs_avx512(unsigned char first,
                                                                   unsigned char second,
                                                                   const unsigned char* p,
                                                                   size_t blocks, uint64_t* bits) {
  const __m512i a = _mm512_set1_epi8(static_cast<char>(first));
  const __m512i b = _mm512_set1_epi8(static_cast<char>(second));
  for (size_t k = 0; k < blocks; ++k, p += 64) {
    __mmask64 at = _mm512_cmpeq_epi8_mask(_mm512_loadu_si512(p), a);
    bits[k] = _mm512_mask_cmpeq_epi8_mask(at, _mm512_loadu_si512(p + 1), b);
  }
}

}  // namespace zepra::vector_kernels
#endif
