// long_head: message heads read in one forward pass, for a head whose lines the window does
// not hold (a header, date or subject line of any length).
//
// The scan reads a head's date line and subject line before it knows where it goes on: just
// after the ID, early in the header line (or at the start of the date line, for a new poster).
// A source that cannot move back (a pipe) would have to serve that move over lines of any
// length. So the bytes are taken once, in order, and what the scan needs from them is kept as
// they pass: the date and section, the response flag, the ID and the handle, and what the scan
// would find going on from where each message leaves it:
// - the header search (the rule of input_reader::find_line_prefix): the first piece start that
//   holds kHeaderText. A header found so within the header line shares the message's date and
//   subject lines: it is read with it, and so on, its messages added up by poster, until one
//   ends the run (a new poster, or a body measure). A header found elsewhere (a date line
//   shorter than its section column puts the subject line after the next lines) is read at
//   once by a head of its own that takes the same bytes, before the head behind it is decided;
// - a body measure's head line ends; the lines a skipped message passes before the search.
// Each head takes a few offsets and fields and a count per poster; the heads read at once are
// at most about twenty (one per line end that a date line can hold before its section column),
// so memory is bounded whatever the length of the lines. Where the scan goes on after the last
// head lies at most one piece (79 bytes) behind the bytes taken, with one exception: a body
// measure whose body begins before its head is decided (a date line shorter than its section
// column, then two more line ends before the subject line's) begins where it begins, which a
// line longer than the stream's windows may put out of reach of a source that cannot move back
// (that source then reports a read error; a file is read as always).
#ifndef ZEPRA_SCAN_LONG_HEAD_H_
#define ZEPRA_SCAN_LONG_HEAD_H_

#include <cstdint>
#include <memory>

#include "platform/input_stream.h"
#include "scan/poster_index.h"
#include "store/run_period.h"
#include "store/run_tally.h"
#include "store/tally_settings.h"

namespace zepra {

// What the scan does with a message of an ID: the skip test comes first, so a listed ID never
// takes a record nor counts as left out.
struct id_fate {
  enum kind { skipped, left_out, known, new_poster } kind;
  int poster;  // for known
};
id_fate fate_of(const tally_settings& settings, const run_tally& tally, const poster_index& posters,
                const char* id);

// What one head (with the headers of its header line) found.
struct long_head {
  enum class outcome {
    end_of_log,  // a field of the first message met the end of the log: the scan ends
    outside_period,
    section_skipped,
    read,
  };
  // How the run of messages read ends (for outcome read).
  enum class last_kind {
    searched,  // the header search goes on
    measured,  // `poster` is counted and its body measured
    added,     // a new poster (`id`, `handle`) is counted, then measured or searched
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
  // Where the scan goes on when no head follows (see head_reader::more): at `resume`, after
  // passing `lines_left` line ends, a body measure (`measure`) or the header search.
  uint64_t resume = 0;
  int lines_left = 0;
  bool measure = false;
};

class head_reader {
 public:
  // `measured`: counted messages get a body measure. The arguments must outlive the reader;
  // the scan may add posters to the tally between calls, as the heads it was given say.
  head_reader(const tally_settings& settings, const run_period& period, const run_tally& tally,
              const poster_index& posters, bool measured);
  ~head_reader();
  head_reader(const head_reader&) = delete;
  head_reader& operator=(const head_reader&) = delete;

  // Starts at the header at the position (its first byte).
  void start(input_stream& in);
  // Takes bytes until the next head is decided and gives it, valid until the next call. The
  // scan applies it in full (its counts and its last message) before it calls again.
  const long_head& next(input_stream& in);
  // Whether a head follows the one next() gave: the scan goes on with next(), not at resume.
  bool more() const;

 private:
  class pass;
  bool take(uint64_t at, unsigned char c);
  void end(uint64_t at);
  void spawn(uint64_t at, size_t parent);
  id_fate fate(size_t pass_index, const char* id) const;

  const tally_settings& settings_;
  const run_period& period_;
  const run_tally& tally_;
  const poster_index& posters_;
  const bool measured_;
  static constexpr size_t kMaxPasses = 32;
  std::unique_ptr<pass> passes_[kMaxPasses];
  size_t count_ = 0;
  bool given_ = false;  // passes_[0] was given by next() and goes at the next call
  unsigned char previous_ = 0;
};

}  // namespace zepra

#endif  // ZEPRA_SCAN_LONG_HEAD_H_
