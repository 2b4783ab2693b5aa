// The message scan: finds each message header, filters the message and tallies it per poster.
#include "scan/scan_messages.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "reader/input_reader.h"
#include "reader/line_end_search.h"
#include "scan/body_measures.h"
#include "scan/head_fields.h"
#include "scan/long_head.h"
#include "scan/poster_index.h"
#include "scan/progress_counter.h"
#include "store/tally_mode.h"
#include "text/text_format.h"
#include "text/texts.h"

namespace zepra {
namespace {

// A head read from the window asks for this many bytes and looks for each of its line ends
// within this many bytes of the line's start.
constexpr size_t kHeadWindow = 512;
constexpr size_t kHeadLineLimit = 512;

// The bytes up to the next CR LF or the end of the log, kept to 14 and padded with spaces. A CR
// not followed by LF belongs to the handle and the byte after it is examined again, so CR CR LF
// leaves one CR in the handle; a CR that the end of the log cuts off stays in it as well.
void read_handle(input_stream& in, char (&handle)[kHandleLength + 1]) {
  int length = 0;
  for (;;) {
    int c = in.get();
    if (c == input_stream::kEof) break;
    if (c == '\r') {
      int next = in.get();
      if (next == '\n') break;
      if (next != input_stream::kEof) in.seek(in.tell() - 1);  // examined again
    }
    if (length < kHandleLength) handle[length++] = static_cast<char>(c);
  }
  std::fill(handle + length, handle + kHandleLength, ' ');
  handle[kHandleLength] = '\0';
}

// Gives the ID the next poster record with its handle; the caller has made sure a record is
// free.
int add_poster(run_tally& tally, poster_index& index, const char* id, const char* handle) {
  int p = tally.poster_count++;
  poster_record& record = tally.posters[p];
  std::memcpy(record.id_number, id, kIdLength);
  record.id_number[kIdLength] = '\0';
  std::memcpy(record.handle_name, handle, kHandleLength);
  record.handle_name[kHandleLength] = '\0';
  index.add(p, id);
  return p;
}

// One message more for the poster and for the totals.
void count_message(run_tally& tally, int poster, bool response) {
  uint64_t post_counts::*kind = response ? &post_counts::response_count : &post_counts::write_count;
  for (post_counts* counts : {static_cast<post_counts*>(&tally.posters[poster]), &tally.totals}) {
    ++(counts->*kind);
    ++counts->sum_count;
  }
}

// What reading a message's head (its date, section and subject fields and its ID) found.
enum class head_result {
  outside_period,   // the stream stands at column 15 of the date line
  section_skipped,  // the stream stands at column 34 of the date line
  read,             // the stream stands just after the space that ends the ID
};

struct message_head {
  bool response = false;
  char id[kIdLength];
};

constexpr size_t kNoSpace = SIZE_MAX;

// The offset of the first space at or after kIdColumn in bytes[0, n) (n > kIdColumn), or
// kNoSpace. An ID is short, so the first bytes are looked at one by one before a search.
size_t id_space(const unsigned char* bytes, size_t n) {
  constexpr size_t kLookedAt = kIdColumn + kIdLength + 1;
  size_t i = kIdColumn;
  for (size_t end = std::min(n, kLookedAt); i < end; ++i) {
    if (bytes[i] == ' ') return i;
  }
  const void* space = i < n ? std::memchr(bytes + i, ' ', n - i) : nullptr;
  if (space == nullptr) return kNoSpace;
  return static_cast<size_t>(static_cast<const unsigned char*>(space) - bytes);
}

// Reads the head from the stream's window when every byte it needs lies there, within
// kHeadLineLimit bytes of each line's start; returns false otherwise, leaving the stream where
// it was. Line ends are found within those bounds only, so a long line costs this no more than
// kHeadLineLimit bytes and is left to the forward pass of long_head.h.
bool read_head_in_window(const tally_settings& settings, const run_period& period, input_stream& in,
                         message_head& head, head_result& result) {
  size_t n = in.fill(kHeadWindow);
  if (n == 0) return false;
  const unsigned char* p = in.data();
  size_t date = find_line_end(p, 0, std::min(n, kHeadLineLimit));
  if (date == kNoLineEnd) return false;
  date += 2;
  if (date + kDateLineReach > n) return false;
  if (outside_period(period, message_date(p + date))) {
    in.advance(date + kDateFieldsEnd);
    result = head_result::outside_period;
    return true;
  }
  if (section_skipped(settings, message_section(p + date + kSectionColumn))) {
    in.advance(date + kDateLineReach);
    result = head_result::section_skipped;
    return true;
  }
  size_t from = date + kDateLineReach;
  size_t subject = find_line_end(p, from, std::min(n, from + kHeadLineLimit));
  if (subject == kNoLineEnd) return false;
  subject += 2;
  if (subject + kResponseColumn + kResponseText.size() > n) return false;
  size_t id_end = id_space(p, n);
  if (id_end == kNoSpace) return false;
  head.response = is_response(p + subject + kResponseColumn);
  if (id_end - kIdColumn >= kIdLength) {
    std::memcpy(head.id, p + kIdColumn, kIdLength);
  } else {
    size_t length = id_end - kIdColumn;
    std::memcpy(head.id, p + kIdColumn, length);
    std::fill(head.id + length, head.id + kIdLength, ' ');
  }
  in.advance(id_end + 1);
  result = head_result::read;
  return true;
}

// How the handling of one message ends.
enum class next_step {
  search,  // the header search goes on from the current position
  header,  // the stream stands at the first byte of a header line, which the search would find
  finish,  // the log has ended
};

// Whether the line that ended a body begins with the header text, the stream standing at the CR
// LF before that line, as the measure left it. The header search from there would find that line:
// the CR and LF begin with no text, and the measure has found the line's read whole. Moves the
// stream to the line when it begins with the text.
bool header_follows(input_stream& in) {
  const size_t n = in.fill(2 + kHeaderText.size());
  if (n < 2 + kHeaderText.size()) return false;
  if (std::memcmp(in.data() + 2, kHeaderText.data(), kHeaderText.size()) != 0) return false;
  in.advance(2);
  return true;
}

class message_scan {
 public:
  message_scan(const tally_settings& settings, const run_period& period, const tally_mode& tallied,
               run_tally& tally, input_reader& reader, output_sink& console)
      : settings_(settings),
        period_(period),
        tally_(tally),
        reader_(reader),
        progress_(console),
        posters_(tally),
        heads_(settings, period, tally, posters_, tallied.measure != nullptr) {
    const tally_measure* measure = tallied.measure;
    if (measure == nullptr) return;  // posts alone
    switch (measure->body) {
      case body_measure::youbun_strings:
        youbun_ = std::make_unique<youbun_index>(settings);
        walk_body_ = measure_youbun;
        break;
      case body_measure::body_bytes:
        walk_body_ = measure_bytes;
        break;
    }
    measures_ = std::make_unique<body_measure_context>(settings, youbun_.get());
  }

  void run() {
    const line_prefix header(kHeaderText);
    for (next_step step = next_step::search; step != next_step::finish;) {
      if (step == next_step::search && reader_.find_line_prefix(header) != matched) break;
      step = examine_message();
    }
    progress_.finish(tally_.totals.sum_count);
  }

 private:
  next_step examine_message();
  next_step examine_long_head();
  void count_messages(const long_head& head);
  next_step go_on(const long_head& head);
  next_step count_and_measure(int poster, bool response, int head_lines);
  next_step skip_message();

  const tally_settings& settings_;
  const run_period& period_;
  run_tally& tally_;
  input_reader& reader_;
  // The body measure of the tallied row, chosen once for the scan; null for posts alone.
  body_stop (*walk_body_)(run_tally&, input_stream&, int, body_measure_context&, int) = nullptr;
  progress_counter progress_;
  poster_index posters_;
  std::unique_ptr<youbun_index> youbun_;            // built once, for the youbun tally only
  std::unique_ptr<body_measure_context> measures_;  // for a tally with a body measure
  head_reader heads_;
};

// The stream stands at the first byte of a header line.
next_step message_scan::examine_message() {
  message_head head;
  head_result result;
  input_stream& in = reader_.stream();
  if (!read_head_in_window(settings_, period_, in, head, result)) return examine_long_head();
  switch (result) {
    case head_result::outside_period:
    case head_result::section_skipped:
      return skip_message();
    case head_result::read:
      break;
  }
  id_fate fate = fate_of(settings_, tally_, posters_, head.id);
  switch (fate.kind) {
    case id_fate::skipped:
      return next_step::search;
    case id_fate::left_out:
      ++tally_.overflow_messages;
      return next_step::search;
    case id_fate::known:
      break;
    case id_fate::new_poster: {
      char handle[kHandleLength + 1];
      read_handle(in, handle);
      fate.poster = add_poster(tally_, posters_, head.id, handle);
      break;
    }
  }
  return count_and_measure(fate.poster, head.response, kHeadLineEnds);
}

// A head the window does not hold, with the messages that follow it in its header line and
// the heads read with it.
next_step message_scan::examine_long_head() {
  input_stream& in = reader_.stream();
  heads_.start(in);
  for (;;) {
    const long_head& head = heads_.next(in);
    const bool more = heads_.more();
    switch (head.result) {
      case long_head::outcome::end_of_log:
        return next_step::finish;
      case long_head::outcome::outside_period:
      case long_head::outcome::section_skipped:
        if (more) continue;
        return go_on(head);
      case long_head::outcome::read:
        break;
    }
    count_messages(head);
    int poster = head.poster;
    switch (head.last) {
      case long_head::last_kind::id_cut:
        return next_step::finish;
      case long_head::last_kind::searched:
        if (more) continue;
        return go_on(head);
      case long_head::last_kind::measured:
        break;
      case long_head::last_kind::added:
        poster = add_poster(tally_, posters_, head.id, head.handle);
        if (head.measure) break;
        count_message(tally_, poster, head.response);
        progress_.show(tally_.totals.sum_count);
        if (more) continue;
        return go_on(head);
    }
    in.seek(head.resume);
    return count_and_measure(poster, head.response, head.lines_left);
  }
}

// The messages of a long head counted before its last one.
void message_scan::count_messages(const long_head& head) {
  uint64_t post_counts::*kind =
      head.response ? &post_counts::response_count : &post_counts::write_count;
  for (int p = 0; p < tally_.poster_count; ++p) {
    tally_.posters[p].*kind += head.counted[p];
    tally_.posters[p].sum_count += head.counted[p];
  }
  for (uint64_t k = 0; k < head.counted_total; ++k) {
    ++(tally_.totals.*kind);
    progress_.show(++tally_.totals.sum_count);
  }
  tally_.overflow_messages += head.left_out;
}

// The header search goes on where the last long head says, after the line ends it leaves.
next_step message_scan::go_on(const long_head& head) {
  reader_.stream().seek(head.resume);
  for (int i = 0; i < head.lines_left; ++i) reader_.skip_to_line_end();
  return next_step::search;
}

// Counts the message, then measures its body from the position, `head_lines` line ends on. A
// body ended by the next header line hands that line on without a search.
next_step message_scan::count_and_measure(int poster, bool response, int head_lines) {
  count_message(tally_, poster, response);
  if (walk_body_ == nullptr) {  // posts alone: no body is walked
    progress_.show(tally_.totals.sum_count);
    return next_step::search;
  }
  input_stream& in = reader_.stream();
  if (walk_body_(tally_, in, poster, *measures_, head_lines) == body_stop::end_of_log) {
    return next_step::finish;
  }
  progress_.show(tally_.totals.sum_count);
  return header_follows(in) ? next_step::header : next_step::search;
}

// Passes the rest of the date line, the subject line and the line after it.
next_step message_scan::skip_message() {
  for (int i = 0; i < 3; ++i) reader_.skip_to_line_end();
  return next_step::search;
}

}  // namespace

read_outcome scan_messages(const tally_settings& settings, const run_period& period,
                           const tally_mode& tallied, run_tally& tally, input_reader& reader,
                           output_sink& console, output_sink& err) {
  message_scan(settings, period, tallied, tally, reader, console).run();
  if (reader.failed()) return read_outcome::read_error;
  if (tally.overflow_messages == 0) return read_outcome::complete;
  std::string text;
  append_text(text, texts::kPostersOverflow, {tally.overflow_messages});
  err.write(text);
  err.flush();
  return read_outcome::complete;
}

}  // namespace zepra
