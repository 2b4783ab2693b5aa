// The SSE2 line-end kernel: four 16-byte compares per bitmap.
#include "vector/line_end_kernels.h"

#if defined(__x86_64__)
#include <emmintrin.h>

namespace zepra::vector_kernels {
namespace {

// Joins four 16-bit compare masks, lowest address in the lowest bits: a match at p[37] is bit 5 of
// the load at j = 2, so bit 37.
uint64_t mask_of(const unsigned char* p, __m128i byte) {
  uint64_t m = 0;
  for (int j = 0; j < 4; ++j) {
    __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * j));
    auto bits = static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, byte)));
    // Widened before the shift, as shifting a 32-bit value by 48 is undefined.
    m |= uint64_t{bits} << (16 * j);
  }
  return m;
}

}  // namespace

void byte_masks_sse2(const unsigned char* p, size_t blocks, uint64_t* cr, uint64_t* lf) {
  const __m128i r = _mm_set1_epi8('\r');
  const __m128i l = _mm_set1_epi8('\n');
  for (size_t k = 0; k < blocks; ++k, p += 64) {
    cr[k] = mask_of(p, r);
    lf[k] = mask_of(p, l);
  }
}

}  // namespace zepra::vector_kernels
#endif
