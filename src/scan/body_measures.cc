// The body measures.
#include "scan/body_measures.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "scan/window_search.h"

namespace zepra {
namespace {

constexpr size_t kYoubunWindow = 20;
constexpr size_t kPatternLength = 6;
constexpr size_t kPieceLength = 79;  // a line read takes at most 79 bytes
constexpr size_t kQuoteCut = 10;     // a line read is cut to 10 bytes before the prefix test
// The measures ask the window for this many bytes at a time and test a line start there when
// this many bytes follow it: the line read there is then whole, and every test at the line
// start reads within it.
constexpr size_t kFastFill = 4096;
constexpr size_t kLineStartReach = kPieceLength + 1;
static_assert(kLineStartReach >= quote_prefixes::kReadLength + sizeof(uint64_t));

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

// A word of the bytes of `text` (up to 8; the rest zero) in the order load_word reads them.
constexpr uint64_t word_of(const char* text, size_t size) {
  uint64_t word = 0;
  for (size_t i = 0; i < size && i < 8; ++i) {
    unsigned shift = std::endian::native == std::endian::little ? 8 * i : 56 - 8 * i;
    word |= uint64_t{static_cast<unsigned char>(text[i])} << shift;
  }
  return word;
}

// The end-of-body patterns as masked words: '?' bytes are masked out.
constexpr uint64_t kMessagMask = word_of("\xff\xff\xff\xff\xff\xff", 6);
constexpr uint64_t kMessagWord = word_of("Messag", 6);
constexpr uint64_t kColonMask = word_of("\0\0\0\0\xff\xff", 6);
constexpr uint64_t kColonWord = word_of("\0\0\0\0: ", 6);
constexpr uint64_t kStarMask = word_of("\xff\xff\xff\0\0\xff", 6);
constexpr uint64_t kStarWord = word_of("*CH\0\0*", 6);

// The end-of-body test of test_body_end on a line start with 8 readable bytes.
bool ends_body(const unsigned char* line) {
  uint64_t word = load_word(line);
  return (word & kMessagMask) == kMessagWord || (word & kColonMask) == kColonWord ||
         (word & kStarMask) == kStarWord;
}

// Passes three line ends, each found in the window when it lies there.
void pass_head_lines(input_stream& in) {
  for (int i = 0; i < 3; ++i) {
    size_t n = in.fill(kFastFill);
    size_t cr = n == 0 ? kNoLineEnd : find_line_end(in.data(), 0, n);
    if (cr != kNoLineEnd) {
      in.advance(cr + 2);
      continue;
    }
    uint64_t passed = 0;
    pass_line_end(in, passed);
  }
}

// Where a measure's pass through the lines in the window stopped.
enum class window_stop {
  line_start,  // at a line start that the stepwise frame takes on
  mid_line,    // inside a body line whose walk goes on (youbun walk only)
  body_end,    // the body has ended: the stream stands 2 bytes before the line that ends it
};

// Takes the body's lines from the position while each lies in the window with the bytes its
// tests read: a quotation line is passed through its CR LF, a line that begins with an
// end-of-body pattern ends the body, and a body line is handed to walk(bytes, start, n), which
// returns where its walk ended: the next line start, or kNoLineEnd when it needs bytes beyond
// the window (it has counted nothing then), or a position inside the line that `mid` is set to
// when it stopped there. Leaves the stream at the stop.
template <typename line_walk>
window_stop pass_lines_in_window(input_stream& in, const quote_prefixes& quotes, line_walk walk) {
  size_t n = in.fill(kFastFill);
  if (n == 0) return window_stop::line_start;
  const unsigned char* p = in.data();
  size_t at = 0;
  window_stop stop = window_stop::line_start;
  while (n - at >= kLineStartReach) {
    const unsigned char* line = p + at;
    if (quotes.begins(line)) {
      size_t cr = find_line_end(p, at, n);
      if (cr == kNoLineEnd) break;
      at = cr + 2;
      continue;
    }
    if (ends_body(line)) {
      in.advance(at);
      in.move(-2);
      return window_stop::body_end;
    }
    size_t mid = 0;
    size_t next = walk(p, at, n, mid);
    if (next == kNoLineEnd) break;
    if (mid != 0) {
      at = mid;
      stop = window_stop::mid_line;
      break;
    }
    at = next;
  }
  in.advance(at);
  return stop;
}

void add_count(uint64_t* counts, int poster, uint64_t n) {
  counts[poster] += n;
  counts[0] += n;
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

// A line start that the window path left to the stream: quotation lines are passed, then the
// end-of-body test is made. no_match: a body line begins here; matched or end_of_file end the
// measure.
scan_result begin_body_line(tally_store& store) {
  if (pass_quote_lines(store) == end_of_file) return end_of_file;
  return test_body_end(store.current_stream);
}

}  // namespace

scan_result measure_youbun(tally_store& store, int poster, const youbun_index& index,
                           const quote_prefixes& quotes) {
  input_stream& in = store.current_stream;
  uint64_t found = 0;
  // A body line in the window is walked there, over the positions that have a full youbun
  // window in it; a walk that reaches none of them at a line end stops inside the line.
  auto walk = [&](const unsigned char* p, size_t start, size_t n, size_t& mid) {
    youbun_index::walk_end end = index.walk(p, start, n - kYoubunWindow + 1, found);
    if (end.line_ended) return end.at + 2;
    mid = end.at;
    return end.at;
  };
  pass_head_lines(in);
  scan_result result = end_of_file;
  for (;;) {
    window_stop stop = pass_lines_in_window(in, quotes, walk);
    if (stop == window_stop::body_end) {
      result = matched;
      break;
    }
    if (stop == window_stop::mid_line) {
      if (!walk_youbun_line(in, index, found)) break;
      continue;
    }
    scan_result r = begin_body_line(store);
    if (r != no_match) {
      result = r;
      break;
    }
    if (!walk_youbun_line(in, index, found)) break;
  }
  add_count(store.youbun_counts, poster, found);
  return result;
}

scan_result measure_youbun(tally_store& store, int poster, const youbun_index& index) {
  return measure_youbun(store, poster, index, quote_prefixes(store));
}

scan_result measure_bytes(tally_store& store, int poster, const quote_prefixes& quotes) {
  input_stream& in = store.current_stream;
  uint64_t counted = 0;
  auto walk = [&](const unsigned char* p, size_t start, size_t n, size_t&) {
    size_t cr = find_line_end(p, start, n);
    if (cr == kNoLineEnd) return kNoLineEnd;
    counted += cr - start;
    return cr + 2;
  };
  pass_head_lines(in);
  scan_result result = end_of_file;
  for (;;) {
    if (pass_lines_in_window(in, quotes, walk) == window_stop::body_end) {
      result = matched;
      break;
    }
    scan_result r = begin_body_line(store);
    if (r != no_match) {
      result = r;
      break;
    }
    uint64_t passed = 0;
    bool line_ended = pass_line_end(in, passed);
    // Without a CR LF the walk stops where one byte is left: a CR LF test needs two.
    counted += line_ended || passed == 0 ? passed : passed - 1;
    if (!line_ended) break;
  }
  add_count(store.byte_counts, poster, counted);
  return result;
}

scan_result measure_bytes(tally_store& store, int poster) {
  return measure_bytes(store, poster, quote_prefixes(store));
}

}  // namespace zepra
