// The store's invariants, stage by stage, each broken one said as a line of text.
#include "support/store_invariants.h"

#include <cstddef>
#include <cstring>

#include "store/tally_mode.h"

namespace zepra::testing {
namespace {

// Gathers failures instead of stopping at the first, so one call reports everything that is wrong
// with a store. It writes into the caller's vector, which has to outlive it.
class checker {
 public:
  explicit checker(std::vector<std::string>& broken) : broken_(broken) {}

  // Notes `what` (with the place it concerns, -1 for none) unless `holds`.
  void require(bool holds, const std::string& what, int place = -1) {
    if (holds) return;
    // The place is the zero-based index into the posters: "a mark outside 0..5 (poster 0)" is
    // about the first record.
    broken_.push_back(place < 0 ? what : what + " (poster " + std::to_string(place) + ")");
  }

 private:
  std::vector<std::string>& broken_;
};

void check_settings(const test_store& s, checker& c) {
  c.require(s.skip_section_count <= kMaxSkipSections, "skip_section_count over its table");
  c.require(s.skip_id_count <= kMaxSkipIds, "skip_id_count over its table");
  c.require(s.youbun_string_count <= kMaxYoubunStrings, "youbun_string_count over its table");
  c.require(s.inyou_count <= kMaxInyouPrefixes, "inyou_count over its table");
  for (int k = 0; k < bounded_youbun_string_count(s); ++k) {
    uint16_t n = s.youbun_lengths[k];
    // The length is tested before it serves as the index of the closing NUL, so a wrong length is
    // never used to read the table.
    c.require(n >= 1 && n <= kMaxYoubunLength && s.youbun_strings[k][n] == '\0',
              "youbun string " + std::to_string(k) + " of a wrong length or not ended");
  }
  for (int k = 0; k < bounded_inyou_count(s); ++k) {
    uint16_t n = s.inyou_lengths[k];
    // Unlike a youbun string, a prefix may have length 0; its NUL is then the first byte.
    c.require(n <= kMaxInyouLength && s.inyou_prefixes[k][n] == '\0',
              "inyou prefix " + std::to_string(k) + " of a wrong length or not ended");
  }
  const tally_mode& command_row = commanded(s);
  // Read as "if the command reads no such strings, their count is zero"; under a command that does
  // read them, a count of zero is fine too.
  c.require(command_row.reads_youbun_strings || s.youbun_string_count == 0,
            "youbun strings under a command that reads none");
  c.require(command_row.reads_inyou_prefixes || s.inyou_count == 0,
            "inyou prefixes under a command that reads none");
}

// Every member zero, as the record was before the scan.
bool untouched(const poster_record& p) {
  auto zero_bytes = [](const char* bytes, size_t n) {
    for (size_t i = 0; i < n; ++i) {
      if (bytes[i] != 0) return false;
    }
    return true;
  };
  // Comparing member by member leaves padding bytes out of account. A member added to
  // poster_record has to be added here as well, or a leftover value in it goes unnoticed.
  return p.write_count == 0 && p.response_count == 0 && p.sum_count == 0 && p.youbun_count == 0 &&
         p.byte_count == 0 && zero_bytes(p.id_number, sizeof p.id_number) &&
         zero_bytes(p.handle_name, sizeof p.handle_name) && p.sum_rank == 0 && p.youbun_rank == 0 &&
         p.bytes_rank == 0 && p.sum_mark == 0 && p.youbun_mark == 0 && p.bytes_mark == 0;
}

// Recomputes the totals from the records and compares them with the stored ones, so a message
// counted in only one of the two places shows up.
void check_scan(const test_store& s, checker& c) {
  c.require(s.poster_count <= kMaxPosters, "poster_count over its table");
  int n = bounded_poster_count(s);
  post_counts sums;
  for (int i = 0; i < n; ++i) {
    const poster_record& p = s.posters[i];
    c.require(p.sum_count == p.write_count + p.response_count, "sum is not writes + responses", i);
    c.require(p.sum_count >= 1, "a poster without a counted message", i);
    c.require(p.id_number[kIdLength] == '\0', "ID not ended by a NUL", i);
    c.require(p.handle_name[kHandleLength] == '\0', "handle not ended by a NUL", i);
    // Each pair of posters is compared once, and a repeated ID is reported at the later one. The
    // closing NUL is not part of the comparison.
    for (int j = 0; j < i; ++j) {
      c.require(std::memcmp(p.id_number, s.posters[j].id_number, kIdLength) != 0,
                "the ID of poster " + std::to_string(j) + " again", i);
    }
    sums.write_count += p.write_count;
    sums.response_count += p.response_count;
    sums.sum_count += p.sum_count;
    sums.youbun_count += p.youbun_count;
    sums.byte_count += p.byte_count;
  }
  for (int i = n; i < kMaxPosters; ++i)
    c.require(untouched(s.posters[i]), "a record past the posters", i);
  c.require(s.totals.write_count == sums.write_count, "total writes are not the posters' sum");
  c.require(s.totals.response_count == sums.response_count,
            "total responses are not the posters' sum");
  c.require(s.totals.sum_count == sums.sum_count, "total sum is not the posters' sum");
  c.require(s.totals.youbun_count == sums.youbun_count, "total youbun is not the posters' sum");
  c.require(s.totals.byte_count == sums.byte_count, "total bytes are not the posters' sum");
  c.require(s.totals.sum_count == s.totals.write_count + s.totals.response_count,
            "total sum is not total writes + responses");
  // The tallied measure is recognised by the member it points to; it is null for a tally without
  // one, and then both totals below must be zero.
  const tally_measure* measure = tallied(s).measure;
  bool youbun = measure != nullptr && measure->count == &post_counts::youbun_count;
  bool bytes = measure != nullptr && measure->count == &post_counts::byte_count;
  // Checking the total is enough: the counts are unsigned and were compared with it above, so
  // short of an overflow a zero total means zero in every record.
  c.require(youbun || s.totals.youbun_count == 0, "youbun counted without the youbun tally");
  c.require(bytes || s.totals.byte_count == 0, "bytes counted without the bytes tally");
}

void check_ranking(const test_store& s, checker& c) {
  int n = bounded_poster_count(s);
  const tally_measure* measure = tallied(s).measure;
  for (int i = 0; i < n; ++i) {
    const poster_record& p = s.posters[i];
    if (i == 0) {
      c.require(p.sum_rank == 1, "the first sum rank is not 1", i);
    } else {
      const poster_record& before = s.posters[i - 1];
      c.require(p.sum_count <= before.sum_count, "a sum above the one before it", i);
      // Equal sums share a rank and the next lower sum takes its position: sums 9, 7, 7, 4 give
      // ranks 1, 2, 2, 4. A tie is measured against the stored rank before it, so one wrong rank
      // is not reported again for each poster tied with it.
      uint16_t rank = p.sum_count == before.sum_count ? before.sum_rank : i + 1;
      c.require(p.sum_rank == rank, "not the competition rank by sum", i);
    }
    for (uint16_t poster_record::*rank :
         {&poster_record::youbun_rank, &poster_record::bytes_rank}) {
      // Only the rank of the tallied measure may be set, and just its range is checked here, not
      // whether it follows the counts.
      bool ranked = measure != nullptr && measure->rank == rank;
      c.require(ranked ? p.*rank >= 1 && p.*rank <= n : p.*rank == 0,
                ranked ? "a measure rank outside 1..N" : "a rank of a measure not tallied", i);
    }
    c.require(p.sum_mark <= kNewEntry && p.youbun_mark <= kNewEntry && p.bytes_mark <= kNewEntry,
              "a mark outside 0..5", i);
  }
  c.require(s.prev_count <= kMaxPrevEntries, "prev_count over its table");
}

}  // namespace

// An empty result means that every check of the stage held.
std::vector<std::string> broken_invariants(const test_store& store, store_stage stage) {
  std::vector<std::string> broken;
  checker c(broken);
  switch (stage) {
    case store_stage::settings:
      check_settings(store, c);
      break;
    case store_stage::scan:
      check_scan(store, c);
      break;
    case store_stage::ranking:
      // The scan's rules must still hold once the posters are in rank order, so they are checked
      // again. The settings are checked only at their own stage.
      check_scan(store, c);
      check_ranking(store, c);
      break;
  }
  return broken;
}

}  // namespace zepra::testing
