// The message scan: finds each message header, filters the message and tallies it per poster.
#include "scan/scan_messages.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "driver/decimal.h"
#include "driver/text_format.h"
#include "driver/texts.h"
#include "scan/body_measures.h"
#include "scan/poster_index.h"
#include "scan/progress_counter.h"
#include "scan/reading_primitives.h"

namespace zepra {
namespace {

constexpr std::string_view kHeaderText = "Message  #";
constexpr std::string_view kResponseText = "Re:";

// Moves to the fields, from the start of their line or from the end of the field before.
constexpr int64_t kToDate = 6;       // yy at column 6 of the date line; mm at 9, dd at 12
constexpr int64_t kToSection = 17;   // from column 15 of the date line to column 32
constexpr int64_t kToSubject = 6;    // "Re:" at columns 6 to 8 of the subject line
constexpr uint64_t kIdColumn = 24;   // of the header line
constexpr size_t kDatePartSize = 3;  // two characters and the separator after them
constexpr size_t kSectionSize = 2;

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
  in.move(kToDate);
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
  in.move(kToSection);
  if (!read_exact(in, text, sizeof text)) return false;
  section = static_cast<int16_t>(decimal_value(std::string_view(text, sizeof text)));
  return true;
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
  in.move(kToSubject);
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
      if (next != input_stream::kEof) in.move(-1);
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

// Gives the ID the next slot and reads its handle from the header line; the caller has made
// sure a slot is free. Leaves the stream after the handle's line end.
int add_poster(tally_store& store, poster_index& index, const char* id) {
  int p = ++store.poster_count;
  std::memcpy(store.id_numbers[p], id, kIdLength);
  store.id_numbers[p][kIdLength] = '\0';
  index.add(p, id);
  read_handle(store.current_stream, store.handle_names[p]);
  return p;
}

void count_message(tally_store& store, int poster, bool response) {
  uint32_t* kind = response ? store.response_counts : store.write_counts;
  ++kind[poster];
  ++kind[0];
  ++store.sum_counts[poster];
  ++store.sum_counts[0];
}

// How the handling of one message ends.
enum class next_step {
  search,  // the header search goes on from the current position
  finish,  // the log has ended
};

class message_scan {
 public:
  message_scan(tally_store& store, output_sink& console)
      : store_(store), in_(store.current_stream), progress_(console), posters_(store) {
    if (youbun_tally(store)) youbun_.emplace(store);
  }

  void run() {
    while (find_line_prefix(store_, kHeaderText) == matched) {
      if (examine_message() == next_step::finish) break;
    }
    progress_.finish(store_.sum_counts[0]);
  }

 private:
  next_step examine_message();
  next_step skip_message();
  scan_result measure_body(int poster);

  tally_store& store_;
  input_stream& in_;
  progress_counter progress_;
  poster_index posters_;
  std::optional<youbun_index> youbun_;  // built once, for the youbun tally only
};

// The stream stands at the first byte of a header line.
next_step message_scan::examine_message() {
  const uint64_t header = in_.tell();
  skip_to_line_end(store_);
  if (!read_message_date(in_, store_.message_date)) return next_step::finish;
  if (store_.message_date > store_.end_date || store_.message_date < store_.start_date) {
    return skip_message();
  }
  int16_t section = 0;
  if (!read_section(in_, section)) return next_step::finish;
  if (section_skipped(store_, section)) return skip_message();
  skip_to_line_end(store_);
  bool response = false;
  if (!read_response_flag(in_, response)) return next_step::finish;

  in_.seek(header + kIdColumn);
  char id[kIdLength];
  if (!read_id(in_, id)) return next_step::finish;
  int poster = posters_.find(store_, id);
  // The skip test comes first, so a listed ID never takes a slot nor counts as left out.
  if (id_skipped(store_, id)) return next_step::search;
  if (poster == 0) {
    if (store_.poster_count >= kMaxPosters) {
      ++store_.overflow_messages;
      return next_step::search;
    }
    poster = add_poster(store_, posters_, id);
  }
  count_message(store_, poster, response);
  if (measure_body(poster) == end_of_file) return next_step::finish;
  progress_.show(store_.sum_counts[0]);
  return next_step::search;
}

// Passes the rest of the date line, the subject line and the line after it.
next_step message_scan::skip_message() {
  for (int i = 0; i < 3; ++i) skip_to_line_end(store_);
  return next_step::search;
}

scan_result message_scan::measure_body(int poster) {
  if (youbun_tally(store_)) return measure_youbun(store_, poster, *youbun_);
  if (bytes_tally(store_)) return measure_bytes(store_, poster);
  return matched;
}

}  // namespace

void scan_messages(tally_store& store, output_sink& console, output_sink& err) {
  message_scan(store, console).run();
  if (store.overflow_messages == 0) return;
  std::string text;
  append_text(text, texts::kPostersOverflow, {store.overflow_messages});
  err.write(text);
  err.flush();
}

}  // namespace zepra
