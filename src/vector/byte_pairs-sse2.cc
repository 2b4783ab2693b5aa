// The SSE2 byte pair kernel: 16 positions per compare of each byte.
#include "vector/kernel_table.h"

#if defined(__x86_64__)
#include <emmintrin.h>

namespace zepra::vector_kernels {

// Sets bit i of bits[k] where byte i of block k is first and the next byte is second, reading one
// byte past the last block.
void byte_pairs_sse2(unsigned char first, unsigned char second, const unsigned char* p,
                     size_t blocks, uint64_t* bits) {
  const __m128i a = _mm_set1_epi8(static_cast<char>(first));
  const __m128i b = _mm_set1_epi8(static_cast<char>(second));
  for (size_t k = 0; k < blocks; ++k, p += 64) {
    uint64_t found = 0;
    for (int q = 0; q < 4; ++q) {
      __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * q));
      __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * q + 1));
      __m128i both = _mm_and_si128(_mm_cmpeq_epi8(x, a), _mm_cmpeq_epi8(y, b));
      // The mask fills 16 bits, so q = 3 lands on bits 48 to 63; it is widened before the shift,
      // which 32 bits could not hold.
      found |= uint64_t{static_cast<uint32_t>(_mm_movemask_epi8(both))} << (16 * q);
    }
    bits[k] = found;
  }
}

}  // namespace zepra::vector_kernels
#endif
