// The ranking table of a layout: header, one row per listed poster, totals line.
#include "report/ranking_layout.h"

#include "text/text_format.h"
#include "text/texts.h"

namespace zepra {
namespace {

// The bytes of a text's first line, before its line end.
size_t line_width(std::string_view text) { return text.substr(0, text.find('\n')).size(); }

// The argument list is chosen by layout.measure and has to agree with layout.row; choose_layout
// takes both from the same tallied row.
void append_row(const poster_record& p, const ranking_layout& layout, std::string& out) {
  std::string_view sum_mark = mark_text(p.sum_mark);
  std::string_view id(p.id_number, kIdLength);
  std::string_view handle(p.handle_name, kHandleLength);
  if (layout.measure == nullptr) {
    append_text(out, layout.row,
                {sum_mark, p.sum_rank, id, handle, p.write_count, p.response_count, p.sum_count});
    return;
  }
  const tally_measure& m = *layout.measure;
  // The measure holds pointers to members, so this one path reads the count, mark and rank of
  // whichever measure the layout carries.
  uint64_t count = p.*m.count;
  append_text(out, layout.row,
              {sum_mark, p.sum_rank, mark_text(p.*m.mark), p.*m.rank, id, handle, p.write_count,
               p.response_count, p.sum_count, count, ratio{count, p.sum_count}});
}

// The figures come from the tally's own totals, not from a sum of the printed rows, so the rank
// limit changes the note but no number.
void append_totals(const post_counts& totals, const ranking_layout& layout, bool left_out,
                   std::string& out) {
  std::string_view note = left_out ? texts::kNoteOutside : texts::kNoteNone;
  if (layout.measure == nullptr) {
    append_text(out, layout.totals,
                {note, totals.write_count, totals.response_count, totals.sum_count});
    return;
  }
  // The member pointer that reads a poster's count reads the total here.
  uint64_t count = totals.*layout.measure->count;
  append_text(out, layout.totals,
              {note, totals.write_count, totals.response_count, totals.sum_count, count,
               ratio{count, totals.sum_count}});
}

}  // namespace

ranking_layout choose_layout(const tally_mode& tallied, layout_target target) {
  const table_texts& t = tallied.table;
  bool report = target == layout_target::report_file;
  // These initializers are positional: their order must follow the fields of ranking_layout.
  return {report ? *t.report_header : *t.console_header,
          *t.separator,
          report ? *t.report_closing_separator : *t.separator,
          *t.row,
          *t.totals,
          tallied.measure,
          line_width(*t.separator),
          tallied.report_file_name};
}

// The mark is the index into the table, so the order of the entries carries the meaning: 0 gives
// kMarkFellFar, 3 gives kMarkRose, 5 gives kMarkNew.
std::string_view mark_text(uint8_t mark) {
  static const fixed_text* const kMarks[] = {&texts::kMarkFellFar, &texts::kMarkFell,
                                             &texts::kMarkSame,    &texts::kMarkRose,
                                             &texts::kMarkRoseFar, &texts::kMarkNew};
  // Marks come from the rank history step as 0 to 5; anything else keeps the row's columns.
  if (mark >= std::size(kMarks)) return "  ";
  return *kMarks[mark];
}

// Appends without clearing `out`, which lets the report put its period and title lines ahead of
// the table.
void append_ranking_table(const tally_settings& settings, const run_tally& tally,
                          const ranking_layout& layout, std::string& out) {
  append_text(out, layout.header);
  append_text(out, layout.separator);
  // The limit is a signed setting compared as unsigned: a negative one lets every row through.
  uint16_t limit = static_cast<uint16_t>(settings.rank_limit);
  int posters = bounded_poster_count(tally);
  bool left_out = false;
  // Rows come out in stored order, and the loop runs on past a rank beyond the limit, so it does
  // not rely on the posters being sorted.
  for (int i = 0; i < posters; ++i) {
    // A rank_limit of -1 has become 65535 here, which no 16-bit rank exceeds; with a limit of 10,
    // rank 10 is still listed and 11 is not.
    if (tally.posters[i].sum_rank <= limit) {
      append_row(tally.posters[i], layout, out);
    } else {
      left_out = true;
    }
  }
  append_text(out, layout.closing_separator);
  append_totals(tally.totals, layout, left_out, out);
}

}  // namespace zepra
