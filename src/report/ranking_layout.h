// ranking_layout: the three layouts of the ranking table and the table built from them.
//
// Each layout (plain, youbun, bytes) comes from a row of the tally table (tally_mode.h), the
// tallied row of the run: its fixed texts, the tables its measure columns read (youbun or bytes
// marks, ranks and counts; the plain layout has none) and its report file's name. choose_layout()
// takes that row's texts for the console or the report file, which differ in the plain header
// and in the youbun separator after the rows. The width is taken from the texts: every table
// line is as wide as the layout's separator before its line end.
//
// append_ranking_table() reads the tally only and appends the header, the separator, one row
// per poster whose sum rank is within rank_limit (both taken as unsigned 16-bit), the closing
// separator and the totals line with its empty line. IDs and handles are written over their
// full fixed widths, as stored; counts print unsigned; every "\n" of the fixed texts becomes
// CR LF. Reads at most kMaxPosters records whatever poster_count holds.
#ifndef ZEPRA_REPORT_RANKING_LAYOUT_H_
#define ZEPRA_REPORT_RANKING_LAYOUT_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "store/run_tally.h"
#include "store/tally_mode.h"
#include "store/tally_settings.h"

namespace zepra {

enum class layout_target { console, report_file };

struct ranking_layout {
  std::string_view header;
  std::string_view separator;          // before the rows
  std::string_view closing_separator;  // after the rows
  std::string_view row;
  std::string_view totals;
  const tally_measure* measure;  // nullptr: no measure columns
  size_t width;                  // bytes of every table line before its line end
  std::string_view report_file_name;
};

// The layout of the tallied row for `target`.
ranking_layout choose_layout(const tally_mode& tallied, layout_target target);

// The text of change mark `mark`; two spaces for a value outside the mark table.
std::string_view mark_text(uint8_t mark);

// Appends the whole table of `tally` in `layout` to `out`, the rows within the settings'
// rank_limit.
void append_ranking_table(const tally_settings& settings, const run_tally& tally,
                          const ranking_layout& layout, std::string& out);

}  // namespace zepra

#endif  // ZEPRA_REPORT_RANKING_LAYOUT_H_
