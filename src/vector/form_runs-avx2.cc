// The AVX2 form run kernels: 32 bytes tested at a time for ASCII and LF, and eight three-byte
// sequences decoded at once, their codes gathered from the flat table. Built without -mavx2:
// the functions carry the target themselves and run only where the CPU has AVX2.
#include "vector/kernel_table.h"

#if defined(__x86_64__)
#include <immintrin.h>

#include <cstring>

namespace zepra::vector_kernels {
namespace {

// The bits of the first eight lanes (of 32 bits) of `mask` that are all ones.
__attribute__((target("avx2"))) unsigned lanes(__m256i mask) {
  return static_cast<unsigned>(_mm256_movemask_ps(_mm256_castsi256_ps(mask)));
}

}  // namespace

__attribute__((target("avx2"))) form_run utf8_runs_avx2(const uint16_t* codes,
                                                        const unsigned char* in, size_t size,
                                                        bool lf_to_crlf, unsigned char* out) {
  const __m256i lf = _mm256_set1_epi8('\n');
  // Bytes 0-11 into the low half, 12-23 into the high half, then each character's three bytes
  // into a 32-bit lane as lead << 16 | second << 8 | third.
  const __m256i to_halves = _mm256_setr_epi32(0, 1, 2, 0, 3, 4, 5, 0);
  const __m256i to_lanes = _mm256_setr_epi8(2, 1, 0, -1, 5, 4, 3, -1, 8, 7, 6, -1, 11, 10, 9, -1, 2,
                                            1, 0, -1, 5, 4, 3, -1, 8, 7, 6, -1, 11, 10, 9, -1);
  size_t i = 0;
  size_t o = 0;
  while (i + 32 <= size) {
    __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + i));
    auto high = static_cast<uint32_t>(_mm256_movemask_epi8(v));
    uint32_t stops = high;
    if (lf_to_crlf) stops |= static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(v, lf)));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + o), v);
    if (stops == 0) {
      i += 32;
      o += 32;
      continue;
    }
    auto plain = static_cast<size_t>(__builtin_ctz(stops));
    i += plain;
    o += plain;
    if ((high >> plain & 1) == 0) {  // a LF
      out[o] = '\r';
      out[o + 1] = '\n';
      i += 1;
      o += 2;
      continue;
    }
    if (plain > 0) {  // Japanese text after ASCII: decoded from here, without a new round
      if (i + 32 > size) break;
      v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + i));
    }
    __m256i d = _mm256_shuffle_epi8(_mm256_permutevar8x32_epi32(v, to_halves), to_lanes);
    __m256i code_point = _mm256_or_si256(
        _mm256_or_si256(_mm256_and_si256(_mm256_srli_epi32(d, 4), _mm256_set1_epi32(0xF000)),
                        _mm256_and_si256(_mm256_srli_epi32(d, 2), _mm256_set1_epi32(0x0FC0))),
        _mm256_and_si256(d, _mm256_set1_epi32(0x3F)));
    // E0-EF and two continuation bytes, and no overlong form.
    __m256i formed =
        _mm256_and_si256(_mm256_cmpeq_epi32(_mm256_and_si256(d, _mm256_set1_epi32(0x00F0C0C0)),
                                            _mm256_set1_epi32(0x00E08080)),
                         _mm256_cmpgt_epi32(code_point, _mm256_set1_epi32(0x7FF)));
    unsigned good = lanes(formed);
    if ((good & 1) == 0) break;
    // The codes looked up one by one: a gather waits too long for them on the machines measured.
    // Only double-byte codes have bit 15 set, so one AND tells that all eight are.
    alignas(32) uint32_t points[8];
    _mm256_store_si256(reinterpret_cast<__m256i*>(points), code_point);
    unsigned all = 0xFFFF;
    for (int k = 0; k < 8; ++k) {
      uint16_t code = codes[points[k]];
      all &= code;
      uint16_t swapped = static_cast<uint16_t>(code << 8 | code >> 8);
      std::memcpy(out + o + 2 * k, &swapped, 2);
    }
    if (good == 0xFF && (all & 0x8000) != 0) {
      i += 24;
      o += 16;
      continue;
    }
    // The lanes up to the first that is not a double-byte code are written already; from a
    // character with a single-byte code (a half-width katakana, its one byte) on, lane by lane.
    unsigned coded = 0;
    for (int k = 0; k < 8; ++k) coded |= static_cast<unsigned>(codes[points[k]] >> 15) << k;
    auto count = static_cast<size_t>(__builtin_ctz(~(good & coded)));
    o += 2 * count;
    for (; count < 8 && (good >> count & 1) != 0; ++count) {
      uint16_t code = codes[points[count]];
      if ((code & 0x8000) != 0) {
        out[o] = static_cast<unsigned char>(code >> 8);
        out[o + 1] = static_cast<unsigned char>(code & 0xFF);
        o += 2;
      } else if (code < 0x100) {
        out[o++] = static_cast<unsigned char>(code);
      } else {
        break;
      }
    }
    if (count == 0) break;
    i += 3 * count;
  }
  return {i, o};
}

__attribute__((target("avx2"))) form_run lf_runs_avx2(const unsigned char* in, size_t size,
                                                      unsigned char* out) {
  const __m256i lf = _mm256_set1_epi8('\n');
  size_t i = 0;
  size_t o = 0;
  while (i + 32 <= size) {
    __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + i));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + o), v);
    auto lfs = static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(v, lf)));
    if (lfs == 0) {
      i += 32;
      o += 32;
      continue;
    }
    auto before = static_cast<size_t>(__builtin_ctz(lfs));
    o += before;
    out[o] = '\r';
    out[o + 1] = '\n';
    i += before + 1;
    o += 2;
  }
  return {i, o};
}

}  // namespace zepra::vector_kernels
#endif
