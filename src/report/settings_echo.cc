// The settings echo of the report file.
#include "report/settings_echo.h"

#include <algorithm>
#include <string_view>

#include "text/text_format.h"
#include "text/texts.h"

namespace zepra {
namespace {

// The label of either list: seven double-byte characters, a space, "=" and a space.
constexpr int kLabelLength = 17;
// The quotes and the space around a list item.
constexpr int kItemFrame = 3;

template <size_t N>
std::string_view stored(const char (&bytes)[N], uint16_t length) {
  return std::string_view(bytes, std::min<size_t>(length, N));
}

std::string_view youbun_string(const tally_store& store, int k) {
  return stored(store.youbun_strings[k], store.youbun_lengths[k]);
}

std::string_view inyou_prefix(const tally_store& store, int k) {
  return stored(store.inyou_prefixes[k], store.inyou_lengths[k]);
}

void append_skipped_sections(const tally_store& store, std::string& out) {
  int count = skip_section_entries(store);
  if (count == 0) return;
  for (int k = 0; k < count; ++k)
    append_text(out, texts::kEchoSkippedSection, {store.skip_sections[k]});
  append_text(out, "\n");
}

void append_skipped_ids(const tally_store& store, std::string& out) {
  int count = skip_id_entries(store);
  if (count == 0) return;
  for (int k = 0; k < count; ++k) {
    append_text(out, texts::kEchoSkippedId, {std::string_view(store.skip_ids[k], kIdLength)});
  }
  append_text(out, "\n");
}

// The counter holds the bytes of the current line up to and including the item just placed.
void append_youbun_list(const tally_store& store, std::string& out) {
  std::string_view prefix = store.inyou_count > 0 ? inyou_prefix(store, 0) : std::string_view();
  append_text(out, texts::kEchoYoubunLabel, {prefix});
  size_t column = prefix.size() + kLabelLength;
  int count = youbun_entries(store);
  for (int k = 0; k < count; ++k) {
    std::string_view item = youbun_string(store, k);
    column += item.size() + kItemFrame;
    if (column > kEchoWrapColumn) {
      append_text(out, texts::kEchoWrapWithPrefix, {prefix});
      column = prefix.size() + item.size() + kItemFrame;
    }
    append_text(out, texts::kEchoItem, {item});
  }
  append_text(out, "\n");
}

void append_inyou_list(const tally_store& store, std::string& out) {
  append_text(out, texts::kEchoInyouLabel);
  size_t column = kLabelLength;
  int count = inyou_entries(store);
  for (int k = 0; k < count; ++k) {
    std::string_view item = inyou_prefix(store, k);
    column += item.size() + kItemFrame;
    if (column > kEchoWrapColumn) {
      append_text(out, "\n");
      column = item.size() + kItemFrame;
    }
    append_text(out, texts::kEchoItem, {item});
  }
  append_text(out, "\n");
}

}  // namespace

void append_settings_echo(const tally_store& store, std::string& out) {
  append_text(out, texts::kEchoRankLimit, {store.rank_limit});
  append_text(out, "\n");
  append_skipped_sections(store, out);
  append_skipped_ids(store, out);
  if (store.youbun_string_count != 0) append_youbun_list(store, out);
  append_text(out, "\n");
  if (store.youbun_string_count != 0 || store.command == run_command::bytes) append_inyou_list(store, out);
}

}  // namespace zepra
