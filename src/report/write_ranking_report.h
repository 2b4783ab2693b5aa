// write_ranking_report: the report file of the run.
//
// Reads the tally store only and writes, to the report file of the effective tally ("rank.txt",
// "rank_you.txt" or "rank_bts.txt", in the current directory), the period line and an empty
// line; the title line (the name at the left, the credit ending in the table's last column, at
// least one space between) and an empty line; the ranking table in the report file's variant of
// the layout; and the settings echo. A report file that cannot be written is reported on `err`
// and false returned; the run goes on.
#ifndef ZEPRA_REPORT_WRITE_RANKING_REPORT_H_
#define ZEPRA_REPORT_WRITE_RANKING_REPORT_H_

#include "platform/file_system.h"
#include "platform/output_sink.h"
#include "store/tally_store.h"

namespace zepra {

bool write_ranking_report(const tally_store& store, file_system& files, output_sink& err);

}  // namespace zepra

#endif  // ZEPRA_REPORT_WRITE_RANKING_REPORT_H_
