// usable_cpu_count: how many CPUs this process may run on.
//
// The CPUs of the process's affinity mask (as `taskset` or a job object sets it), not those of
// the machine: a process pinned to one core counts one. At least 1, also where the system does
// not say.
#ifndef ZEPRA_PLATFORM_CPU_COUNT_H_
#define ZEPRA_PLATFORM_CPU_COUNT_H_

namespace zepra {

unsigned usable_cpu_count();

}  // namespace zepra

#endif  // ZEPRA_PLATFORM_CPU_COUNT_H_
