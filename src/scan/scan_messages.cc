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
#include "scan/poster_index.h"
#include "scan/progress_counter.h"
#include "store/tally_mode.h"
#include "text/decimal.h"
#include "text/text_format.h"
#include "text/texts.h"

namespace zepra {
namespace {

constexpr std::string_view kResponseText = "Re:";

// Moves to the fields, from the start of their line or from the end of the field before.
constexpr uint64_t kToDate = 6;      // yy at column 6 of the date line; mm at 9, dd at 12
constexpr uint64_t kToSection = 17;  // from column 15 of the date line to column 32
constexpr uint64_t kToSubject = 6;   // "Re:" at columns 6 to 8 of the subject line
constexpr uint64_t kIdColumn = 24;   // of the header line
constexpr size_t kDatePartSize = 3;  // two characters and the separator after them
constexpr size_t kSectionSize = 2;
constexpr size_t kDateFieldsEnd = 15;  // the column after dd and its separator
constexpr size_t kSectionColumn = 32;
constexpr size_t kDateLineReach = kSectionColumn + kSectionSize;  // the date line's bytes read
// A head read from the window asks for this many bytes and looks for each of its line ends
// within this many bytes of the line's start.
constexpr size_t kHeadWindow = 512;
constexpr size_t kHeadLineLimit = 512;

// Reads exactly `size` bytes; a short read is the end of the log. The fields are a few bytes
// long, so they are nearly always in the window already.
bool read_exact(input_stream& in, char* dst, size_t size) {
  if (in.fill(size) < size) return false;  // fill delivers fewer only at the end of the file
  std::memcpy(dst, in.data(), size);
  in.advance(size);
  return true;
}

// From the first byte of the date line: yy, mm and dd joined by position into one text and
// read by the yymmdd rule. Leaves the stream at column 15.
bool read_message_date(input_stream& in, uint32_t& date) {
  char text[6];
  char part[kDatePartSize];
  in.skip(kToDate);
  for (int i = 0; i < 3; ++i) {
    if (!read_exact(in, part, sizeof part)) return false;
    text[2 * i] = part[0];
    text[2 * i + 1] = part[1];
  }
  date = date_from_yymmdd(decimal_value(std::string_view(text, sizeof text)));
  return true;
}

// From column 15 of the date line: the section number at columns 32 and 33, as a signed
// 16-bit number. Leaves the stream at column 34.
bool read_section(input_stream& in, int16_t& section) {
  char text[kSectionSize];
  in.skip(kToSection);
  if (!read_exact(in, text, sizeof text)) return false;
  section = static_cast<int16_t>(decimal_value(std::string_view(text, sizeof text)));
  return true;
}

bool outside_period(const tally_store& store, uint32_t date) {
  return date > store.end_date || date < store.start_date;
}

// The message date from the date line at `line`, as read_message_date reads it.
uint32_t date_in_window(const unsigned char* line) {
  const unsigned char text[6] = {line[6], line[7], line[9], line[10], line[12], line[13]};
  return date_from_yymmdd(decimal_value(std::string_view(reinterpret_cast<const char*>(text), 6)));
}

// The section number from its two bytes, as read_section reads it.
int16_t section_in_window(const unsigned char* field) {
  return static_cast<int16_t>(
      decimal_value(std::string_view(reinterpret_cast<const char*>(field), kSectionSize)));
}

// Each skip entry is an unsigned byte, so only sections 0 to 255 can be skipped.
bool section_skipped(const tally_store& store, int16_t section) {
  for (int k = 0; k < store.skip_section_count; ++k) {
    if (section == store.skip_sections[k]) return true;
  }
  return false;
}

// From the first byte of the subject line: a response when "Re:" stands at column 6.
bool read_response_flag(input_stream& in, bool& response) {
  char text[kResponseText.size()];
  in.skip(kToSubject);
  if (!read_exact(in, text, sizeof text)) return false;
  response = std::string_view(text, sizeof text) == kResponseText;
  return true;
}

// The bytes up to the next space, CR and LF included, kept to 8 and padded with spaces. Leaves
// the stream just after the space; false when the log ends before it.
bool read_id(input_stream& in, char (&id)[kIdLength]) {
  int length = 0;
  for (;;) {
    int c = in.get();
    if (c == input_stream::kEof) return false;
    if (c == ' ') break;
    if (length < kIdLength) id[length++] = static_cast<char>(c);
  }
  std::fill(id + length, id + kIdLength, ' ');
  return true;
}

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

bool id_skipped(const tally_store& store, const char* id) {
  for (int k = 0; k < store.skip_id_count; ++k) {
    if (std::memcmp(store.skip_ids[k], id, kIdLength) == 0) return true;
  }
  return false;
}

// Gives the ID the next poster record and reads its handle from the header line; the caller
// has made sure a record is free. Leaves the stream after the handle's line end.
int add_poster(tally_store& store, input_stream& in, poster_index& index, const char* id) {
  int p = store.poster_count++;
  poster_record& record = store.posters[p];
  std::memcpy(record.id_number, id, kIdLength);
  record.id_number[kIdLength] = '\0';
  index.add(p, id);
  read_handle(in, record.handle_name);
  return p;
}

// One message more for the poster and for the totals.
void count_message(tally_store& store, int poster, bool response) {
  uint64_t post_counts::*kind = response ? &post_counts::response_count : &post_counts::write_count;
  for (post_counts* counts : {static_cast<post_counts*>(&store.posters[poster]), &store.totals}) {
    ++(counts->*kind);
    ++counts->sum_count;
  }
}

// What reading a message's head (its date, section and subject fields and its ID) found.
enum class head_result {
  end_of_log,       // a fixed-length read met the end of the log
  outside_period,   // the stream stands at column 15 of the date line
  section_skipped,  // the stream stands at column 34 of the date line
  read,             // the stream stands just after the space that ends the ID
};

struct message_head {
  bool response = false;
  char id[kIdLength];
};

// Reads the head of the message whose header line begins at the position, one field read at a
// time through the stream.
head_result read_head_stepwise(const tally_store& store, input_reader& reader, message_head& head) {
  input_stream& in = reader.stream();
  const uint64_t header = in.tell();
  reader.skip_to_line_end();
  uint32_t date = 0;
  if (!read_message_date(in, date)) return head_result::end_of_log;
  if (outside_period(store, date)) return head_result::outside_period;
  int16_t section = 0;
  if (!read_section(in, section)) return head_result::end_of_log;
  if (section_skipped(store, section)) return head_result::section_skipped;
  reader.skip_to_line_end();
  if (!read_response_flag(in, head.response)) return head_result::end_of_log;
  in.seek(header + kIdColumn);
  if (!read_id(in, head.id)) return head_result::end_of_log;
  return head_result::read;
}

// Reads the same head from the stream's window when every byte it needs lies there, within
// kHeadLineLimit bytes of each line's start; returns false otherwise, leaving the stream where
// it was. Line ends are
// found within those bounds only, so a long line costs this no more than kHeadLineLimit bytes
// and is left to the stepwise read and its line-end memo.
bool read_head_in_window(const tally_store& store, input_stream& in, message_head& head,
                         head_result& result) {
  size_t n = in.fill(kHeadWindow);
  if (n == 0) return false;
  const unsigned char* p = in.data();
  size_t date = find_line_end(p, 0, std::min(n, kHeadLineLimit));
  if (date == kNoLineEnd) return false;
  date += 2;
  if (date + kDateLineReach > n) return false;
  if (outside_period(store, date_in_window(p + date))) {
    in.advance(date + kDateFieldsEnd);
    result = head_result::outside_period;
    return true;
  }
  if (section_skipped(store, section_in_window(p + date + kSectionColumn))) {
    in.advance(date + kDateLineReach);
    result = head_result::section_skipped;
    return true;
  }
  size_t from = date + kDateLineReach;
  size_t subject = find_line_end(p, from, std::min(n, from + kHeadLineLimit));
  if (subject == kNoLineEnd) return false;
  subject += 2;
  if (subject + kToSubject + kResponseText.size() > n) return false;
  const void* space = std::memchr(p + kIdColumn, ' ', n - kIdColumn);
  if (space == nullptr) return false;
  head.response =
      std::memcmp(p + subject + kToSubject, kResponseText.data(), kResponseText.size()) == 0;
  size_t id_end = static_cast<size_t>(static_cast<const unsigned char*>(space) - p);
  size_t length = std::min<size_t>(id_end - kIdColumn, kIdLength);
  std::memcpy(head.id, p + kIdColumn, length);
  std::fill(head.id + length, head.id + kIdLength, ' ');
  in.advance(id_end + 1);
  result = head_result::read;
  return true;
}

// How the handling of one message ends.
enum class next_step {
  search,  // the header search goes on from the current position
  finish,  // the log has ended
};

class message_scan {
 public:
  message_scan(tally_store& store, input_reader& reader, output_sink& console)
      : store_(store), reader_(reader), progress_(console), posters_(store) {
    const tally_measure* measure = tallied_mode(mode_of(store.command), store).measure;
    if (measure == nullptr) return;  // posts alone
    switch (measure->body) {
      case body_measure::youbun_strings:
        youbun_ = std::make_unique<youbun_index>(store);
        walk_body_ = measure_youbun;
        break;
      case body_measure::body_bytes:
        walk_body_ = measure_bytes;
        break;
    }
    measures_ = std::make_unique<body_measure_context>(store, youbun_.get());
  }

  void run() {
    while (reader_.find_line_prefix(kHeaderText) == matched) {
      if (examine_message() == next_step::finish) break;
    }
    progress_.finish(store_.totals.sum_count);
  }

 private:
  next_step examine_message();
  next_step skip_message();
  bool log_ends_in_body(int poster);

  tally_store& store_;
  input_reader& reader_;
  // The body measure of the tallied mode, chosen once for the scan; null for posts alone.
  body_stop (*walk_body_)(tally_store&, input_stream&, int, body_measure_context&) = nullptr;
  progress_counter progress_;
  poster_index posters_;
  std::unique_ptr<youbun_index> youbun_;            // built once, for the youbun tally only
  std::unique_ptr<body_measure_context> measures_;  // for a tally with a body measure
};

// The stream stands at the first byte of a header line.
next_step message_scan::examine_message() {
  message_head head;
  head_result result;
  if (!read_head_in_window(store_, reader_.stream(), head, result)) {
    result = read_head_stepwise(store_, reader_, head);
  }
  switch (result) {
    case head_result::end_of_log:
      return next_step::finish;
    case head_result::outside_period:
    case head_result::section_skipped:
      return skip_message();
    case head_result::read:
      break;
  }
  int poster = posters_.find(store_, head.id);
  // The skip test comes first, so a listed ID never takes a record nor counts as left out.
  if (id_skipped(store_, head.id)) return next_step::search;
  if (poster == kNoPoster) {
    if (store_.poster_count >= kMaxPosters) {
      ++store_.overflow_messages;
      return next_step::search;
    }
    poster = add_poster(store_, reader_.stream(), posters_, head.id);
  }
  count_message(store_, poster, head.response);
  if (log_ends_in_body(poster)) return next_step::finish;
  progress_.show(store_.totals.sum_count);
  return next_step::search;
}

// Passes the rest of the date line, the subject line and the line after it.
next_step message_scan::skip_message() {
  for (int i = 0; i < 3; ++i) reader_.skip_to_line_end();
  return next_step::search;
}

// Measures the body when the tally has a body measure; true when the log ended in it.
bool message_scan::log_ends_in_body(int poster) {
  if (walk_body_ == nullptr) return false;  // posts alone: no body is walked
  return walk_body_(store_, reader_.stream(), poster, *measures_) == body_stop::end_of_log;
}

}  // namespace

read_outcome scan_messages(tally_store& store, input_reader& reader, output_sink& console,
                           output_sink& err) {
  message_scan(store, reader, console).run();
  if (reader.failed()) return read_outcome::read_error;
  if (store.overflow_messages == 0) return read_outcome::complete;
  std::string text;
  append_text(text, texts::kPostersOverflow, {store.overflow_messages});
  err.write(text);
  err.flush();
  return read_outcome::complete;
}

}  // namespace zepra
