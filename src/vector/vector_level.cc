// Picking the vector level from the CPU's features.
#include "vector/vector_level.h"

#include "vector/kernel_table.h"

namespace zepra {
namespace {

// Finds which vector levels the CPU can run and guards the switch between them. Detection and
// forcing both go through cpu_has, while the active level itself is kept by the kernel table.
bool cpu_has(vector_level level) {
  switch (level) {
    case vector_level::scalar:
      return true;
#if defined(__x86_64__)
    case vector_level::sse2:
      return true;
    case vector_level::ssse3:
      return __builtin_cpu_supports("ssse3");
    case vector_level::avx2:
      return __builtin_cpu_supports("avx2");
    case vector_level::avx512:
      // One missing feature rules the level out: a CPU with AVX-512F but no VBMI gets a lower one.
      return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("avx512f") &&
             __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512vl") &&
             __builtin_cpu_supports("avx512vbmi") && __builtin_cpu_supports("avx512vbmi2") &&
             __builtin_cpu_supports("bmi2");
#elif defined(__aarch64__)
    case vector_level::neon:
      return true;  // Advanced SIMD is part of every aarch64 CPU
#endif
    // Levels of another architecture end here, such as neon on x86-64.
    default:
      return false;
  }
}

vector_level detect() {
#if defined(__x86_64__)
  __builtin_cpu_init();  // harmless when done already; needed if called before constructors
#endif
  vector_level best = vector_level::scalar;
  for (vector_level level : kAllVectorLevels) {
    // The last runnable level wins, so kAllVectorLevels has to list better levels later; a level
    // that cannot run is skipped without ending the search.
    if (cpu_has(level)) best = level;
  }
  return best;
}

}  // namespace

const char* vector_level_name(vector_level level) {
  switch (level) {
    case vector_level::scalar:
      return "scalar";
    case vector_level::sse2:
      return "sse2";
    case vector_level::ssse3:
      return "ssse3";
    case vector_level::avx2:
      return "avx2";
    case vector_level::avx512:
      return "avx512";
    case vector_level::neon:
      return "neon";
  }
  return "?";
}

bool can_run(vector_level level) { return cpu_has(level); }

vector_level best_vector_level() {
  // Detected on the first call only; C++ makes this initialization safe across threads.
  static const vector_level best = detect();
  return best;
}

vector_level active_vector_level() { return vector_kernels::active().level; }

bool force_vector_level(vector_level level) {
  // A refused level leaves the active one unchanged; its kernels could otherwise hit illegal
  // instructions.
  if (!can_run(level)) return false;
  vector_kernels::use_level(level);
  return true;
}

}  // namespace zepra
