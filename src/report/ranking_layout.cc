// The ranking table of a layout: header, one row per listed poster, totals line.
#include "report/ranking_layout.h"

#include "text/text_format.h"
#include "text/texts.h"

namespace zepra {
namespace {

// The bytes of a text's first line, before its line end.
size_t line_width(std::string_view text) { return text.substr(0, text.find('\n')).size(); }

std::string_view id_of(const tally_store& store, int i) {
  return std::string_view(store.id_numbers[i], kIdLength);
}

std::string_view handle_of(const tally_store& store, int i) {
  return std::string_view(store.handle_names[i], kHandleLength);
}

void append_row(const tally_store& store, const ranking_layout& layout, int i, std::string& out) {
  std::string_view sum_mark = mark_text(store.sum_marks[i]);
  if (layout.measure == nullptr) {
    append_text(out, layout.row,
                {sum_mark, store.sum_ranks[i], id_of(store, i), handle_of(store, i),
                 store.write_counts[i], store.response_counts[i], store.sum_counts[i]});
    return;
  }
  const tally_measure& m = *layout.measure;
  auto count = (store.*m.counts)[i];
  append_text(
      out, layout.row,
      {sum_mark, store.sum_ranks[i], mark_text((store.*m.marks)[i]), (store.*m.ranks)[i],
       id_of(store, i), handle_of(store, i), store.write_counts[i], store.response_counts[i],
       store.sum_counts[i], count, ratio{count, store.sum_counts[i]}});
}

void append_totals(const tally_store& store, const ranking_layout& layout, bool left_out,
                   std::string& out) {
  std::string_view note = left_out ? texts::kNoteOutside : texts::kNoteNone;
  if (layout.measure == nullptr) {
    append_text(out, layout.totals,
                {note, store.write_counts[0], store.response_counts[0], store.sum_counts[0]});
    return;
  }
  auto count = (store.*layout.measure->counts)[0];
  append_text(out, layout.totals,
              {note, store.write_counts[0], store.response_counts[0], store.sum_counts[0], count,
               ratio{count, store.sum_counts[0]}});
}

}  // namespace

ranking_layout choose_layout(const tally_store& store, layout_target target) {
  const tally_mode& mode = tallied_mode(store);
  const table_texts& t = mode.table;
  bool report = target == layout_target::report_file;
  return {report ? *t.report_header : *t.console_header,
          *t.separator,
          report ? *t.report_closing_separator : *t.separator,
          *t.row,
          *t.totals,
          mode.measure,
          line_width(*t.separator),
          mode.report_file_name};
}

std::string_view mark_text(uint8_t mark) {
  static const fixed_text* const kMarks[] = {&texts::kMarkFellFar, &texts::kMarkFell,
                                             &texts::kMarkSame,    &texts::kMarkRose,
                                             &texts::kMarkRoseFar, &texts::kMarkNew};
  // Marks come from the rank history step as 0 to 5; anything else keeps the row's columns.
  if (mark >= std::size(kMarks)) return "  ";
  return *kMarks[mark];
}

void append_ranking_table(const tally_store& store, const ranking_layout& layout,
                          std::string& out) {
  append_text(out, layout.header);
  append_text(out, layout.separator);
  // The limit is a signed setting compared as unsigned: a negative one lets every row through.
  uint16_t limit = static_cast<uint16_t>(store.rank_limit);
  int posters = poster_entries(store);
  bool left_out = false;
  for (int i = 1; i <= posters; ++i) {
    if (store.sum_ranks[i] <= limit) {
      append_row(store, layout, i, out);
    } else {
      left_out = true;
    }
  }
  append_text(out, layout.closing_separator);
  append_totals(store, layout, left_out, out);
}

}  // namespace zepra
