// run_period: the two days of the run's period, as the command line gave them.
//
// The run decodes them from its date arguments once, before anything is read; the scan compares
// each message's date with them and the reports show them (period_text.h).
#ifndef ZEPRA_STORE_RUN_PERIOD_H_
#define ZEPRA_STORE_RUN_PERIOD_H_

#include <cstdint>

namespace zepra {

struct run_period {
  int16_t start_year = 0;
  int16_t end_year = 0;
  uint32_t start_date = 0;  // yyyymmdd
  uint32_t end_date = 0;
  // The two characters typed for month and day (fewer when the argument was short), and a NUL.
  char start_month[3] = {};
  char start_day[3] = {};
  char end_month[3] = {};
  char end_day[3] = {};
};

}  // namespace zepra

#endif  // ZEPRA_STORE_RUN_PERIOD_H_
