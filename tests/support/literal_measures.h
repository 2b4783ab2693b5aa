// Test support: the body measures written step by step from the reading primitives, one small
// read or move at a time, as the reference that the fast measures are checked against.
//
// Same contract as scan/body_measures.h: pass three line ends, then per line skip_inyou_lines,
// the three end-of-body patterns with match_pattern (back 1 byte after each no_match, back 8
// after matched), then the line walk. The bytes walk tests CR LF with match_text_nocase at
// every position; the youbun walk reads a 20-byte window at every position, takes the first
// string in table order that occurs there (moving to just after it), or else moves back and
// tests CR LF. Counts go to posters[poster] and to the totals.
#ifndef ZEPRA_TESTS_SUPPORT_LITERAL_MEASURES_H_
#define ZEPRA_TESTS_SUPPORT_LITERAL_MEASURES_H_

#include "reader/input_reader.h"
#include "support/test_store.h"

namespace zepra::testing {

scan_result literal_measure_youbun(test_store& store, input_reader& reader, int poster);
scan_result literal_measure_bytes(test_store& store, input_reader& reader, int poster);

}  // namespace zepra::testing

#endif  // ZEPRA_TESTS_SUPPORT_LITERAL_MEASURES_H_
