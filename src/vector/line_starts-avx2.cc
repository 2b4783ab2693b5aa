// The AVX2 line start kernel: 32 positions per compare, the CR LF pairs and every test at once,
// in one version per count of byte and pair tests so that the tests' bytes stay in registers.
// Built without -mavx2: the functions carry the target themselves and run only where the CPU has
// AVX2.
//
// Measured in zepra, 1 GiB natural-text log, one interleaved bench/run of 3 rounds on one core,
// against the CR LF kernel with the line starts looked up one by one: b 0.504 s against 0.522 s,
// y with the natural 16 strings 0.683 s against 0.764 s (a busy machine; in a quieter run of its
// 64-byte version, b 0.333 s against 0.363 s, y 0.483 s against 0.545 s).
#include "vector/kernel_table.h"

#if defined(__x86_64__)
#include <immintrin.h>

#include <array>
#include <utility>

namespace zepra::vector_kernels {
namespace {

#define ZEPRA_TARGET __attribute__((target("avx2")))

ZEPRA_TARGET inline __m256i load(const unsigned char* p) {
  return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}

ZEPRA_TARGET inline __m256i equal(const unsigned char* p, __m256i bytes) {
  return _mm256_cmpeq_epi8(load(p), bytes);
}

template <size_t kBytes, size_t kPairs>
ZEPRA_TARGET void line_starts_of(const start_tests& tests, const unsigned char* p, size_t blocks,
                                 uint64_t* line_ends, uint64_t* marked) {
  const __m256i cr = _mm256_set1_epi8('\r');
  const __m256i lf = _mm256_set1_epi8('\n');
  __m256i byte[kBytes + 1], first[kPairs + 1], second[kPairs + 1];
  size_t byte_at[kBytes + 1], pair_at[kPairs + 1];  // from the CR of the line end
  for (size_t t = 0; t < kBytes; ++t) {
    byte[t] = _mm256_set1_epi8(static_cast<char>(tests.bytes[t].byte));
    byte_at[t] = 2 + tests.bytes[t].column;
  }
  for (size_t t = 0; t < kPairs; ++t) {
    first[t] = _mm256_set1_epi8(static_cast<char>(tests.pairs[t].first));
    second[t] = _mm256_set1_epi8(static_cast<char>(tests.pairs[t].second));
    pair_at[t] = 2 + tests.pairs[t].column;
  }
  for (size_t k = 0; k < blocks; ++k) {
    uint64_t ends = 0;
    uint64_t found = 0;
    for (unsigned h = 0; h < 64; h += 32) {
      const unsigned char* q = p + 64 * k + h;
      const __m256i end = _mm256_and_si256(equal(q, cr), equal(q + 1, lf));
      __m256i picked = _mm256_setzero_si256();
      for (size_t t = 0; t < kBytes; ++t) {
        picked = _mm256_or_si256(picked, equal(q + byte_at[t], byte[t]));
      }
      for (size_t t = 0; t < kPairs; ++t) {
        const __m256i both =
            _mm256_and_si256(equal(q + pair_at[t], first[t]), equal(q + pair_at[t] + 1, second[t]));
        picked = _mm256_or_si256(picked, both);
      }
      ends |= uint64_t{static_cast<uint32_t>(_mm256_movemask_epi8(end))} << h;
      found |= uint64_t{static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_and_si256(end, picked)))}
               << h;
    }
    line_ends[k] = ends;
    marked[k] = found;
  }
}

template <size_t kBytes, size_t... kPairs>
constexpr std::array<line_starts_fn, sizeof...(kPairs)> row(std::index_sequence<kPairs...>) {
  return {line_starts_of<kBytes, kPairs>...};
}

template <size_t... kBytes>
constexpr auto table(std::index_sequence<kBytes...>) {
  return std::array{row<kBytes>(std::make_index_sequence<kMaxStartPairs + 1>())...};
}

constexpr auto kByCount = table(std::make_index_sequence<kMaxStartBytes + 1>());

#undef ZEPRA_TARGET

}  // namespace

void line_starts_avx2(const start_tests& tests, const unsigned char* p, size_t blocks,
                      uint64_t* line_ends, uint64_t* marked) {
  kByCount[tests.byte_count][tests.pair_count](tests, p, blocks, line_ends, marked);
}

}  // namespace zepra::vector_kernels
#endif
