// The body measures: the frame that passes the head lines, inyou lines and end-of-body lines
// window by window, and the youbun and bytes walks of the body lines over the window's bitmaps.
#include "scan/body_measures.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "reader/line_end_search.h"
#include "reader/line_read.h"
#include "scan/body_end.h"
#include "scan/window_bitmaps.h"

namespace zepra {
namespace {

constexpr size_t kYoubunWindow = 20;
// The measures ask the window for this many bytes at a time (or as many as it holds, when
// fewer), so a window that holds fewer ends at the end of the log.
constexpr size_t kFastFill = 4096;
// Line starts this near the window's end are frame ends, so a youbun walk in the window never
// passes the last position with a full youbun window in it.
static_assert(kLineStartReach + 2 >= kYoubunWindow);
// A body that ends at a pattern leaves the stream this far before the line that ends it: at the
// CR of the CR LF before that line.
constexpr int64_t kBackToLineEnd = 2;

void pass_head_lines(input_stream& in, int count) {
  for (int i = 0; i < count; ++i) pass_line_end(in);
}

// How a line walker's walk of body lines ended: at the line start `at` (line_ended), or inside
// a line at `at`, whose walk goes on in the next window (or the log ends there).
struct line_walk {
  bool line_ended;
  size_t at;
};

// Where the walk of the body stands between windows.
enum class walk_state {
  line_start,      // at a line start, whose tests come next
  quotation_line,  // inside a quotation line, passed to its CR LF
  body_line,       // inside a body line, handed to the line walker
};

// The window a walk goes over: the bitmaps attached to the stream's window, or to the tail copy.
struct body_window {
  window_bitmaps& bitmaps;
  size_t first;  // the offset of the stream's position in the bitmaps
  bool padded;   // the tail copy: every line start in it may be tested
  bool last;     // the log ends at the window's end
};

body_window attach_window(input_stream& in, body_measure_context& context) {
  const size_t want = std::min(kFastFill, in.max_fill());
  const size_t n = in.fill(want);
  window_bitmaps& bitmaps = context.bitmaps();
  const bool last = n < want;
  if (last && n < kLineStartReach) {
    // The tests at a line start here read past the log's end: they read the tail copy's zeros.
    unsigned char* tail = context.tail();
    if (n > 0) std::memcpy(tail, in.data(), n);
    std::memset(tail + n, 0, body_measure_context::kTailSize - n);
    return {bitmaps, bitmaps.attach(in.tell(), tail, n), true, true};
  }
  return {bitmaps, bitmaps.attach(in.tell(), in.data(), n), false, last};
}

// Walks the body from the position, window by window: a line start is tested for a quotation
// line (passed through its CR LF) and an end-of-body pattern (which ends the body), and a body
// line is handed to walk(bitmaps, start), which goes on through the plain body lines after it.
// Leaves the stream where the measure stops.
template <typename line_walker>
body_stop walk_body(input_stream& in, body_measure_context& context, line_walker walk) {
  const inyou_rule& inyou = context.rules().inyou();
  walk_state state = walk_state::line_start;
  for (;;) {
    body_window window = attach_window(in, context);
    window_bitmaps& bitmaps = window.bitmaps;
    const unsigned char* p = bitmaps.bytes();
    const size_t end = bitmaps.size();
    size_t at = window.first;
    bool log_ended = false;  // the body goes on past the end of the log
    for (bool in_window = true; in_window;) {
      switch (state) {
        case walk_state::line_start: {
          const size_t left = end - at;
          if (left < kLineStartReach && !window.padded) {
            in_window = false;
            break;
          }
          const unsigned char* line = p + at;
          if (left < kPieceLength && !piece_is_whole(line, left)) {
            log_ended = true;  // the line read there meets the end of the log
            in_window = false;
            break;
          }
          if (inyou.begins(line)) {
            state = walk_state::quotation_line;
            break;
          }
          if (left < kBodyEndLength) {
            log_ended = true;
            in_window = false;
            break;
          }
          if (ends_body(line)) {
            in.advance(at - window.first);
            static_cast<void>(in.move(-kBackToLineEnd));  // past three line ends: never fails
            return body_stop::end_line;
          }
          state = walk_state::body_line;
          break;
        }
        case walk_state::quotation_line: {
          const size_t cr = bitmaps.next_line_end(at);
          if (cr == kNoLineEnd) {
            // Its CR LF lies further on; the window's last byte may be its CR.
            log_ended = window.last;
            at = std::max(at, end - 1);
            in_window = false;
            break;
          }
          at = cr + 2;
          state = walk_state::line_start;
          break;
        }
        case walk_state::body_line: {
          const line_walk w = walk(bitmaps, at);
          at = w.at;
          if (w.line_ended) {
            state = walk_state::line_start;
          } else {
            log_ended = window.last;
            in_window = false;
          }
          break;
        }
      }
    }
    if (log_ended) {
      in.advance(end - window.first);
      return body_stop::end_of_log;
    }
    in.advance(at - window.first);
  }
}

// The set bits of a word. (The library's count is a call on a machine whose baseline lacks the
// instruction.)
uint64_t bit_count(uint64_t x) {
  x -= (x >> 1) & 0x5555555555555555;
  x = (x & 0x3333333333333333) + ((x >> 2) & 0x3333333333333333);
  x = (x + (x >> 4)) & 0x0f0f0f0f0f0f0f0f;
  return (x * 0x0101010101010101) >> 56;
}

// What a measure counted in one body, for the poster and for the totals.
void add_count(run_tally& tally, uint64_t post_counts::*count, int poster, uint64_t n) {
  tally.posters[poster].*count += n;
  tally.totals.*count += n;
}

}  // namespace

body_measure_context::body_measure_context(const tally_settings& settings,
                                           const youbun_index* index)
    : rules_(settings),
      index_(index),
      bitmaps_(index != nullptr ? index->filter() : nullptr, rules_) {}

body_stop measure_youbun(run_tally& tally, input_stream& in, int poster,
                         body_measure_context& context, int head_lines) {
  const youbun_index& index = context.index();
  uint64_t found = 0;
  // A body line is walked with the plain lines after it over the positions that have a full
  // youbun window in the window; a walk that reaches none of them at a frame end stops inside a
  // line, where the next window goes on.
  auto walk = [&](window_bitmaps& bitmaps, size_t start) {
    const size_t n = bitmaps.size();
    if (n - start < kYoubunWindow) return line_walk{false, start};
    youbun_index::walk_end end = index.walk(bitmaps, start, n - kYoubunWindow + 1, found);
    if (end.line_ended) return line_walk{true, end.at + 2};
    return line_walk{false, end.at};
  };
  pass_head_lines(in, head_lines);
  body_stop stop = walk_body(in, context, walk);
  add_count(tally, &post_counts::youbun_count, poster, found);
  return stop;
}

body_stop measure_bytes(run_tally& tally, input_stream& in, int poster,
                        body_measure_context& context, int head_lines) {
  uint64_t counted = 0;
  // A body line adds the bytes before its CR LF, and so does each plain body line after it, up
  // to the first frame end: the run is counted at once, as its length less two bytes per line
  // end in it, from the bitmaps' words. A run whose frame end the window does not hold is
  // counted up to the window's last byte, which may be the CR of its line end (and, at the end
  // of the log, is the byte that no CR LF test takes).
  auto walk = [&](window_bitmaps& bitmaps, size_t start) {
    const size_t n = bitmaps.size();
    const size_t words = (n + 63) / 64;
    size_t w = start / 64;
    uint64_t from = ~uint64_t{0} << (start % 64);  // the positions of word w in the run
    uint64_t ends = 0;                             // the line ends passed since `start`
    while (w < words) {
      const window_bitmaps::run_words run = bitmaps.ends_from(w);
      const size_t count = std::min(run.count, words - w);
      for (size_t i = 0; i < count; ++i, from = ~uint64_t{0}) {
        const uint64_t frames = run.frame_ends[i] & from;
        if (frames != 0) {
          const uint64_t upto = frames ^ (frames - 1);  // the positions up to the first frame end
          ends += bit_count(run.line_ends[i] & from & upto);
          const size_t line = 64 * (w + i) + static_cast<size_t>(std::countr_zero(frames)) + 2;
          counted += (line - start) - 2 * ends;
          return line_walk{true, line};
        }
        ends += bit_count(run.line_ends[i] & from);
      }
      w += count;
    }
    const size_t last = std::max(n, start + 1) - 1;
    counted += (last - start) - 2 * ends;
    return line_walk{false, last};
  };
  pass_head_lines(in, head_lines);
  body_stop stop = walk_body(in, context, walk);
  add_count(tally, &post_counts::byte_count, poster, counted);
  return stop;
}

}  // namespace zepra
