// vector_level: the instruction set the vector kernels use, picked once from the CPU.
//
// Each machine has a chain of levels, each running every level before it in its chain: on
// x86-64 scalar, sse2, ssse3, avx2, avx512; on aarch64 scalar, neon; elsewhere scalar alone. Each
// kernel (byte_pairs.h, string_filter.h) has versions for some levels; at a given
// level it uses its best version at or below that level, so that the scalar version stands in
// wherever a level has none.
//
// The kernels of the active level are picked in one place (kernel_table.h) when the level is
// first needed, and kept, unless a test forced another level with force_vector_level(). Forcing
// is for tests and benchmarks: it must name a level that can_run() accepts, and is not meant
// to race with searches on other threads. Only src/vector reads the active level; the rest of
// the code calls the kernels' plain functions.
#ifndef ZEPRA_VECTOR_VECTOR_LEVEL_H_
#define ZEPRA_VECTOR_VECTOR_LEVEL_H_

namespace zepra {

enum class vector_level {
  scalar,  // portable C++
  sse2,    // x86-64 baseline, 16-byte vectors
  ssse3,   // adds the byte shuffle (pshufb) that the nibble tables need at 16 bytes
  avx2,    // 32-byte vectors
  avx512,  // 64-byte vectors, mask registers, byte permutes and expands (AVX-512 F, BW, VL,
           // VBMI, VBMI2; and BMI2)
  neon,    // aarch64 Advanced SIMD, 16-byte vectors with table look-ups (tbl)
};

inline constexpr vector_level kAllVectorLevels[] = {vector_level::scalar, vector_level::sse2,
                                                    vector_level::ssse3,  vector_level::avx2,
                                                    vector_level::avx512, vector_level::neon};

// "scalar", "sse2", "ssse3", "avx2", "avx512" or "neon".
const char* vector_level_name(vector_level level);

// Whether this CPU and build can run the kernels of `level`.
bool can_run(vector_level level);

// The best level this CPU and build can run: the last of its chain that it runs.
vector_level best_vector_level();

// The level the kernels use now.
vector_level active_vector_level();

// Makes the kernels use `level` (false, changing nothing, when can_run(level) is false).
bool force_vector_level(vector_level level);

}  // namespace zepra

#endif  // ZEPRA_VECTOR_VECTOR_LEVEL_H_
