// The SSSE3 byte set kernel: three byte shuffles per 16 positions. Built without -mssse3: the
// function carries the target itself.
#include "vector/kernel_table.h"

#if defined(__x86_64__)
#include <tmmintrin.h>

namespace zepra::vector_kernels {

__attribute__((target("ssse3"))) void byte_set_ssse3(const byte_set& set, const unsigned char* p,
                                                     size_t blocks, uint64_t* bits) {
  const __m128i high0 = _mm_load_si128(reinterpret_cast<const __m128i*>(set.low_high0()));
  const __m128i high8 = _mm_load_si128(reinterpret_cast<const __m128i*>(set.low_high8()));
  const __m128i bit_of_high = _mm_setr_epi8(1, 2, 4, 8, 16, 32, 64, -128, 1, 2, 4, 8, 16, 32, 64,
                                            -128);
  const __m128i keep = _mm_set1_epi8(static_cast<char>(0x8f));
  const __m128i flip = _mm_set1_epi8(static_cast<char>(0x80));
  const __m128i nibble = _mm_set1_epi8(0x0f);
  const __m128i zero = _mm_setzero_si128();
  for (size_t k = 0; k < blocks; ++k, p += 64) {
    uint64_t found = 0;
    for (int q = 0; q < 4; ++q) {
      __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * q));
      // A shuffle index with its top bit set gives 0: each table answers only for its half.
      __m128i index = _mm_and_si128(v, keep);
      __m128i row = _mm_or_si128(_mm_shuffle_epi8(high0, index),
                                 _mm_shuffle_epi8(high8, _mm_xor_si128(index, flip)));
      __m128i high = _mm_and_si128(_mm_srli_epi16(v, 4), nibble);
      __m128i in = _mm_and_si128(row, _mm_shuffle_epi8(bit_of_high, high));
      auto out = static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(in, zero)));
      found |= uint64_t{~out & 0xffffu} << (16 * q);
    }
    bits[k] = found;
  }
}

}  // namespace zepra::vector_kernels
#endif
