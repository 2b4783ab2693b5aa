// The reports of a run: the console ranking, then the report file.
#include "report/produce_reports.h"

#include <string>

#include "report/print_ranking.h"
#include "report/write_ranking_report.h"

namespace zepra {

bool produce_reports(const tally_store& store, output_sink& out, file_system& files,
                     output_sink& err) {
  std::string table;
  print_ranking(store, table);
  out.write(table);
  // The table is on its way before any complaint about the report file reaches the screen.
  out.flush();
  return write_ranking_report(store, files, err);
}

}  // namespace zepra
