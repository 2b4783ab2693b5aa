// The reading primitives, one step at a time.
#include "support/literal_primitives.h"

#include <cstring>
#include <string>

#include "text/lower_ascii.h"

namespace zepra::testing {
namespace {

// Finds lines, patterns and texts by plain steps on the stream, where the position left behind
// matters as much as the result. A miss in either matcher leaves the stream one byte after its
// start, so repeated calls slide along the log; a hit leaves it just after the bytes matched. The
// two functions that compare line starts read a piece of a line, then seek back to where it began.
// A matcher that cannot read its full length reports end_of_file and does not move back.
constexpr size_t kLineBuffer = 80;  // a line read takes at most 79 bytes

// A line read as the primitives make it; true when it is end of file.
bool read_piece(input_stream& in, char (&line)[kLineBuffer], size_t& length) {
  length = in.read_line(line, kLineBuffer);
  // A piece of 79 bytes without LF is a long line cut by the buffer. A shorter one means the log
  // ran out, so a last line "bye" with no line end is reported as end of file.
  return length < kLineBuffer - 1 && (length == 0 || line[length - 1] != '\n');
}

}  // namespace

void move_by(input_stream& in, int64_t offset) { static_cast<void>(in.move(offset)); }

void literal_skip_to_line_end(input_reader& reader) {
  input_stream& in = reader.stream();
  for (;;) {
    int c = in.get();
    if (c == input_stream::kEof) return;
    if (c != '\r') continue;
    c = in.get();
    if (c == input_stream::kEof || c == '\n') return;
    // The byte after a CR is put back because it may be a CR itself: in "\r\r\n" the second one
    // ends the line.
    move_by(in, -1);
  }
}

scan_result literal_match_pattern(input_reader& reader, std::string_view pattern) {
  input_stream& in = reader.stream();
  size_t n = pattern.size();
  std::string bytes(n, '\0');
  if (in.read(bytes.data(), n) < n) return end_of_file;
  for (size_t i = 0; i < n; ++i) {
    if (pattern[i] != '?' && pattern[i] != bytes[i]) {
      move_by(in, -static_cast<int64_t>(n - 1));
      return no_match;
    }
  }
  return matched;
}

scan_result literal_match_text_nocase(input_reader& reader, std::string_view text) {
  input_stream& in = reader.stream();
  size_t n = text.size();
  std::string bytes(n, '\0');
  if (in.read(bytes.data(), n) < n) return end_of_file;
  // Lowering stops at a NUL, and bytes that hold one never match. Only the bytes read are lowered,
  // so the text must be given in lower case.
  size_t lowered = strnlen(bytes.data(), n);
  to_lower_ascii(bytes.data(), lowered);
  if (lowered == n && std::memcmp(bytes.data(), text.data(), n) == 0) return matched;
  move_by(in, -static_cast<int64_t>(n - 1));
  return no_match;
}

scan_result literal_skip_inyou_lines(const test_store& store, input_reader& reader) {
  input_stream& in = reader.stream();
  char line[kLineBuffer];
  for (;;) {
    uint64_t start = in.tell();
    size_t length = 0;
    if (read_piece(in, line, length)) return end_of_file;
    // Only ten bytes are compared, so a longer prefix would never match.
    if (length > 10) length = 10;
    bool quotation = false;
    for (int k = 0; k < store.inyou_count && !quotation; ++k) {
      size_t l = store.inyou_lengths[k];
      quotation = length >= l && std::memcmp(line, store.inyou_prefixes[k], l) == 0;
    }
    in.seek(start);
    if (!quotation) return no_match;
    // The piece may have stopped at a lone LF or after 79 bytes, so the line is passed again from
    // its start up to its CR LF.
    literal_skip_to_line_end(reader);
  }
}

scan_result literal_find_line_prefix(input_reader& reader, std::string_view text) {
  input_stream& in = reader.stream();
  char line[kLineBuffer];
  // Pieces are tested, not whole lines: the text is also found after a lone LF or at byte 79 of a
  // long line.
  for (;;) {
    uint64_t start = in.tell();
    size_t length = 0;
    if (read_piece(in, line, length)) return end_of_file;
    if (length >= text.size() && std::memcmp(line, text.data(), text.size()) == 0) {
      in.seek(start);
      return matched;
    }
  }
}

}  // namespace zepra::testing
