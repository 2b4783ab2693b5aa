// The AVX-512 look-up of the string filter's hashed first bytes: each 128-byte table in two
// registers, looked up by byte permutes (VBMI), the two bytes' hash on 64 positions at a time,
// the four bytes' multiplicative hash on 16 words at each of the four byte offsets. Built
// without -mavx512vbmi: the function carries the target itself.
//
// zepra y on a 256 MiB natural log, one interleaved run of 7 rounds, medians: with the short 256
// strings 0.71 s against 0.86 s without this look-up (its candidates fall from 194 to 76
// per KiB before the exact look-ups, 53 after them); with the natural 256 0.59 s against 0.56 s,
// within the run's noise (9.5 candidates per KiB, 2.9 after this look-up, 2.5 exact).
#include "vector/kernel_table.h"

#if defined(__x86_64__)
#include <immintrin.h>

namespace zepra::vector_kernels {

__attribute__((target("avx512f,avx512bw,avx512vbmi,bmi2"))) void start_hits_avx512(
    const uint8_t* tables, const unsigned char* p, size_t blocks, uint64_t* bits) {
  const __m512i short_low = _mm512_loadu_si512(tables);
  const __m512i short_high = _mm512_loadu_si512(tables + 64);
  const __m512i long_low = _mm512_loadu_si512(tables + 128);
  const __m512i long_high = _mm512_loadu_si512(tables + 192);
  const __m512i bit_of = _mm512_set4_epi32(0, 0, static_cast<int>(0x80402010), 0x08040201);
  const __m512i three = _mm512_set1_epi8(3);
  const __m512i four = _mm512_set1_epi8(4);
  const __m512i seven = _mm512_set1_epi32(7);
  const __m512i one = _mm512_set1_epi32(1);
  const __m512i golden = _mm512_set1_epi32(static_cast<int>(0x9e3779b1));
  constexpr __mmask16 kAll = 0xffff;
  for (size_t k = 0; k < blocks; ++k, p += 64) {
    __m512i a = _mm512_loadu_si512(p);
    __m512i b = _mm512_loadu_si512(p + 1);
    // The permutes read the low 7 bits of each index byte; a byte shift left is an add.
    __m512i short_byte = _mm512_xor_si512(a, _mm512_add_epi8(b, b));
    __m512i short_bit = _mm512_or_si512(_mm512_and_si512(_mm512_srli_epi16(b, 6), three),
                                        _mm512_and_si512(_mm512_srli_epi16(a, 5), four));
    __m512i short_bytes = _mm512_permutex2var_epi8(short_low, short_byte, short_high);
    uint64_t found = _mm512_test_epi8_mask(short_bytes, _mm512_shuffle_epi8(bit_of, short_bit));
    // Word j of the load at p + o is the four bytes from position 4j + o; its hash's byte and
    // bit index the low byte of the word, so only that byte is tested.
    // (The zero-masked shifts, with every lane kept, are the plain ones: GCC 12 warns of an
    // undefined input inside the plain 32-bit shifts.)
    for (int o = 0; o < 4; ++o) {
      __m512i hash = _mm512_mullo_epi32(_mm512_loadu_si512(p + o), golden);
      __m512i slot = _mm512_maskz_srli_epi32(kAll, hash, 22);
      __m512i long_bytes =
          _mm512_permutex2var_epi8(long_low, _mm512_maskz_srli_epi32(kAll, slot, 3), long_high);
      __m512i long_bit = _mm512_maskz_sllv_epi32(kAll, one, _mm512_and_si512(slot, seven));
      uint64_t words = _mm512_test_epi32_mask(long_bytes, long_bit);
      found |= _pdep_u64(words, uint64_t{0x1111111111111111} << o);
    }
    bits[k] = found;
  }
}

}  // namespace zepra::vector_kernels
#endif
