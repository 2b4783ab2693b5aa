// The kernel table of each level, and the active one.
#include "vector/kernel_table.h"

#include <atomic>

namespace zepra::vector_kernels {
namespace {

constexpr kernel_table kScalar = {vector_level::scalar, byte_pairs_scalar, line_starts_scalar,
                                  candidates_scalar,    nullptr,           utf8_runs_scalar,
                                  lf_runs_scalar};
#if defined(__x86_64__)
// SSE2 has no byte shuffle: the nibble look-ups stay scalar there.
constexpr kernel_table kSse2 = {vector_level::sse2, byte_pairs_sse2, line_starts_scalar,
                                candidates_scalar,  nullptr,         utf8_runs_scalar,
                                lf_runs_scalar};
constexpr kernel_table kSsse3 = {vector_level::ssse3, byte_pairs_sse2, line_starts_scalar,
                                 candidates_ssse3,    nullptr,         utf8_runs_scalar,
                                 lf_runs_scalar};
constexpr kernel_table kAvx2 = {vector_level::avx2, byte_pairs_avx2, line_starts_avx2,
                                candidates_avx2,    nullptr,         utf8_runs_avx2,
                                lf_runs_avx2};
// A 64-byte byte pair kernel measured no faster than the avx2 one (BM_crlf_bits, 16 MiB natural
// log, one interleaved run: avx2 4.4-7.9 GB/s, avx512 4.9-7.1 GB/s; BM_window_bitmaps 2.3-3.0
// against 2.5-3.1): the search is bound by the loads, so the avx512 level keeps the avx2 one.
// A line start kernel of 64-byte compares into mask registers measured no faster either (zepra b,
// 1 GiB natural log, 7 interleaved rounds: 0.359 s against 0.358 s; BM_window_bitmaps 2.43 ms
// against 2.22 ms), so it keeps the avx2 one too.
constexpr kernel_table kAvx512 = {vector_level::avx512, byte_pairs_avx2,   line_starts_avx2,
                                  candidates_avx512,    start_hits_avx512, utf8_runs_avx2,
                                  lf_runs_avx512};
#endif
#if defined(__aarch64__)
constexpr kernel_table kNeon = {vector_level::neon, byte_pairs_neon, line_starts_scalar,
                                candidates_neon,    nullptr,         utf8_runs_scalar,
                                lf_runs_scalar};
#endif

const kernel_table* table_of(vector_level level) {
  switch (level) {
#if defined(__x86_64__)
    case vector_level::sse2:
      return &kSse2;
    case vector_level::ssse3:
      return &kSsse3;
    case vector_level::avx2:
      return &kAvx2;
    case vector_level::avx512:
      return &kAvx512;
#endif
#if defined(__aarch64__)
    case vector_level::neon:
      return &kNeon;
#endif
    default:
      return &kScalar;
  }
}

std::atomic<const kernel_table*> current{nullptr};

}  // namespace

const kernel_table& active() {
  const kernel_table* table = current.load(std::memory_order_relaxed);
  if (table == nullptr) {
    table = table_of(best_vector_level());
    current.store(table, std::memory_order_relaxed);
  }
  return *table;
}

void use_level(vector_level level) { current.store(table_of(level), std::memory_order_relaxed); }

}  // namespace zepra::vector_kernels
