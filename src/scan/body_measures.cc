// The body measures.
#include "scan/body_measures.h"

#include <algorithm>
#include <cstring>

namespace zepra {
namespace {

constexpr size_t kYoubunWindow = 20;
constexpr size_t kPatternLength = 6;
constexpr size_t kPieceLength = 79;  // a line read takes at most 79 bytes
constexpr size_t kQuoteCut = 10;     // a line read is cut to 10 bytes before the prefix test

// Moves just after the first CR LF at or after the position and returns true, or to the end of
// the log and returns false. `passed` gets the number of bytes passed before the CR LF (or up
// to the end).
bool pass_line_end(input_stream& in, uint64_t& passed) {
  passed = 0;
  for (;;) {
    size_t n = in.fill(2);
    if (n < 2) {
      in.advance(n);
      passed += n;
      return false;
    }
    // Only a CR with its next byte in the window is tested here; a CR at the last byte of the
    // window is tested again after the refill.
    const unsigned char* p = in.data();
    size_t i = 0;
    while (i < n - 1) {
      const void* cr = std::memchr(p + i, '\r', n - 1 - i);
      if (cr == nullptr) break;
      size_t at = static_cast<size_t>(static_cast<const unsigned char*>(cr) - p);
      if (p[at + 1] == '\n') {
        in.advance(at + 2);
        passed += at;
        return true;
      }
      i = at + 1;
    }
    in.advance(n - 1);
    passed += n - 1;
  }
}

bool is_quotation(const tally_store& store, const unsigned char* line, size_t length) {
  int count = std::min<int>(store.inyou_count, kMaxInyouPrefixes);
  for (int k = 0; k < count; ++k) {
    size_t l = store.inyou_lengths[k];
    if (length >= l && std::memcmp(line, store.inyou_prefixes[k], l) == 0) return true;
  }
  return false;
}

// Passes the quotation lines at the position as skip_quote_lines does: each line (or 79-byte
// piece) is read as a line read takes it, its first 10 bytes are tested against the prefixes,
// and a quotation line is passed through its own CR LF.
scan_result pass_quote_lines(tally_store& store) {
  input_stream& in = store.current_stream;
  for (;;) {
    size_t n = in.fill(kPieceLength);
    if (n == 0) return end_of_file;
    size_t look = std::min(n, kPieceLength);
    const unsigned char* p = in.data();
    const void* lf = std::memchr(p, '\n', look);
    if (lf == nullptr && look < kPieceLength) {
      // A line read cut short by the end of the log, before a LF.
      in.advance(n);
      return end_of_file;
    }
    size_t length =
        lf != nullptr ? static_cast<size_t>(static_cast<const unsigned char*>(lf) - p) + 1 : look;
    if (!is_quotation(store, p, std::min(length, kQuoteCut))) return no_match;
    uint64_t passed = 0;
    if (!pass_line_end(in, passed)) return end_of_file;
  }
}

// The end-of-body test at a line start: matched leaves the stream 2 bytes before the line.
scan_result test_body_end(input_stream& in) {
  size_t n = in.fill(kPatternLength);
  if (n < kPatternLength) {
    in.advance(n);
    return end_of_file;
  }
  const unsigned char* p = in.data();
  bool ends = std::memcmp(p, "Messag", kPatternLength) == 0 || (p[4] == ':' && p[5] == ' ') ||
              (p[0] == '*' && p[1] == 'C' && p[2] == 'H' && p[5] == '*');
  if (!ends) return no_match;
  in.advance(kPatternLength);
  in.move(-8);
  return matched;
}

void add_count(uint32_t* counts, int poster, uint64_t n) {
  counts[poster] += static_cast<uint32_t>(n);
  counts[0] += static_cast<uint32_t>(n);
}

// The frame both measures share; `walk_line` walks one line from its start and returns true
// when it ended at a CR LF (stream just after it), false at the end of the log.
template <typename line_walk>
scan_result measure_body(tally_store& store, line_walk walk_line) {
  input_stream& in = store.current_stream;
  uint64_t passed = 0;
  for (int i = 0; i < 3; ++i) pass_line_end(in, passed);
  for (;;) {
    if (pass_quote_lines(store) == end_of_file) return end_of_file;
    scan_result r = test_body_end(in);
    if (r != no_match) return r;
    if (!walk_line()) return end_of_file;
  }
}

// The youbun walk of one line, in the stream's window. Positions where the index has nothing to
// do are ordinary body bytes and are passed at once. Only positions with a full 20-byte window
// left in the log are walked; the first position without one is the end of the log.
bool walk_youbun_line(input_stream& in, const youbun_index& index, uint64_t& found) {
  for (;;) {
    size_t n = in.fill(kYoubunWindow);
    if (n < kYoubunWindow) {
      in.advance(n);
      return false;
    }
    const unsigned char* p = in.data();
    size_t last = n - kYoubunWindow;  // the last position whose window lies in the buffer
    size_t i = 0;
    while (i <= last) {
      if (!index.stops_at(p + i)) {
        ++i;
        continue;
      }
      int k = index.first_occurrence(p + i);
      if (k != youbun_index::kNone) {
        ++found;
        i += index.length(k);
      } else if (p[i] == '\r' && p[i + 1] == '\n') {
        in.advance(i + 2);
        return true;
      } else {
        ++i;
      }
    }
    in.advance(i);
  }
}

}  // namespace

scan_result measure_youbun(tally_store& store, int poster, const youbun_index& index) {
  input_stream& in = store.current_stream;
  return measure_body(store, [&] {
    uint64_t found = 0;
    bool line_ended = walk_youbun_line(in, index, found);
    add_count(store.youbun_counts, poster, found);
    return line_ended;
  });
}

scan_result measure_bytes(tally_store& store, int poster) {
  input_stream& in = store.current_stream;
  return measure_body(store, [&] {
    uint64_t passed = 0;
    bool line_ended = pass_line_end(in, passed);
    // Without a CR LF the walk stops where one byte is left: a CR LF test needs two.
    add_count(store.byte_counts, poster, line_ended || passed == 0 ? passed : passed - 1);
    return line_ended;
  });
}

}  // namespace zepra
