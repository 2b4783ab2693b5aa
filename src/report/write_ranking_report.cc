// The report file: period line, title line, ranking table and settings echo.
#include "report/write_ranking_report.h"

#include <algorithm>
#include <string_view>

#include "report/ranking_layout.h"
#include "report/settings_echo.h"
#include "text/text_format.h"
#include "text/texts.h"

namespace zepra {
namespace {

// The characters typed for a month or a day: the bytes before the NUL that ends them.
template <size_t N>
std::string_view typed(const char (&text)[N]) {
  return std::string_view(text, std::find(text, text + N, '\0') - text);
}

void append_period_line(const tally_store& store, std::string& out) {
  append_text(out, texts::kReportPeriod,
              {store.start_year, typed(store.start_month), typed(store.start_day), store.end_year,
               typed(store.end_month), typed(store.end_day)});
}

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

bool write_ranking_report(const tally_store& store, file_system& files, output_sink& err) {
  ranking_layout layout = choose_layout(store, layout_target::report_file);
  std::string report;
  append_period_line(store, report);
  append_title_line(layout.width, report);
  append_ranking_table(store, layout, report);
  append_settings_echo(store, report);
  std::string name(layout.report_file_name);
  if (!files.write_file(name, report)) {
    std::string message;
    append_text(message, texts::kCannotWrite, {std::string_view(name)});
    err.write(message);
    return false;
  }
  return true;
}

}  // namespace zepra
