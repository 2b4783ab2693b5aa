// zepra_run_timed: runs a command and records its wall time, exit status, peak memory and CPU time.
//
//   zepra_run_timed RESULT COMMAND [ARG...]
//
// Starts COMMAND (searched in PATH) with the wrapper's standard streams and environment, waits
// for it and writes one line "seconds status max_rss_kib cpu_seconds" to the file RESULT: the
// wall time from just before the start to the end, in seconds; the exit status (128 + the
// signal number when a signal ended it, 127 when it could not be started); the largest resident
// set of the command or of any descendant it waited for, in KiB, as the kernel's resource usage
// reports it; and the CPU time (user and system) of the command and its threads, in seconds.
// Exits with the command's status, 2 for bad arguments.
//
// GNU time (/usr/bin/time, which bench/run uses for the peak memory when installed) is no
// replacement: it gives the wall time in hundredths of a second, too coarse for the runs on the
// 100 MiB logs (20 to 50 ms), and a status of 0 for a command that a signal ended.
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>

extern char** environ;

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: zepra_run_timed RESULT COMMAND [ARG...]\n");
    return 2;
  }
  auto start = std::chrono::steady_clock::now();
  pid_t child = 0;
  int status = 127;
  struct rusage usage = {};
  if (posix_spawnp(&child, argv[2], nullptr, nullptr, argv + 2, environ) == 0) {
    int wait_status = 0;
    while (wait4(child, &wait_status, 0, &usage) < 0) {
    }
    status = WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : 128 + WTERMSIG(wait_status);
  } else {
    std::fprintf(stderr, "zepra_run_timed: cannot start %s\n", argv[2]);
  }
  std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;

  std::FILE* result = std::fopen(argv[1], "w");
  if (result == nullptr) {
    std::fprintf(stderr, "zepra_run_timed: cannot write %s\n", argv[1]);
    return status == 0 ? 1 : status;
  }
  double cpu = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
               static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
  std::fprintf(result, "%.9f %d %ld %.6f\n", elapsed.count(), status, usage.ru_maxrss, cpu);
  std::fclose(result);
  return status;
}
