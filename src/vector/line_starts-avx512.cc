// The AVX-512 line start kernel: 64 positions per compare into mask registers, each test's
// compares masked by the line ends, in one version per count of byte and pair tests so that the
// tests' bytes stay in registers. Built without -mavx512*: the functions carry the target
// themselves and run only where the CPU has it.
#include "vector/kernel_table.h"

#if defined(__x86_64__)
#include <immintrin.h>

#include <array>
#include <utility>

namespace zepra::vector_kernels {
namespace {

#define ZEPRA_TARGET __attribute__((target("avx512f,avx512bw")))

ZEPRA_TARGET inline __m512i load(const unsigned char* p) { return _mm512_loadu_si512(p); }

template <size_t kBytes, size_t kPairs>
ZEPRA_TARGET void line_starts_of(const start_tests& tests, const unsigned char* p, size_t blocks,
                                 uint64_t* line_ends, uint64_t* marked) {
  const __m512i cr = _mm512_set1_epi8('\r');
  const __m512i lf = _mm512_set1_epi8('\n');
  __m512i byte[kBytes + 1], first[kPairs + 1], second[kPairs + 1];
  size_t byte_at[kBytes + 1], pair_at[kPairs + 1];  // from the CR of the line end
  for (size_t t = 0; t < kBytes; ++t) {
    byte[t] = _mm512_set1_epi8(static_cast<char>(tests.bytes[t].byte));
    byte_at[t] = 2 + tests.bytes[t].column;
  }
  for (size_t t = 0; t < kPairs; ++t) {
    first[t] = _mm512_set1_epi8(static_cast<char>(tests.pairs[t].first));
    second[t] = _mm512_set1_epi8(static_cast<char>(tests.pairs[t].second));
    pair_at[t] = 2 + tests.pairs[t].column;
  }
  for (size_t k = 0; k < blocks; ++k) {
    const unsigned char* q = p + 64 * k;
    const __mmask64 end =
        _mm512_mask_cmpeq_epi8_mask(_mm512_cmpeq_epi8_mask(load(q), cr), load(q + 1), lf);
    __mmask64 found = 0;
    for (size_t t = 0; t < kBytes; ++t) {
      found |= _mm512_mask_cmpeq_epi8_mask(end, load(q + byte_at[t]), byte[t]);
    }
    for (size_t t = 0; t < kPairs; ++t) {
      const __mmask64 a = _mm512_mask_cmpeq_epi8_mask(end, load(q + pair_at[t]), first[t]);
      found |= _mm512_mask_cmpeq_epi8_mask(a, load(q + pair_at[t] + 1), second[t]);
    }
    line_ends[k] = end;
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

void line_starts_avx512(const start_tests& tests, const unsigned char* p, size_t blocks,
                        uint64_t* line_ends, uint64_t* marked) {
  kByCount[tests.byte_count][tests.pair_count](tests, p, blocks, line_ends, marked);
}

}  // namespace zepra::vector_kernels
#endif
