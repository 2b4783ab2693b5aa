// produce_reports: the reports of a run, the console table first, then the report file.
//
// Reads its arguments only. Writes the console table (print_ranking) to `out` and flushes it,
// so that the table is on its way before any complaint about the report file reaches the
// screen, then writes the report file (write_ranking_report). The layout follows the tallied
// row (youbun, bytes, plain); rows are the posters whose sum rank is within rank_limit (both
// compared as unsigned 16-bit). A report file that cannot be written is reported on `err` and
// false returned; the run goes on.
#ifndef ZEPRA_REPORT_PRODUCE_REPORTS_H_
#define ZEPRA_REPORT_PRODUCE_REPORTS_H_

#include "platform/file_system.h"
#include "platform/output_sink.h"
#include "store/run_period.h"
#include "store/run_tally.h"
#include "store/tally_mode.h"
#include "store/tally_settings.h"

namespace zepra {

bool produce_reports(const tally_settings& settings, const run_period& period,
                     const tally_mode& tallied, const run_tally& tally, output_sink& out,
                     file_system& files, output_sink& err);

}  // namespace zepra

#endif  // ZEPRA_REPORT_PRODUCE_REPORTS_H_
