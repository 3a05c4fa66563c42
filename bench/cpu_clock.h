// The calling thread's CPU time: on a machine shared with other builds the
// wall clock counts the time other processes held the core, CPU time does not.
#pragma once

#include <ctime>

inline double cpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}
