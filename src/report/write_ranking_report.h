// write_ranking_report: the report file of the run.
//
// Reads its arguments only and writes, to the report file of the tallied row ("rank.txt",
// "rank_you.txt" or "rank_bts.txt", in the current directory), the period line and an empty
// line; the title line (the name at the left, the credit ending in the table's last column, at
// least one space between) and an empty line; the ranking table in the report file's variant of
// the layout; and the settings echo. A report file that cannot be written is reported on `err`
// and false returned; the run goes on.
#ifndef ZEPRA_REPORT_WRITE_RANKING_REPORT_H_
#define ZEPRA_REPORT_WRITE_RANKING_REPORT_H_

#include "platform/file_system.h"
#include "platform/output_sink.h"
#include "store/run_period.h"
#include "store/run_tally.h"
#include "store/tally_mode.h"
#include "store/tally_settings.h"

namespace zepra {

bool write_ranking_report(const tally_settings& settings, const run_period& period,
                          const tally_mode& tallied, const run_tally& tally, file_system& files,
                          output_sink& err);

}  // namespace zepra

#endif  // ZEPRA_REPORT_WRITE_RANKING_REPORT_H_
