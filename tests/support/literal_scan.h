// Test support: the message scan written step by step from the reading primitives, one small
// read or move at a time, as the reference that the fast scan is checked against.
//
// Same contract as scan/scan_messages.h: the header search with find_line_prefix, the date,
// section and subject read by moves and fixed-length reads, the ID and a new poster's handle
// read one byte at a time, the posters found by a walk over posters[0..poster_count), the body
// measured by the literal measures, and the progress lines formatted with "\r%d" and
// "\r%d\r\n". Messages of a 256th and further posters are left out and counted in
// store.overflow_messages; the message about them goes to `err` as the scan writes it.
#ifndef ZEPRA_TESTS_SUPPORT_LITERAL_SCAN_H_
#define ZEPRA_TESTS_SUPPORT_LITERAL_SCAN_H_

#include "platform/output_sink.h"
#include "reader/input_reader.h"
#include "support/test_store.h"

namespace zepra::testing {

void literal_scan_messages(test_store& store, input_reader& reader, output_sink& console,
                           output_sink& err);

}  // namespace zepra::testing

#endif  // ZEPRA_TESTS_SUPPORT_LITERAL_SCAN_H_
