// The message scan, one primitive call at a time.
#include "support/literal_scan.h"

#include <cstring>
#include <string>
#include <string_view>

#include "support/literal_measures.h"
#include "support/literal_primitives.h"
#include "text/decimal.h"
#include "text/text_format.h"
#include "text/texts.h"

namespace zepra::testing {
namespace {

// A fixed-length read; false when it cannot deliver every byte.
bool read_bytes(input_stream& in, char* dst, size_t size) { return in.read(dst, size) == size; }

void pass_line_ends(input_reader& reader, int count) {
  for (int i = 0; i < count; ++i) literal_skip_to_line_end(reader);
}

// One message from its header line; false when the log has ended.
bool examine(test_store& store, input_reader& reader, std::string& progress) {
  input_stream& in = reader.stream();
  // The search left the stream at the start of the header line; the ID is read from there later,
  // once the date, section and subject have been looked at.
  uint64_t header = in.tell();
  literal_skip_to_line_end(reader);
  char date[7] = {};
  char part[3];
  move_by(in, 6);
  // Each read takes two digits and the byte after them: "97/", "04/" and "05 " give "970405" and
  // leave the stream at column 15.
  for (int i = 0; i < 3; ++i) {
    if (!read_bytes(in, part, 3)) return false;
    date[2 * i] = part[0];
    date[2 * i + 1] = part[1];
  }
  uint32_t message_date = date_from_yymmdd(decimal_value(std::string_view(date, 6)));
  if (message_date > store.end_date || message_date < store.start_date) {
    // From inside the date line, three line ends pass its rest, the subject line and the fourth
    // line.
    pass_line_ends(reader, 3);
    return true;
  }
  char section_text[2];
  // From column 15 this reaches the section at column 32.
  move_by(in, 17);
  if (!read_bytes(in, section_text, 2)) return false;
  int16_t section = static_cast<int16_t>(decimal_value(std::string_view(section_text, 2)));
  for (int k = 0; k < store.skip_section_count; ++k) {
    if (section == store.skip_sections[k]) {
      pass_line_ends(reader, 3);
      return true;
    }
  }
  literal_skip_to_line_end(reader);
  char subject[3];
  move_by(in, 6);
  if (!read_bytes(in, subject, 3)) return false;
  bool response = std::memcmp(subject, "Re:", 3) == 0;

  in.seek(header + 24);
  char id[kIdLength + 1];
  // Padding with spaces lets IDs be compared over their full length: "ABC" becomes "ABC     ". A
  // longer ID is read up to its space but cut, so "MIK00712XY" is the same poster as "MIK00712".
  std::memset(id, ' ', kIdLength);
  id[kIdLength] = '\0';
  int length = 0;
  for (;;) {
    int c = in.get();
    if (c == input_stream::kEof) return false;
    if (c == ' ') break;
    if (length < kIdLength) id[length++] = static_cast<char>(c);
  }
  int poster = -1;
  for (int p = 0; p < store.poster_count && poster < 0; ++p) {
    if (std::memcmp(store.posters[p].id_number, id, kIdLength) == 0) poster = p;
  }
  // This comes before a slot is made, so a skipped ID adds no poster. The stream stays in the
  // header line, and the search goes on from there.
  for (int k = 0; k < store.skip_id_count; ++k) {
    if (std::memcmp(store.skip_ids[k], id, kIdLength) == 0) return true;
  }
  if (poster < 0) {
    // With a full table, messages of known posters still count; one from a new ID adds to
    // overflow_messages alone, not to the totals.
    if (store.poster_count >= kMaxPosters) {
      ++store.overflow_messages;
      return true;
    }
    poster = store.poster_count++;
    std::memcpy(store.posters[poster].id_number, id, kIdLength + 1);
    char* handle = store.posters[poster].handle_name;
    std::memset(handle, ' ', kHandleLength);
    handle[kHandleLength] = '\0';
    int taken = 0;
    // The handle is read to the end of the line even when it is cut, which takes the CR LF of the
    // header line. The three line ends passed by a measure then lead to the fifth line for a new
    // poster, but to the fourth for a known one, whose stream is still in the header line.
    for (;;) {
      int c = in.get();
      if (c == input_stream::kEof) break;
      if (c == '\r') {
        int next = in.get();
        if (next == '\n') break;
        if (next != input_stream::kEof) move_by(in, -1);
      }
      if (taken < kHandleLength) handle[taken++] = static_cast<char>(c);
    }
  }
  if (response) {
    ++store.posters[poster].response_count;
    ++store.totals.response_count;
  } else {
    ++store.posters[poster].write_count;
    ++store.totals.write_count;
  }
  // Counted before the body is measured, so a message whose body runs into the end of the log is
  // still in the sums.
  ++store.posters[poster].sum_count;
  ++store.totals.sum_count;
  // The tally as the rule says it, written out here rather than read from the tally table, so
  // that the table is checked too.
  scan_result r = matched;
  if (store.youbun_string_count > 0) {
    r = literal_measure_youbun(store, reader, poster);
  } else if (store.command == run_command::bytes) {
    r = literal_measure_bytes(store, reader, poster);
  }
  // Such a last message gets no progress line of its own; without a measure, r stays matched and
  // each counted message has one.
  if (r == end_of_file) return false;
  append_raw(progress, "\r%d", {store.totals.sum_count});
  return true;
}

}  // namespace

void literal_scan_messages(test_store& store, input_reader& reader, output_sink& console,
                           output_sink& err) {
  // Progress is gathered and written once after the scan. If the third and last counted message
  // meets the end of the log in its measure, the text is "\r1\r2" and then the closing "\r3\r\n".
  std::string progress;
  while (literal_find_line_prefix(reader, "Message  #") == matched) {
    if (!examine(store, reader, progress)) break;
  }
  append_raw(progress, "\r%d\r\n", {store.totals.sum_count});
  console.write(progress);
  console.flush();
  if (store.overflow_messages == 0) return;
  std::string text;
  append_text(text, texts::kPostersOverflow, {store.overflow_messages});
  err.write(text);
  err.flush();
}

}  // namespace zepra::testing
