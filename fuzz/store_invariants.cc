// Fuzzing support: invariant checks on the tally store.
#include "store_invariants.h"

#include <cstdlib>
#include <cstring>

#include "store/tally_mode.h"

namespace zepra::fuzzing {
namespace {

void require(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

void check_settings(const tally_store& s) {
  require(s.skip_section_count <= kMaxSkipSections);
  require(s.skip_id_count <= kMaxSkipIds);
  require(s.youbun_string_count <= kMaxYoubunStrings);
  require(s.inyou_count <= kMaxInyouPrefixes);
  for (int i = 0; i < s.youbun_string_count; ++i) {
    require(s.youbun_lengths[i] >= 1 && s.youbun_lengths[i] <= kMaxYoubunLength);
  }
  for (int i = 0; i < s.inyou_count; ++i) require(s.inyou_lengths[i] <= kMaxInyouLength);
  const tally_mode& commanded = mode_of(s.command);
  if (!commanded.reads_youbun_strings) require(s.youbun_string_count == 0);
  if (!commanded.reads_inyou_prefixes) require(s.inyou_count == 0);
}

void check_tally(const tally_store& s) {
  int n = s.poster_count;
  require(n <= kMaxPosters);
  uint64_t writes = 0, responses = 0, sums = 0, youbun = 0, bytes = 0;
  for (int i = 1; i <= n; ++i) {
    require(s.sum_counts[i] >= 1);
    require(s.sum_counts[i] == s.write_counts[i] + s.response_counts[i]);
    writes += s.write_counts[i];
    responses += s.response_counts[i];
    sums += s.sum_counts[i];
    youbun += s.youbun_counts[i];
    bytes += s.byte_counts[i];
    for (int j = 1; j < i; ++j) require(std::memcmp(s.id_numbers[i], s.id_numbers[j], 8) != 0);
  }
  require(s.write_counts[0] == writes);
  require(s.response_counts[0] == responses);
  require(s.sum_counts[0] == sums);
  require(s.youbun_counts[0] == youbun);
  require(s.byte_counts[0] == bytes);
  const tally_measure* measure = tallied_mode(s).measure;
  if (measure == nullptr || measure->counts != &tally_store::youbun_counts) require(youbun == 0);
  if (measure == nullptr || measure->counts != &tally_store::byte_counts) require(bytes == 0);
}

void check_ranking(const tally_store& s) {
  check_tally(s);
  int n = s.poster_count;
  for (int i = 1; i <= n; ++i) {
    require(s.sum_ranks[i] >= 1 && s.sum_ranks[i] <= n);
    if (i == 1) require(s.sum_ranks[i] == 1);
    if (i > 1) {
      require(s.sum_counts[i] <= s.sum_counts[i - 1]);
      require(s.sum_ranks[i] == (s.sum_counts[i] == s.sum_counts[i - 1] ? s.sum_ranks[i - 1] : i));
    }
    const tally_measure* measure = tallied_mode(s).measure;
    bool youbun = measure != nullptr && measure->ranks == &tally_store::youbun_ranks;
    bool bytes = measure != nullptr && measure->ranks == &tally_store::bytes_ranks;
    require(youbun ? s.youbun_ranks[i] >= 1 && s.youbun_ranks[i] <= n : s.youbun_ranks[i] == 0);
    require(bytes ? s.bytes_ranks[i] >= 1 && s.bytes_ranks[i] <= n : s.bytes_ranks[i] == 0);
    require(s.sum_marks[i] <= 5 && s.youbun_marks[i] <= 5 && s.bytes_marks[i] <= 5);
  }
  require(s.prev_count <= kMaxPrevEntries);
}

size_t split_input(std::string_view data, std::string_view* pieces, size_t max) {
  size_t count = 0;
  while (count + 1 < max) {
    size_t at = data.find("\n--\n");
    if (at == std::string_view::npos) break;
    pieces[count++] = data.substr(0, at);
    data.remove_prefix(at + 4);
  }
  pieces[count++] = data;
  return count;
}

}  // namespace zepra::fuzzing
