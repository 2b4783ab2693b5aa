// The AVX2 byte set kernel: three byte shuffles per 32 positions. Built without -mavx2: the
// function carries the target itself.
#include "vector/kernel_table.h"

#if defined(__x86_64__)
#include <immintrin.h>

namespace zepra::vector_kernels {

__attribute__((target("avx2"))) void byte_set_avx2(const byte_set& set, const unsigned char* p,
                                                   size_t blocks, uint64_t* bits) {
  const __m256i high0 = _mm256_broadcastsi128_si256(
      _mm_load_si128(reinterpret_cast<const __m128i*>(set.low_high0())));
  const __m256i high8 = _mm256_broadcastsi128_si256(
      _mm_load_si128(reinterpret_cast<const __m128i*>(set.low_high8())));
  const __m256i bit_of_high =
      _mm256_setr_epi8(1, 2, 4, 8, 16, 32, 64, -128, 1, 2, 4, 8, 16, 32, 64, -128, 1, 2, 4, 8, 16,
                       32, 64, -128, 1, 2, 4, 8, 16, 32, 64, -128);
  const __m256i keep = _mm256_set1_epi8(static_cast<char>(0x8f));
  const __m256i flip = _mm256_set1_epi8(static_cast<char>(0x80));
  const __m256i nibble = _mm256_set1_epi8(0x0f);
  const __m256i zero = _mm256_setzero_si256();
  for (size_t k = 0; k < blocks; ++k, p += 64) {
    uint64_t found = 0;
    for (int q = 0; q < 2; ++q) {
      __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 32 * q));
      // A shuffle index with its top bit set gives 0: each table answers only for its half.
      __m256i index = _mm256_and_si256(v, keep);
      __m256i row = _mm256_or_si256(_mm256_shuffle_epi8(high0, index),
                                    _mm256_shuffle_epi8(high8, _mm256_xor_si256(index, flip)));
      __m256i high = _mm256_and_si256(_mm256_srli_epi16(v, 4), nibble);
      __m256i in = _mm256_and_si256(row, _mm256_shuffle_epi8(bit_of_high, high));
      auto out = static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(in, zero)));
      found |= uint64_t{~out} << (32 * q);
    }
    bits[k] = found;
  }
}

}  // namespace zepra::vector_kernels
#endif
