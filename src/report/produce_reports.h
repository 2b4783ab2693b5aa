// produce_reports: prints the ranking table on standard output and writes the report file.
//
// Reads the tally store only. The layout follows the effective tally (youbun, bytes, plain);
// rows are the posters whose sum rank is within rank_limit (both compared as unsigned 16-bit).
// The report file ("rank.txt", "rank_you.txt" or "rank_bts.txt" in the current directory)
// holds the period line, the title line, the table and the settings echo. A report file that
// cannot be written is reported on `err`; the run goes on.
#ifndef ZEPRA_REPORT_PRODUCE_REPORTS_H_
#define ZEPRA_REPORT_PRODUCE_REPORTS_H_

#include <string>

#include "store/tally_store.h"
#include "platform/file_system.h"
#include "platform/output_sink.h"

namespace zepra {

void produce_reports(const tally_store& store, output_sink& out, file_system& files,
                     output_sink& err);
// The console table, appended to `out`.
void print_ranking(const tally_store& store, std::string& out);
// Writes the report file.
void write_ranking_report(const tally_store& store, file_system& files, output_sink& err);

}  // namespace zepra

#endif  // ZEPRA_REPORT_PRODUCE_REPORTS_H_
