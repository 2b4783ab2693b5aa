// The log reading primitives: small tests of what comes next on store.current_stream.
//
// Each leaves the stream at a defined position for each outcome (P = position at the call):
//   skip_to_line_end    just after the LF of the first CR LF at or after P, or at the end of
//                       the file.
//   match_pattern       '?' in the pattern accepts any byte. matched: P + length;
//   match_text_nocase   no_match: P + 1; end_of_file (fewer bytes left than the length):
//                       at the end of the file. The nocase test lowers A-Z of the bytes read
//                       (up to a NUL among them) and compares with the lower-case text.
//   skip_quote_lines    passes every line (or 79-byte piece) at P that begins with an inyou
//                       prefix, each through its own CR LF; no_match: at the first byte of the
//                       first line that is not a quotation line; end_of_file: at the end.
//   find_line_prefix    matched: at the first byte of the first line (or 79-byte piece) at or
//                       after P that begins with the text; end_of_file: at the end.
// Lines are read as fgets with an 80-byte buffer reads them: at most 79 bytes, ending after a
// LF. A line read that stops at the end of the file before a LF or 79 bytes is end of file.
//
// The primitives test the bytes in the stream's window, without a call per byte, and take
// time linear in the bytes they pass. skip_to_line_end remembers its longer searches in
// store.line_ends, so that searches repeated from inside one long line jump to its end; the
// memo only ever gives the answer a fresh search would give, and is cleared by
// open_current_stream, the one way to open current_stream. Patterns and texts of any length
// are accepted and give what the rules above give (a text longer than 79 bytes begins no piece).
#ifndef ZEPRA_SCAN_READING_PRIMITIVES_H_
#define ZEPRA_SCAN_READING_PRIMITIVES_H_

#include <string_view>

#include "store/tally_store.h"

namespace zepra {

void skip_to_line_end(tally_store& store);
scan_result match_pattern(tally_store& store, std::string_view pattern);
scan_result match_text_nocase(tally_store& store, std::string_view text);
scan_result skip_quote_lines(tally_store& store);
scan_result find_line_prefix(tally_store& store, std::string_view text);

// Opens `source` as the store's current stream and clears what the primitives remember of the
// stream before.
void open_current_stream(tally_store& store, std::unique_ptr<byte_source> source,
                         size_t window_size = input_stream::kDefaultWindowSize);

}  // namespace zepra

#endif  // ZEPRA_SCAN_READING_PRIMITIVES_H_
