// The AVX-512 look-up of the first two bytes in the string filter's hashed table: the 128-byte
// table in two registers, one byte permute (VBMI) and one bit test per 64 positions. Built
// without -mavx512vbmi: the function carries the target itself.
#include "vector/kernel_table.h"

#if defined(__x86_64__)
#include <immintrin.h>

namespace zepra::vector_kernels {

__attribute__((target("avx512f,avx512bw,avx512vbmi"))) void two_byte_hits_avx512(
    const uint8_t* table, const unsigned char* p, size_t blocks, uint64_t* bits) {
  const __m512i low_half = _mm512_loadu_si512(table);
  const __m512i high_half = _mm512_loadu_si512(table + 64);
  const __m512i bit_of = _mm512_set4_epi32(0, 0, static_cast<int>(0x80402010), 0x08040201);
  const __m512i three = _mm512_set1_epi8(3);
  const __m512i four = _mm512_set1_epi8(4);
  for (size_t k = 0; k < blocks; ++k, p += 64) {
    __m512i a = _mm512_loadu_si512(p);
    __m512i b = _mm512_loadu_si512(p + 1);
    // The permute reads the low 7 bits of each index byte.
    __m512i byte_at = _mm512_xor_si512(a, _mm512_add_epi8(b, b));
    __m512i bit_at = _mm512_or_si512(_mm512_and_si512(_mm512_srli_epi16(b, 6), three),
                                     _mm512_and_si512(_mm512_srli_epi16(a, 5), four));
    __m512i bytes = _mm512_permutex2var_epi8(low_half, byte_at, high_half);
    bits[k] = _mm512_test_epi8_mask(bytes, _mm512_shuffle_epi8(bit_of, bit_at));
  }
}

}  // namespace zepra::vector_kernels
#endif
