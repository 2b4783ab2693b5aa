// The AVX-512 form run kernel: LF written as CR LF by a byte expand, 32 bytes per step without a
// branch. Built without -mavx512*: the function carries the target itself and runs only where
// the CPU has it. (The UTF-8 runs take the AVX2 kernel: 16 sequences per step, with or without
// kana looked up in registers, measured no faster on natural text; README.)
//
// Measured in one interleaved run of 7 rounds, one core, on 64 MiB of the natural-text log held
// in memory and converted in 256 KiB blocks: LF 8.1 GB/s, against 4.1 GB/s with the AVX2 kernel.
// zepra on the 1 GiB LF log of bench/run_forms, 5 interleaved rounds against the build before:
// n 0.69 s against 0.90 s, b 1.02 s against 1.34 s, y 1.29 s against 1.29 s.
#include "vector/kernel_table.h"

#if defined(__x86_64__)
#include <immintrin.h>

namespace zepra::vector_kernels {

// Each 32 bytes expanded into an output vector of CRs: bit j of the expand mask is clear where a
// CR goes, before each LF. Written as pairs of bits, 2j for a CR before byte j (present only
// before a LF) and 2j + 1 for byte j, the mask is the odd bits' ones packed over the pairs
// present.
__attribute__((target("avx512f,avx512bw,avx512vl,avx512vbmi2,bmi2,popcnt"))) form_run
lf_runs_avx512(const unsigned char* in, size_t size, unsigned char* out) {
  const __m512i lf = _mm512_set1_epi8('\n');
  constexpr __mmask64 kLow32 = 0xFFFFFFFF;
  const __m512i cr = _mm512_set1_epi8('\r');
  constexpr uint64_t kOdd = 0xAAAAAAAAAAAAAAAA;
  constexpr uint64_t kEven = 0x5555555555555555;
  size_t i = 0;
  size_t o = 0;
  while (i + 32 <= size) {
    __m512i v = _mm512_maskz_loadu_epi8(kLow32, in + i);  // the top half zero
    auto lfs = static_cast<uint32_t>(_mm512_cmpeq_epi8_mask(v, lf));
    uint64_t bytes = _pext_u64(kOdd, kOdd | _pdep_u64(lfs, kEven));
    _mm512_storeu_si512(out + o, _mm512_mask_expand_epi8(cr, bytes, v));
    i += 32;
    o += 32 + static_cast<size_t>(_mm_popcnt_u32(lfs));
  }
  return {i, o};
}

}  // namespace zepra::vector_kernels
#endif
