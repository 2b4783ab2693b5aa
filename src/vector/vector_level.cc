// Picking the vector level from the CPU's features.
#include "vector/vector_level.h"

#include <atomic>

namespace zepra {
namespace {

bool cpu_has(vector_level level) {
#if defined(__x86_64__)
  switch (level) {
    case vector_level::scalar:
    case vector_level::sse2:
      return true;
    case vector_level::ssse3:
      return __builtin_cpu_supports("ssse3");
    case vector_level::avx2:
      return __builtin_cpu_supports("avx2");
  }
  return false;
#else
  return level == vector_level::scalar;
#endif
}

vector_level detect() {
#if defined(__x86_64__)
  __builtin_cpu_init();  // harmless when done already; needed if called before constructors
#endif
  vector_level best = vector_level::scalar;
  for (vector_level level : kAllVectorLevels) {
    if (cpu_has(level)) best = level;
  }
  return best;
}

// -1 until the first call of active_vector_level; then the level as a number.
std::atomic<int> active{-1};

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
  }
  return "?";
}

bool can_run(vector_level level) { return level <= best_vector_level(); }

vector_level best_vector_level() {
  static const vector_level best = detect();
  return best;
}

vector_level active_vector_level() {
  int level = active.load(std::memory_order_relaxed);
  if (level < 0) {
    level = static_cast<int>(best_vector_level());
    active.store(level, std::memory_order_relaxed);
  }
  return static_cast<vector_level>(level);
}

bool force_vector_level(vector_level level) {
  if (!can_run(level)) return false;
  active.store(static_cast<int>(level), std::memory_order_relaxed);
  return true;
}

}  // namespace zepra
