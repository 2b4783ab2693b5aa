// print_ranking: the ranking table as the console shows it.
//
// Reads its arguments only and appends to `out` the table in the console variant of the
// layout of the tallied row (append_ranking_table in ranking_layout.h): the plain header
// says "IDnumber", and the youbun table closes with the same separator that opens it.
#ifndef ZEPRA_REPORT_PRINT_RANKING_H_
#define ZEPRA_REPORT_PRINT_RANKING_H_

#include <string>

#include "store/run_tally.h"
#include "store/tally_mode.h"
#include "store/tally_settings.h"

namespace zepra {

void print_ranking(const tally_settings& settings, const tally_mode& tallied,
                   const run_tally& tally, std::string& out);

}  // namespace zepra

#endif  // ZEPRA_REPORT_PRINT_RANKING_H_
