// The log reading primitives.
#include "scan/reading_primitives.h"

#include <cstring>

#include "driver/lower_ascii.h"

namespace zepra {
namespace {

constexpr size_t kLineBuffer = 80;  // a line read takes at most 79 bytes

// A line read as the primitives make it; true when it is end of file.
bool read_piece(input_stream& in, char (&line)[kLineBuffer], size_t& length) {
  length = in.read_line(line, kLineBuffer);
  // A piece under 79 bytes without a final LF means the log ran out, so a log ending in "abc"
  // gives end of file though three bytes were read.
  return length < kLineBuffer - 1 && (length == 0 || line[length - 1] != '\n');
}

}  // namespace

void open_current_stream(tally_store& store, std::unique_ptr<byte_source> source,
                         size_t window_size) {
  store.current_stream.open(std::move(source), window_size);
  // Starting the memo afresh keeps line ends noted for the previous stream from being applied to
  // this one.
  store.line_ends = line_end_memo{};
}

void skip_to_line_end(tally_store& store) {
  input_stream& in = store.current_stream;
  for (;;) {
    int c = in.get();
    if (c == input_stream::kEof) return;
    if (c != '\r') continue;
    c = in.get();
    if (c == input_stream::kEof || c == '\n') return;
    // The byte after a lone CR is examined again, so CR CR LF still ends the line.
    in.move(-1);
  }
}

// '?' in the pattern matches any byte; the pattern may hold at most 32 bytes.
scan_result match_pattern(tally_store& store, std::string_view pattern) {
  input_stream& in = store.current_stream;
  unsigned char bytes[32];
  size_t n = pattern.size();
  if (in.read(bytes, n) < n) return end_of_file;
  for (size_t i = 0; i < n; ++i) {
    if (pattern[i] != '?' && static_cast<unsigned char>(pattern[i]) != bytes[i]) {
      // Leaves the stream one byte past where the attempt began: after 9 bytes read it goes back
      // 8, ready for a try at the next position.
      in.move(-static_cast<int64_t>(n - 1));
      return no_match;
    }
  }
  return matched;
}

scan_result match_text_nocase(tally_store& store, std::string_view text) {
  input_stream& in = store.current_stream;
  char bytes[kLineBuffer];
  size_t n = text.size();
  if (in.read(bytes, n) < n) return end_of_file;
  // Lowering stops at a NUL, and bytes holding one never match. `text` itself must already be in
  // lower case.
  size_t lowered = strnlen(bytes, n);
  to_lower_ascii(bytes, lowered);
  if (lowered == n && std::memcmp(bytes, text.data(), n) == 0) return matched;
  in.move(-static_cast<int64_t>(n - 1));
  return no_match;
}

scan_result skip_quote_lines(tally_store& store) {
  input_stream& in = store.current_stream;
  char line[kLineBuffer];
  for (;;) {
    uint64_t start = in.tell();
    size_t length = 0;
    if (read_piece(in, line, length)) return end_of_file;
    if (length > 10) length = 10;
    bool quotation = false;
    for (int k = 0; k < store.inyou_count && !quotation; ++k) {
      size_t l = store.inyou_lengths[k];
      quotation = length >= l && std::memcmp(line, store.inyou_prefixes[k], l) == 0;
    }
    // Going back matters because the piece may end at a bare LF or after 79 bytes, while the skip
    // below runs to a CR LF.
    in.seek(start);
    if (!quotation) return no_match;
    skip_to_line_end(store);
  }
}

// Tests every piece, so a 200-byte line is also tested at its bytes 79 and 158.
scan_result find_line_prefix(tally_store& store, std::string_view text) {
  input_stream& in = store.current_stream;
  char line[kLineBuffer];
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

}  // namespace zepra
