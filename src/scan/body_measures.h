// The body measures: youbun strings or body bytes counted in one message body.
//
// Both read the log at the position of `in` where the scan calls them, pass the three line ends
// of the message's head (or the `head_lines` of them that the caller has not passed), then
// walk the body line by line: quotation lines (the rule of inyou_rule.h) are passed through
// their own CR LF, and a line that begins with an end-of-body pattern (body_end.h) ends the
// body. What they prepare once per scan and keep between messages is a
// body_measure_context: the rules of body line starts (body_line_rules.h), the youbun index, and
// the bitmaps of the stream's window (window_bitmaps.h), so that each part of the log gets its
// bitmaps made once. They add what they count to posters[poster] (0..poster_count - 1) and to
// the totals. They return where they stopped (body_stop): at a line that ends the body (the
// stream is left at the CR of the CR LF before that line) or at the end of the log (what was
// counted stays counted; the stream is at the end of the log). A line start whose line read
// meets the end of the log, or with fewer than 6 bytes left, is the end of the log.
//
// measure_bytes counts every body byte except the CR LF pairs that end lines; a lone CR or LF
// is a byte, and a last line without CR LF counts up to its last-but-one byte. measure_youbun
// counts, at each body position with a full 20-byte window left in the log, the first youbun
// string in table order that begins there, and goes on just after it (no line end is looked
// for at that position, so a string ending in CR takes the CR of a CR LF); a position with fewer
// than 20 bytes left is the end of the log. The youbun_index is built once per scan
// from the settings' youbun strings.
//
// Both scan the stream's window directly, through its bitmaps (window_bitmaps.h): the youbun walk
// passes runs of plain body lines without a stop at each line end, the bytes walk counts them at
// once, from the line end and frame end words. The last bytes of the log, where a line start's tests would read past its end, are
// walked in the same way in a zero-padded copy. Their counts and stream positions are those of
// the same walk made with one primitive test per byte.
#ifndef ZEPRA_SCAN_BODY_MEASURES_H_
#define ZEPRA_SCAN_BODY_MEASURES_H_

#include "platform/input_stream.h"
#include "scan/body_line_rules.h"
#include "scan/window_bitmaps.h"
#include "scan/youbun_index.h"
#include "store/run_tally.h"
#include "store/tally_settings.h"

namespace zepra {

enum class body_stop {
  end_line,    // a line that ends the body
  end_of_log,  // the end of the log
};

class body_measure_context {
 public:
  // Built from the settings' inyou prefixes; `index` is the scan's youbun index for the youbun
  // measure, null for the bytes measure, and must outlive the context.
  body_measure_context(const tally_settings& settings, const youbun_index* index);
  body_measure_context(const body_measure_context&) = delete;
  body_measure_context& operator=(const body_measure_context&) = delete;

  const body_line_rules& rules() const { return rules_; }
  const youbun_index& index() const { return *index_; }
  window_bitmaps& bitmaps() { return bitmaps_; }
  // Room for the log's last bytes, fewer than kLineStartReach, and the zero padding after them
  // that the tests at their line starts read.
  unsigned char* tail() { return tail_; }
  static constexpr size_t kTailSize = 2 * kLineStartReach;

 private:
  body_line_rules rules_;
  const youbun_index* index_;
  window_bitmaps bitmaps_;
  unsigned char tail_[kTailSize];
};

// The line ends a measure passes before the body. A caller that has passed some of them itself
// gives how many are left.
inline constexpr int kHeadLineEnds = 3;

body_stop measure_youbun(run_tally& tally, input_stream& in, int poster,
                         body_measure_context& context, int head_lines = kHeadLineEnds);
body_stop measure_bytes(run_tally& tally, input_stream& in, int poster,
                        body_measure_context& context, int head_lines = kHeadLineEnds);

}  // namespace zepra

#endif  // ZEPRA_SCAN_BODY_MEASURES_H_
