// Test support: the two reading primitives that only the tests and benchmarks use, written on
// the stream's window like the reader's own.
//
//   match_pattern     '?' in the pattern accepts any byte. matched: P + length; no_match:
//                     P + 1; end_of_file (fewer bytes left than the length): at the end.
//   skip_inyou_lines  passes every line (or piece) at P that is a quotation line by the rule of
//                     scan/inyou_rule.h, each through its own CR LF; no_match: at the first
//                     byte of the first line that is not one; end_of_file: at the end.
// They are checked against the literal transcriptions, and the body measures against them.
#ifndef ZEPRA_TESTS_SUPPORT_WINDOW_PRIMITIVES_H_
#define ZEPRA_TESTS_SUPPORT_WINDOW_PRIMITIVES_H_

#include <string_view>

#include "reader/input_reader.h"
#include "support/test_store.h"

namespace zepra::testing {

scan_result match_pattern(input_reader& reader, std::string_view pattern);
scan_result skip_inyou_lines(const test_store& store, input_reader& reader);

}  // namespace zepra::testing

#endif  // ZEPRA_TESTS_SUPPORT_WINDOW_PRIMITIVES_H_
