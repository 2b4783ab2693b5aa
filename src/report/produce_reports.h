// produce_reports: the reports of a run, the console table first, then the report file.
//
// Reads the tally store only. Writes the console table (print_ranking) to `out` and flushes it,
// so that the table is on its way before any complaint about the report file reaches the
// screen, then writes the report file (write_ranking_report). The layout follows the effective
// tally (youbun, bytes, plain); rows are the posters whose sum rank is within rank_limit (both
// compared as unsigned 16-bit). A report file that cannot be written is reported on `err` and
// false returned; the run goes on.
#ifndef ZEPRA_REPORT_PRODUCE_REPORTS_H_
#define ZEPRA_REPORT_PRODUCE_REPORTS_H_

#include "platform/file_system.h"
#include "platform/output_sink.h"
#include "store/tally_store.h"

namespace zepra {

bool produce_reports(const tally_store& store, output_sink& out, file_system& files,
                     output_sink& err);

}  // namespace zepra

#endif  // ZEPRA_REPORT_PRODUCE_REPORTS_H_
