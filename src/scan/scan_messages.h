// scan_messages: reads the whole log once and tallies every counted message per poster.
//
// Requires `reader` to hold the log at its first byte and no poster in `tally` yet; `tallied` is
// the row the run tallies. Finds each header line (kHeaderText), reads the date,
// section, subject and ID at their fixed columns, filters by period, section and skip_ids, adds
// the message to its poster (a new poster gets the next record and its handle) and to the
// totals, then runs the body measure of the tallied row (tally_mode.h). Writes "\r%d" to
// `console` after each counted message (none when its body measure met the end of the log) and
// "\r%d\r\n" at the end, then flushes it. Messages of a 256th and further posters are not
// counted (a listed skip ID is tested first and never counts as left out); they are counted in
// tally.overflow_messages and, when there were any, `err` gets one message saying how many.
//
// After a message the header search goes on: just after the third line end from the date
// field (outside the period) or from the section field (skipped section); just after the space
// that ends the ID (skip ID, left out, or a known poster without a body measure); at the start
// of the date line (a new poster without a body measure); where the body measure left the
// stream. Leaves the stream at or near the end of the log.
//
// A read error ends the scan where it is met: the progress line is closed as at the end, no
// message about left-out posters is written, and read_error is returned (the tallies then hold
// part of the log and must not be used); complete otherwise.
#ifndef ZEPRA_SCAN_SCAN_MESSAGES_H_
#define ZEPRA_SCAN_SCAN_MESSAGES_H_

#include <string_view>

#include "platform/output_sink.h"
#include "reader/input_reader.h"
#include "reader/read_outcome.h"
#include "store/run_period.h"
#include "store/run_tally.h"
#include "store/tally_mode.h"
#include "store/tally_settings.h"

namespace zepra {

// The text that begins every message header line.
inline constexpr std::string_view kHeaderText = "Message  #";

read_outcome scan_messages(const tally_settings& settings, const run_period& period,
                           const tally_mode& tallied, run_tally& tally, input_reader& reader,
                           output_sink& console, output_sink& err);

}  // namespace zepra

#endif  // ZEPRA_SCAN_SCAN_MESSAGES_H_
