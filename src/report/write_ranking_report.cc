// The report file: period line, title line, ranking table and settings echo.
#include "report/write_ranking_report.h"

#include <string_view>

#include "report/ranking_layout.h"
#include "report/settings_echo.h"
#include "store/period_text.h"
#include "text/say.h"
#include "text/text_format.h"
#include "text/texts.h"

namespace zepra {
namespace {

// The name at the left, the credit ending in the table's last column.
void append_title_line(size_t width, std::string& out) {
  std::string_view name = texts::kTitleName;
  std::string_view credit = texts::kTitleCredit;
  out.append(name);
  size_t used = name.size() + credit.size();
  size_t gap = width > used ? width - used : 1;
  out.append(gap, ' ');
  out.append(credit);
  append_text(out, "\n\n");
}

}  // namespace

bool write_ranking_report(const tally_settings& settings, const run_period& period,
                          const tally_mode& tallied, const run_tally& tally, file_system& files,
                          output_sink& err) {
  ranking_layout layout = choose_layout(tallied, layout_target::report_file);
  std::string report;
  append_period(report, texts::kReportPeriod, period);
  append_title_line(layout.width, report);
  append_ranking_table(settings, tally, layout, report);
  append_settings_echo(settings, tallied, report);
  return write_output_file(files, std::string(layout.report_file_name), report, err);
}

}  // namespace zepra
