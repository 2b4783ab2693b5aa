// The rank file's fixed-width fields: a three-digit count, then per poster an 8-byte ID and
// three three-digit ranks, read into the previous ranking and written from the ranking.
#include "history/rank_file.h"

#include <cstring>
#include <string_view>

#include "text/decimal.h"
#include "text/text_format.h"

namespace zepra {
namespace {

constexpr size_t kNumberWidth = 3;
constexpr size_t kEntryLength = kIdLength + 3 * kNumberWidth;

uint16_t rank_field(const char* field) {
  return static_cast<uint16_t>(decimal_value(std::string_view(field, kNumberWidth)));
}

// Stops at the end of the file, or at a read error, which the stream then reports.
void read_entries(run_tally& tally, input_stream& in) {
  tally.prev_count = 0;
  char count_field[kNumberWidth];
  if (in.read(count_field, kNumberWidth) < kNumberWidth) return;
  auto count = static_cast<int16_t>(decimal_value(std::string_view(count_field, kNumberWidth)));
  int entries = bounded_count(count, kMaxPrevEntries);
  for (int k = 0; k < entries; ++k) {
    char entry[kEntryLength];
    // An entry cut off by the end of the file is the end of the ranking, not an error.
    if (in.read(entry, kEntryLength) < kEntryLength) return;
    prev_entry& e = tally.prev_ranking[k];
    std::memcpy(e.id_number, entry, kIdLength);
    e.id_number[kIdLength] = '\0';
    e.sum_rank = rank_field(entry + kIdLength);
    e.youbun_rank = rank_field(entry + kIdLength + kNumberWidth);
    e.bytes_rank = rank_field(entry + kIdLength + 2 * kNumberWidth);
    tally.prev_count = static_cast<uint16_t>(k + 1);
  }
}

}  // namespace

read_outcome read_rank_file(run_tally& tally, input_reader& reader) {
  read_entries(tally, reader.stream());
  return reader.failed() ? read_outcome::read_error : read_outcome::complete;
}

std::string rank_file_bytes(const run_tally& tally) {
  int posters = bounded_poster_count(tally);
  std::string bytes;
  bytes.reserve(kNumberWidth + kEntryLength * static_cast<size_t>(posters));
  append_raw(bytes, "%3d", {posters});
  for (int s = 0; s < posters; ++s) {
    const poster_record& p = tally.posters[s];
    append_raw(bytes, "%s%3d%3d%3d",
               {std::string_view(p.id_number, kIdLength), p.sum_rank, p.youbun_rank, p.bytes_rank});
  }
  return bytes;
}

}  // namespace zepra
