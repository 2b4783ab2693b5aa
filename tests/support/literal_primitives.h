// Test support: the reading primitives transcribed step by step, one byte or one line read at
// a time, as the reference the fast primitives are checked against.
//
// Each does exactly what its step list says with get, read, read_line, tell/seek and move on
// store.current_stream, and leaves the stream where those steps leave it. They take patterns
// and texts of any length (the step buffers grow to fit) and never use store.line_ends.
#ifndef ZEPRA_TESTS_SUPPORT_LITERAL_PRIMITIVES_H_
#define ZEPRA_TESTS_SUPPORT_LITERAL_PRIMITIVES_H_

#include <string_view>

#include "store/tally_store.h"

namespace zepra::testing {

void literal_skip_to_line_end(tally_store& store);
scan_result literal_match_pattern(tally_store& store, std::string_view pattern);
scan_result literal_match_text_nocase(tally_store& store, std::string_view text);
scan_result literal_skip_quote_lines(tally_store& store);
scan_result literal_find_line_prefix(tally_store& store, std::string_view text);

}  // namespace zepra::testing

#endif  // ZEPRA_TESTS_SUPPORT_LITERAL_PRIMITIVES_H_
