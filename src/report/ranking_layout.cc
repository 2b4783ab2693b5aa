// The three ranking layouts, their rows and their totals line.
#include "report/ranking_layout.h"


#include "text/text_format.h"
#include "text/texts.h"

namespace zepra {
namespace {

constexpr int kPlainWidth = 55;
constexpr int kYoubunWidth = 71;
constexpr int kBytesWidth = 74;

std::string_view id_of(const tally_store& store, int i) {
  return std::string_view(store.id_numbers[i], kIdLength);
}

std::string_view handle_of(const tally_store& store, int i) {
  return std::string_view(store.handle_names[i], kHandleLength);
}

void append_row(const tally_store& store, const ranking_layout& layout, int i, std::string& out) {
  std::string_view sum_mark = mark_text(store.sum_marks[i]);
  switch (layout.kind) {
    case layout_kind::plain:
      append_text(out, layout.row,
                  {sum_mark, store.sum_ranks[i], id_of(store, i), handle_of(store, i),
                   store.write_counts[i], store.response_counts[i], store.sum_counts[i]});
      break;
    case layout_kind::youbun:
      append_text(out, layout.row,
                  {sum_mark, store.sum_ranks[i], mark_text(store.youbun_marks[i]),
                   store.youbun_ranks[i], id_of(store, i), handle_of(store, i),
                   store.write_counts[i], store.response_counts[i], store.sum_counts[i],
                   store.youbun_counts[i], ratio{store.youbun_counts[i], store.sum_counts[i]}});
      break;
    case layout_kind::bytes:
      append_text(out, layout.row,
                  {sum_mark, store.sum_ranks[i], mark_text(store.bytes_marks[i]),
                   store.bytes_ranks[i], id_of(store, i), handle_of(store, i),
                   store.write_counts[i], store.response_counts[i], store.sum_counts[i],
                   store.byte_counts[i], ratio{store.byte_counts[i], store.sum_counts[i]}});
      break;
  }
}

void append_totals(const tally_store& store, const ranking_layout& layout, bool left_out,
                   std::string& out) {
  std::string_view note = left_out ? texts::kNoteOutside : texts::kNoteNone;
  switch (layout.kind) {
    case layout_kind::plain:
      append_text(out, layout.totals,
                  {note, store.write_counts[0], store.response_counts[0], store.sum_counts[0]});
      break;
    case layout_kind::youbun:
      append_text(out, layout.totals,
                  {note, store.write_counts[0], store.response_counts[0], store.sum_counts[0],
                   store.youbun_counts[0], ratio{store.youbun_counts[0], store.sum_counts[0]}});
      break;
    case layout_kind::bytes:
      append_text(out, layout.totals,
                  {note, store.write_counts[0], store.response_counts[0], store.sum_counts[0],
                   store.byte_counts[0], ratio{store.byte_counts[0], store.sum_counts[0]}});
      break;
  }
}

}  // namespace

ranking_layout choose_layout(const tally_store& store, layout_target target) {
  bool report = target == layout_target::report_file;
  if (youbun_tally(store)) {
    return {layout_kind::youbun,
            texts::kYoubunHeader,
            texts::kYoubunSeparator,
            report ? texts::kYoubunReportClosingSeparator : texts::kYoubunSeparator,
            texts::kYoubunRow,
            texts::kYoubunTotals,
            kYoubunWidth,
            "rank_you.txt"};
  }
  if (bytes_tally(store)) {
    return {layout_kind::bytes,
            texts::kBytesHeader,
            texts::kBytesSeparator,
            texts::kBytesSeparator,
            texts::kBytesRow,
            texts::kBytesTotals,
            kBytesWidth,
            "rank_bts.txt"};
  }
  return {layout_kind::plain,
          report ? texts::kPlainReportHeader : texts::kPlainHeader,
          texts::kPlainSeparator,
          texts::kPlainSeparator,
          texts::kPlainRow,
          texts::kPlainTotals,
          kPlainWidth,
          "rank.txt"};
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
