// input_reader: the byte stream a stage reads (the log, the settings file or a rank file), with
// the reading primitives that move through it.
//
// An input_reader owns one input_stream and what the primitives remember of it; open() starts a
// new file and forgets the old one. The primitives leave the stream at a defined position for
// each outcome (P = position at the call):
//   skip_to_line_end    just after the LF of the first CR LF at or after P, or at the end of
//                       the file.
//   match_text_nocase   matched: P + length; no_match: P + 1; end_of_file (fewer bytes left
//                       than the length): at the end of the file. The test lowers A-Z of the
//                       bytes read (up to a NUL among them) and compares with the lower-case
//                       text.
//   find_line_prefix    matched: at the first byte of the first line (or piece) at or after P
//                       that begins with the text; end_of_file: at the end.
// Lines are read as line_read.h describes: pieces of at most 79 bytes, ending after a LF; a
// line read that stops at the end of the file before a LF or 79 bytes is end of file.
//
// The primitives test the bytes in the stream's window, without a call per byte, and take time
// linear in the bytes they pass. skip_to_line_end remembers its longer searches, so that
// searches repeated from inside one long line jump to its end; the memo only ever gives the
// answer a fresh search would give. Texts of any length are accepted and give what the rules
// above give (a text longer than 79 bytes begins no piece).
#ifndef ZEPRA_READER_INPUT_READER_H_
#define ZEPRA_READER_INPUT_READER_H_

#include <memory>
#include <string_view>

#include "platform/input_stream.h"
#include "reader/line_end_memo.h"

namespace zepra {

// Results of the reading primitives, the body measures and the settings reader.
enum scan_result : int { no_match = 0, matched = 1, end_of_file = 2 };

// A text that find_line_prefix looks for, with what its search needs to know of it worked out
// once, for a scan that looks for the same text again and again. The text's bytes must outlive
// it.
class line_prefix {
 public:
  explicit line_prefix(std::string_view text);
  std::string_view text() const { return text_; }
  // False for a text longer than a piece or with a LF before its last byte: it begins no piece.
  bool can_begin_piece() const { return can_begin_piece_; }

 private:
  std::string_view text_;
  bool can_begin_piece_;
};

class input_reader {
 public:
  input_reader() = default;
  input_reader(const input_reader&) = delete;
  input_reader& operator=(const input_reader&) = delete;

  // Starts reading `source` at byte 0, through windows of `window_size` bytes.
  void open(std::unique_ptr<byte_source> source,
            size_t window_size = input_stream::kDefaultWindowSize);
  void close() { stream_.close(); }
  bool is_open() const { return stream_.is_open(); }
  // True once the source reported a read error: what the primitives met as the end of the file
  // was not the end (see input_stream::failed).
  bool failed() const { return stream_.failed(); }

  // The stream itself, for the stages that read fields and lines at the position.
  input_stream& stream() { return stream_; }
  const input_stream& stream() const { return stream_; }

  void skip_to_line_end();
  scan_result match_text_nocase(std::string_view text);
  scan_result find_line_prefix(const line_prefix& prefix);
  scan_result find_line_prefix(std::string_view text) {
    return find_line_prefix(line_prefix(text));
  }

 private:
  input_stream stream_;
  line_end_memo line_ends_;
};

}  // namespace zepra

#endif  // ZEPRA_READER_INPUT_READER_H_
