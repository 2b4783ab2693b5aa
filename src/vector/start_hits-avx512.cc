// The AVX-512 look-up of the string filter's hashed first bytes: each 128-byte table in two
// registers, one byte permute (VBMI) and one bit test per table and 64 positions. Built without
// -mavx512vbmi: the function carries the target itself.
#include "vector/kernel_table.h"

#if defined(__x86_64__)
#include <immintrin.h>

namespace zepra::vector_kernels {
namespace {

// Bit k of each byte of `at` (k < 8 in each byte) in the table halves, as a mask.
__attribute__((target("avx512f,avx512bw,avx512vbmi"))) inline __mmask64 look_up(__m512i low_half,
                                                                                __m512i high_half,
                                                                                __m512i byte_at,
                                                                                __m512i bit_at) {
  const __m512i bit_of = _mm512_set4_epi32(0, 0, static_cast<int>(0x80402010), 0x08040201);
  __m512i bytes = _mm512_permutex2var_epi8(low_half, byte_at, high_half);
  return _mm512_test_epi8_mask(bytes, _mm512_shuffle_epi8(bit_of, bit_at));
}

}  // namespace

__attribute__((target("avx512f,avx512bw,avx512vbmi"))) void start_hits_avx512(
    const uint8_t* tables, const unsigned char* p, size_t blocks, uint64_t* bits) {
  const __m512i short_low = _mm512_loadu_si512(tables);
  const __m512i short_high = _mm512_loadu_si512(tables + 64);
  const __m512i long_low = _mm512_loadu_si512(tables + 128);
  const __m512i long_high = _mm512_loadu_si512(tables + 192);
  const __m512i three = _mm512_set1_epi8(3);
  const __m512i four = _mm512_set1_epi8(4);
  const __m512i seven = _mm512_set1_epi8(7);
  for (size_t k = 0; k < blocks; ++k, p += 64) {
    __m512i a = _mm512_loadu_si512(p);
    __m512i b = _mm512_loadu_si512(p + 1);
    __m512i c = _mm512_loadu_si512(p + 2);
    __m512i d = _mm512_loadu_si512(p + 3);
    // The permutes read the low 7 bits of each index byte; a byte shift left is an add.
    __m512i b2 = _mm512_add_epi8(b, b);
    __m512i short_byte = _mm512_xor_si512(a, b2);
    __m512i short_bit = _mm512_or_si512(_mm512_and_si512(_mm512_srli_epi16(b, 6), three),
                                        _mm512_and_si512(_mm512_srli_epi16(a, 5), four));
    __m512i c4 = _mm512_add_epi8(c, c);
    c4 = _mm512_add_epi8(c4, c4);
    __m512i d8 = _mm512_add_epi8(d, d);
    d8 = _mm512_add_epi8(d8, d8);
    d8 = _mm512_add_epi8(d8, d8);
    // a ^ b2 ^ c4 ^ d8 in one ternary logic step on the short index (0x96: x ^ y ^ z).
    __m512i long_byte = _mm512_ternarylogic_epi64(short_byte, c4, d8, 0x96);
    __m512i long_bit = _mm512_and_si512(_mm512_srli_epi16(_mm512_xor_si512(b, d), 5), seven);
    bits[k] = look_up(short_low, short_high, short_byte, short_bit) |
              look_up(long_low, long_high, long_byte, long_bit);
  }
}

}  // namespace zepra::vector_kernels
#endif
