// long_head: a message head read in one forward pass, for a head whose lines the window does
// not hold (a header, date or subject line of any length).
//
// The scan reads a head's date line and subject line before it knows where it goes on: just
// after the ID, early in the header line (or at the start of the date line, for a new poster).
// A source that cannot move back (a pipe) would have to serve that move over lines of any
// length. So the pass takes every byte once, in order, and keeps as it goes what the scan needs
// from the bytes it passes: the date and section, the response flag, the ID and the handle,
// and what the scan would find going on from where the message leaves it:
// - the header search (the rule of input_reader::find_line_prefix): the first piece start that
//   holds kHeaderText. A header found so within the header line shares this message's date and
//   subject lines, so it is read in the same pass, and so on: the pass adds up the messages
//   so read, by poster, until one ends the run of them (a new poster, or a body measure);
// - a body measure: the head line ends it passes.
// What it keeps is bounded (a few offsets and fields, and a count per poster), whatever the
// length of the lines; where the scan goes on lies at most one line start (the subject line's)
// behind the end of the pass, except where a header or a head line end is found behind a line
// longer than the stream's windows hold (a source that cannot move back then reports a read
// error).
#ifndef ZEPRA_SCAN_LONG_HEAD_H_
#define ZEPRA_SCAN_LONG_HEAD_H_

#include <cstdint>

#include "platform/input_stream.h"
#include "scan/poster_index.h"
#include "store/tally_store.h"

namespace zepra {

// What the scan does with a message of an ID: the skip test comes first, so a listed ID never
// takes a record nor counts as left out.
struct id_fate {
  enum kind { skipped, left_out, known, new_poster } kind;
  int poster;  // for known
};
id_fate fate_of(const tally_store& store, const poster_index& posters, const char* id);

struct long_head {
  enum class outcome {
    end_of_log,       // a field of this message met the end of the log
    outside_period,   // the stream stands at column 15 of the date line
    section_skipped,  // the stream stands at column 34 of the date line
    read,
  };
  // How the run of messages read ends (for outcome read).
  enum class last_kind {
    searched,  // the header search goes on at `resume`
    measured,  // `poster` is counted and its body measured from `resume`
    added,     // a new poster (`id`, `handle`) is counted, then measured or searched at `resume`
    id_cut,    // the ID of the last header met the end of the log: the scan ends
  };

  outcome result = outcome::end_of_log;
  bool response = false;
  // The messages counted before the last, per poster and in all, and those left out.
  uint64_t counted[kMaxPosters] = {};
  uint64_t counted_total = 0;
  uint64_t left_out = 0;
  last_kind last = last_kind::id_cut;
  int poster = 0;
  char id[kIdLength] = {};
  char handle[kHandleLength] = {};  // padded with spaces
  uint64_t resume = 0;
  // For a body measure at `resume`: the head line ends still to pass there.
  int head_lines_left = 0;
};

// Reads the head at the position (the first byte of a header line) and the headers that follow
// it in its header line. `measured`: counted messages get a body measure. Leaves the stream
// where the pass ended (for outside_period and section_skipped, where the scan goes on).
void read_long_head(const tally_store& store, const poster_index& posters, bool measured,
                    input_stream& in, long_head& head);

}  // namespace zepra

#endif  // ZEPRA_SCAN_LONG_HEAD_H_
