// Test support: the reading primitives transcribed step by step, one byte or one line read at
// a time, as the reference the fast primitives are checked against.
//
// Each does exactly what its step list says with get, read, read_line, tell/seek and move on
// the reader's stream, and leaves the stream where those steps leave it. They take patterns
// and texts of any length (the step buffers grow to fit) and never use the reader's memo.
#ifndef ZEPRA_TESTS_SUPPORT_LITERAL_PRIMITIVES_H_
#define ZEPRA_TESTS_SUPPORT_LITERAL_PRIMITIVES_H_

#include <string_view>

#include "reader/input_reader.h"
#include "support/test_store.h"

namespace zepra::testing {

// A move as a step list makes it: like fseek, whose result the steps never look at.
void move_by(input_stream& in, int64_t offset);

void literal_skip_to_line_end(input_reader& reader);
scan_result literal_match_pattern(input_reader& reader, std::string_view pattern);
scan_result literal_match_text_nocase(input_reader& reader, std::string_view text);
scan_result literal_skip_inyou_lines(const test_store& store, input_reader& reader);
scan_result literal_find_line_prefix(input_reader& reader, std::string_view text);

}  // namespace zepra::testing

#endif  // ZEPRA_TESTS_SUPPORT_LITERAL_PRIMITIVES_H_
