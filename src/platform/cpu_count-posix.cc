// The CPUs of the process's affinity mask on POSIX (Linux: sched_getaffinity).
#include <sched.h>

#include "platform/cpu_count.h"

namespace zepra {

unsigned usable_cpu_count() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (::sched_getaffinity(0, sizeof set, &set) != 0) return 1;
  int count = CPU_COUNT(&set);
  return count > 0 ? static_cast<unsigned>(count) : 1;
}

}  // namespace zepra
