// The body measures: youbun strings or body bytes counted in one message body.
//
// Both start where the scan calls them, pass three line ends, then walk the body line by line:
// quotation lines are passed with skip_quote_lines, and a line that begins with an end-of-body
// pattern ("Messag", "????: ", "*CH??*", '?' any byte) ends the body. They add what they count
// to the poster's slot p and to slot 0. Results: matched (the body ended at a pattern; the
// stream is left at the CR of the CR LF before that line) or end_of_file (the end of the log was
// met; what was counted stays counted).
//
// measure_bytes counts every body byte except the CR LF pairs that end lines. measure_youbun
// counts, at each body position with a full 20-byte window left in the log, the first youbun
// string in table order that begins there, and goes on after it; a position with fewer than 20
// bytes left ends the measure with end_of_file. The youbun_index is built once per scan from the
// store's youbun strings.
#ifndef ZEPRA_SCAN_BODY_MEASURES_H_
#define ZEPRA_SCAN_BODY_MEASURES_H_

#include "driver/tally_store.h"

namespace zepra {

class youbun_index {
 public:
  explicit youbun_index(const tally_store& store);
};

scan_result measure_youbun(tally_store& store, int poster, const youbun_index& index);
scan_result measure_bytes(tally_store& store, int poster);

}  // namespace zepra

#endif  // ZEPRA_SCAN_BODY_MEASURES_H_
