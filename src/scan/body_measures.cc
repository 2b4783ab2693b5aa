// The body measures: the frame that passes the head lines, inyou lines and end-of-body lines,
// and the youbun and bytes walks over the window's marks or step by step through the stream.
#include "scan/body_measures.h"

#include <bit>
#include <cstring>

#include "reader/line_end_search.h"
#include "reader/line_read.h"
#include "scan/body_end.h"
#include "scan/window_marks.h"

namespace zepra {
namespace {

constexpr size_t kYoubunWindow = 20;
// The measures ask the window for this many bytes at a time and test a line start there when
// this many bytes follow it: the line read there is then whole, and every test at the line
// start reads within it.
constexpr size_t kFastFill = 4096;
// Line starts this near the window's end are frame ends, so a youbun walk in the window never
// passes the last position with a full youbun window in it.
static_assert(kLineStartReach + 2 >= kYoubunWindow);
// A body that ends at a pattern leaves the stream this far before the line that ends it: at the
// CR of the CR LF before that line.
constexpr int64_t kBackToLineEnd = 2;

// Moves from the start of the line that ends the body to where the measure leaves the stream.
// That line follows the three head line ends, so it lies at least 6 bytes into the log and
// the move back never fails.
void back_to_line_end(input_stream& in) { static_cast<void>(in.move(-kBackToLineEnd)); }

// Passes the quotation lines at the position, each line (or piece) tested as a line read takes
// it and passed through its own CR LF.
scan_result pass_inyou_lines(input_stream& in, const inyou_rule& inyou) {
  for (;;) {
    size_t n = in.fill(kPieceLength);
    if (n == 0) return end_of_file;
    const unsigned char* p = in.data();
    if (!piece_is_whole(p, n)) {  // the line read meets the end of the log
      in.advance(n);
      return end_of_file;
    }
    if (!inyou.begins_cut(p, inyou_head_length(p, n))) return no_match;
    if (!pass_line_end(in).ended) return end_of_file;
  }
}

// The end-of-body test at a line start that the window path left to the stream.
scan_result test_body_end(input_stream& in) {
  size_t n = in.fill(kBodyEndLength);
  if (n < kBodyEndLength) {
    in.advance(n);
    return end_of_file;
  }
  unsigned char line[kBodyEndReach] = {};
  std::memcpy(line, in.data(), kBodyEndLength);
  if (!ends_body(line)) return no_match;
  back_to_line_end(in);
  return matched;
}

// A line start that the window path left to the stream: quotation lines are passed, then the
// end-of-body test is made. no_match: a body line begins here; matched or end_of_file end the
// measure.
scan_result begin_body_line(input_stream& in, const inyou_rule& inyou) {
  if (pass_inyou_lines(in, inyou) == end_of_file) return end_of_file;
  return test_body_end(in);
}

void pass_head_lines(input_stream& in, int count) {
  for (int i = 0; i < count; ++i) pass_line_end(in);
}

// How the walk of one body line in the window ended.
struct line_walk {
  enum class end {
    next_line,      // at the next line start, `at`
    beyond_window,  // at the start of a line, `at`, whose line end the window does not hold
    mid_line,       // inside the line, at `at`, where the stream's walk goes on
  };
  end how;
  size_t at;
};

// Where a measure's pass through the lines in the window stopped.
enum class window_stop {
  line_start,  // at a line start that the stepwise frame takes on
  mid_line,    // inside a body line whose walk goes on (youbun walk only)
  body_end,    // the body has ended: the stream stands at the CR before the line that ends it
};

// Takes the body's lines from the position while each lies in the window with the bytes its
// tests read: a quotation line is passed through its CR LF, a line that begins with an
// end-of-body pattern ends the body, and a body line is handed to walk(marks, start), which goes
// on through the plain body lines after it. The marks are the context's, attached to the
// stream's window; positions are theirs. Leaves the stream at the stop.
template <typename line_walker>
window_stop pass_lines_in_window(input_stream& in, body_measure_context& context,
                                 line_walker walk) {
  size_t n = in.fill(kFastFill);
  if (n == 0) return window_stop::line_start;
  window_marks& marks = context.marks();
  const size_t first = marks.attach(in.tell(), in.data(), n);
  const unsigned char* p = marks.bytes();
  const size_t end = marks.size();
  const inyou_rule& inyou = context.rules().inyou();
  size_t at = first;
  window_stop stop = window_stop::line_start;
  while (end - at >= kLineStartReach) {
    const unsigned char* line = p + at;
    if (inyou.begins(line)) {
      size_t cr = marks.next_line_end(at);
      if (cr == kNoLineEnd) break;
      at = cr + 2;
      continue;
    }
    if (ends_body(line)) {
      in.advance(at - first);
      back_to_line_end(in);
      return window_stop::body_end;
    }
    line_walk w = walk(marks, at);
    at = w.at;
    if (w.how == line_walk::end::beyond_window) break;
    if (w.how == line_walk::end::mid_line) {
      stop = window_stop::mid_line;
      break;
    }
  }
  in.advance(at - first);
  return stop;
}

// What a measure counted in one body, for the poster and for the totals.
void add_count(tally_store& store, uint64_t post_counts::*count, int poster, uint64_t n) {
  store.posters[poster].*count += n;
  store.totals.*count += n;
}

// The youbun walk of one line, on the stream, through as many windows as the line takes. Only
// positions with a full 20-byte window left in the log are walked; the first position without
// one is the end of the log.
bool walk_youbun_line(input_stream& in, const youbun_index& index, uint64_t& found) {
  for (;;) {
    size_t n = in.fill(kYoubunWindow);
    if (n < kYoubunWindow) {
      in.advance(n);
      return false;
    }
    window_marks marks(index.filter(), nullptr);
    marks.attach(in.tell(), in.data(), n);
    youbun_index::walk_end end = index.walk(marks, 0, n - kYoubunWindow + 1, found);
    if (end.line_ended) {
      in.advance(end.at + 2);
      return true;
    }
    in.advance(end.at);
  }
}

}  // namespace

// The youbun walk stops at frame ends only; the bytes walk tests each line start itself and
// needs the line ends alone.
body_measure_context::body_measure_context(const tally_store& store, const youbun_index* index)
    : rules_(store),
      index_(index),
      marks_(index != nullptr ? index->filter() : nullptr, index != nullptr ? &rules_ : nullptr) {}

scan_result measure_youbun(tally_store& store, input_stream& in, int poster,
                           body_measure_context& context, int head_lines) {
  const youbun_index& index = context.index();
  const inyou_rule& inyou = context.rules().inyou();
  uint64_t found = 0;
  // A body line in the window is walked there, with the plain lines after it, over the
  // positions that have a full youbun window in it; a walk that reaches none of them at a frame
  // end stops inside a line.
  auto walk = [&](window_marks& marks, size_t start) {
    youbun_index::walk_end end = index.walk(marks, start, marks.size() - kYoubunWindow + 1, found);
    if (end.line_ended) return line_walk{line_walk::end::next_line, end.at + 2};
    return line_walk{line_walk::end::mid_line, end.at};
  };
  pass_head_lines(in, head_lines);
  scan_result result = end_of_file;
  for (;;) {
    window_stop stop = pass_lines_in_window(in, context, walk);
    if (stop == window_stop::body_end) {
      result = matched;
      break;
    }
    if (stop == window_stop::line_start) {
      scan_result r = begin_body_line(in, inyou);
      if (r != no_match) {
        result = r;
        break;
      }
    }
    if (!walk_youbun_line(in, index, found)) break;
  }
  add_count(store, &post_counts::youbun_count, poster, found);
  return result;
}

scan_result measure_bytes(tally_store& store, input_stream& in, int poster,
                          body_measure_context& context, int head_lines) {
  const inyou_rule& inyou = context.rules().inyou();
  uint64_t counted = 0;
  // A body line in the window adds the bytes before its CR LF. The line starts after it are
  // tested as the line ends come, by the rules' pre-test: one that needs no test begins a body
  // line too, so a run of such lines is counted at once, as its length less two bytes per line
  // end; the walk stops at the first other line start. (The line ends come from the bitmaps;
  // testing each start as it comes costs less than sorting them into frame ends beforehand.)
  const body_line_rules& rules = context.rules();
  auto walk = [&](window_marks& marks, size_t start) {
    const size_t n = marks.size();
    const unsigned char* p = marks.bytes();
    auto plain = [&](size_t line) {
      return n - line >= kLineStartReach && !rules.needs_tests(p + line);
    };
    size_t line = start;  // the start of the line being walked
    uint64_t ends = 0;    // the line ends passed since `start`
    size_t w = line / 64;
    uint64_t bits = marks.line_end_word(w) & (~uint64_t{0} << (line % 64));
    line_walk::end how = line_walk::end::next_line;
    for (;;) {
      if (bits == 0) {
        if (64 * ++w >= n) {
          how = line_walk::end::beyond_window;
          break;
        }
        bits = marks.line_end_word(w);
        continue;
      }
      size_t cr = 64 * w + static_cast<size_t>(std::countr_zero(bits));
      bits &= bits - 1;
      ++ends;
      line = cr + 2;
      if (!plain(line)) break;
    }
    counted += (line - start) - 2 * ends;
    return line_walk{how, line};
  };
  pass_head_lines(in, head_lines);
  scan_result result = end_of_file;
  for (;;) {
    if (pass_lines_in_window(in, context, walk) == window_stop::body_end) {
      result = matched;
      break;
    }
    scan_result r = begin_body_line(in, inyou);
    if (r != no_match) {
      result = r;
      break;
    }
    passed_line line = pass_line_end(in);
    // Without a CR LF the walk stops where one byte is left: a CR LF test needs two.
    counted += line.ended || line.passed == 0 ? line.passed : line.passed - 1;
    if (!line.ended) break;
  }
  add_count(store, &post_counts::byte_count, poster, counted);
  return result;
}

}  // namespace zepra
