// The settings echo: the ranking limit, the skipped sections and IDs, and the youbun and inyou
// lists wrapped at kEchoWrapColumn.
#include "report/settings_echo.h"

#include <algorithm>
#include <string_view>

#include "store/tally_mode.h"
#include "text/text_format.h"
#include "text/texts.h"

namespace zepra {
namespace {

template <size_t N>
std::string_view stored(const char (&bytes)[N], uint16_t length) {
  return std::string_view(bytes, std::min<size_t>(length, N));
}

std::string_view youbun_string(const tally_settings& settings, int k) {
  return stored(settings.youbun_strings[k], settings.youbun_lengths[k]);
}

std::string_view inyou_prefix(const tally_settings& settings, int k) {
  return stored(settings.inyou_prefixes[k], settings.inyou_lengths[k]);
}

void append_skipped_sections(const tally_settings& settings, std::string& out) {
  int count = bounded_skip_section_count(settings);
  if (count == 0) return;
  for (int k = 0; k < count; ++k)
    append_text(out, texts::kEchoSkippedSection, {settings.skip_sections[k]});
  append_text(out, "\n");
}

void append_skipped_ids(const tally_settings& settings, std::string& out) {
  int count = bounded_skip_id_count(settings);
  if (count == 0) return;
  for (int k = 0; k < count; ++k) {
    append_text(out, texts::kEchoSkippedId, {std::string_view(settings.skip_ids[k], kIdLength)});
  }
  append_text(out, "\n");
}

// Appends a list's items after its label, which began at `line_start` in `out`: each item
// quoted, and a new line that begins with `line_prefix` before an item that would take the line
// past kEchoWrapColumn; then the line end. Arguments keep their bytes, so the column counts the
// bytes each text writes.
template <typename ItemAt>
void append_list_items(size_t line_start, int count, ItemAt item_at, std::string_view line_prefix,
                       std::string& out) {
  size_t column = out.size() - line_start;
  std::string piece;
  for (int k = 0; k < count; ++k) {
    piece.clear();
    append_text(piece, texts::kEchoItem, {item_at(k)});
    column += piece.size();
    if (column > kEchoWrapColumn) {
      append_text(out, texts::kEchoWrapWithPrefix, {line_prefix});
      column = line_prefix.size() + piece.size();
    }
    out.append(piece);
  }
  append_text(out, "\n");
}

// Its lines begin with the first inyou prefix.
void append_youbun_list(const tally_settings& settings, std::string& out) {
  std::string_view prefix =
      settings.inyou_count > 0 ? inyou_prefix(settings, 0) : std::string_view();
  size_t line_start = out.size();
  append_text(out, texts::kEchoYoubunLabel, {prefix});
  append_list_items(
      line_start, bounded_youbun_string_count(settings),
      [&](int k) { return youbun_string(settings, k); }, prefix, out);
}

void append_inyou_list(const tally_settings& settings, std::string& out) {
  size_t line_start = out.size();
  append_text(out, texts::kEchoInyouLabel);
  append_list_items(
      line_start, bounded_inyou_count(settings), [&](int k) { return inyou_prefix(settings, k); },
      std::string_view(), out);
}

}  // namespace

void append_settings_echo(const tally_settings& settings, const tally_mode& tallied,
                          std::string& out) {
  append_text(out, texts::kEchoRankLimit, {settings.rank_limit});
  append_text(out, "\n");
  append_skipped_sections(settings, out);
  append_skipped_ids(settings, out);
  if (tallied.reads_youbun_strings) append_youbun_list(settings, out);
  append_text(out, "\n");
  if (tallied.reads_inyou_prefixes) append_inyou_list(settings, out);
}

}  // namespace zepra
