// append_period: a text about the run's period, filled with its two days as the run shows them.
//
// `format` takes six arguments: the first day's four-digit year, its month and its day as
// typed on the command line, then the same of the last day (the mode's period message and the
// report file's period line). Month and day are the characters before their NUL, at most two.
#ifndef ZEPRA_STORE_PERIOD_TEXT_H_
#define ZEPRA_STORE_PERIOD_TEXT_H_

#include <string>
#include <string_view>

#include "store/run_period.h"

namespace zepra {

void append_period(std::string& out, std::string_view format, const run_period& period);

}  // namespace zepra

#endif  // ZEPRA_STORE_PERIOD_TEXT_H_
