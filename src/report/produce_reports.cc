// The reports of a run: the console ranking, then the report file.
#include "report/produce_reports.h"

#include <string>

#include "report/print_ranking.h"
#include "report/write_ranking_report.h"

namespace zepra {

bool produce_reports(const tally_settings& settings, const run_period& period,
                     const tally_mode& tallied, const run_tally& tally, output_sink& out,
                     file_system& files, output_sink& err) {
  std::string table;
  print_ranking(settings, tallied, tally, table);
  out.write(table);
  // The table is on its way before any complaint about the report file reaches the screen.
  out.flush();
  return write_ranking_report(settings, period, tallied, tally, files, err);
}

}  // namespace zepra
