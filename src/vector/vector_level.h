// vector_level: the instruction set the vector kernels use, picked once from the CPU.
//
// Levels are ordered: a CPU that runs a level runs every level below it. Each concept
// (line_ends.h, string_filter.h) has kernels for some levels; at a given level it uses its best
// kernel at or below that level, so that the scalar kernel stands for every level on a CPU or a
// build without vector kernels (only x86-64 builds have SSE2, SSSE3 and AVX2 kernels).
//
// active_vector_level() is the best level this CPU and build can run, chosen at its first call
// and kept, unless a test forced another with force_vector_level(). Forcing is for tests and
// benchmarks: it must name a level that can_run() accepts, and is not meant to race with
// searches on other threads.
#ifndef ZEPRA_VECTOR_VECTOR_LEVEL_H_
#define ZEPRA_VECTOR_VECTOR_LEVEL_H_

namespace zepra {

enum class vector_level {
  scalar,  // portable C++
  sse2,    // x86-64 baseline, 16-byte vectors
  ssse3,   // adds the byte shuffle (pshufb) that the string filter needs at 16 bytes
  avx2,    // 32-byte vectors
};

inline constexpr vector_level kAllVectorLevels[] = {vector_level::scalar, vector_level::sse2,
                                                    vector_level::ssse3, vector_level::avx2};

// "scalar", "sse2", "ssse3" or "avx2".
const char* vector_level_name(vector_level level);

// Whether this CPU and build can run the kernels of `level`.
bool can_run(vector_level level);

// The best level this CPU and build can run.
vector_level best_vector_level();

// The level the kernels use now.
vector_level active_vector_level();

// Makes the kernels use `level` (false, changing nothing, when can_run(level) is false).
bool force_vector_level(vector_level level);

}  // namespace zepra

#endif  // ZEPRA_VECTOR_VECTOR_LEVEL_H_
