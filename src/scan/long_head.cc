// The forward pass over long message heads: a byte at a time through the stream's window, each
// byte given to every head being read, each with its date cursor (date line, section, subject
// line), the cursor of the header it reads (ID, handle) and where the scan would go on from it.
#include "scan/long_head.h"

#include <algorithm>
#include <cstring>

#include "reader/line_read.h"
#include "scan/body_measures.h"
#include "scan/head_fields.h"
#include "scan/scan_messages.h"

namespace zepra {

id_fate fate_of(const tally_settings& settings, const run_tally& tally, const poster_index& posters,
                const char* id) {
  for (int k = 0; k < settings.skip_id_count; ++k) {
    if (std::memcmp(settings.skip_ids[k], id, kIdLength) == 0) return {id_fate::skipped, kNoPoster};
  }
  int poster = posters.find(tally, id);
  if (poster != kNoPoster) return {id_fate::known, poster};
  if (tally.poster_count >= kMaxPosters) return {id_fate::left_out, kNoPoster};
  return {id_fate::new_poster, kNoPoster};
}

namespace {

constexpr uint64_t kUnknown = UINT64_MAX;
// The line ends a skipped message passes before the header search: the rest of the date line,
// the subject line and the line after it.
constexpr int kSkippedLines = 3;

}  // namespace

// One head: the first header at `first` and the headers of its header line.
class head_reader::pass {
 public:
  enum class event { none, skipped, found };

  pass(const tally_settings& settings, const run_period& period, uint64_t first)
      : settings_(settings), period_(period), first_(first), header_(first) {}

  // Takes the byte at `at`. skipped: the message is decided without its ID (the heads after
  // this one are void); found: the search after it found a header outside its header line,
  // at found_at().
  event take(uint64_t at, unsigned char c, bool line_end, head_reader& reader, size_t index);
  // The log ends at `at`.
  void end(uint64_t at, bool measured);
  // Decided: skipped, or read with the run of its messages settled, or the log ended.
  bool finished() const {
    return ended_ || skipped_ || (date_ == date_stage::done && stage_ >= stage::goes_on);
  }
  bool has_next() const { return stage_ == stage::found && !found_kept_; }
  uint64_t found_at() const { return found_; }
  // No head of its own for the header found: the scan goes on from it.
  void keep_found() { found_kept_ = true; }
  void drop_next() {
    if (stage_ == stage::found && !found_kept_) stage_ = stage::goes_on;
  }
  bool adds(const char* id) const {
    return !skipped_ && head.last == long_head::last_kind::added && stage_ >= stage::goes_on &&
           std::memcmp(head.id, id, kIdLength) == 0;
  }
  bool adds_any() const {
    return !skipped_ && head.last == long_head::last_kind::added && stage_ >= stage::goes_on;
  }
  // Where the scan goes on when no head follows; `at` is the position after the bytes taken.
  void finish(uint64_t at);

  long_head head;

 private:
  enum class date_stage { find_date_line, date_line, find_subject_line, subject_line, done };
  enum class stage { before_id, id, handle, goes_on, found };

  bool take_date(uint64_t at, unsigned char c, bool line_end);
  void take_id_end(uint64_t at, head_reader& reader, size_t index);
  void go_on_from(uint64_t at, int lines, bool measure);
  event take_going_on(uint64_t at, unsigned char c, bool line_end);

  const tally_settings& settings_;
  const run_period& period_;
  const uint64_t first_;
  bool ended_ = false;
  bool skipped_ = false;  // outside the period or a skipped section

  date_stage date_ = date_stage::find_date_line;
  uint64_t date_line_ = kUnknown;
  uint64_t subject_line_ = kUnknown;
  unsigned char fields_[kDateLineReach] = {};
  unsigned char response_[kResponseText.size()] = {};

  stage stage_ = stage::before_id;
  uint64_t header_;  // the header being read
  int id_length_ = 0;
  uint64_t handle_from_ = 0;
  // Where the scan goes on from the message, and what it meets there: first `lines_left` line
  // ends (after_ is just after the last one passed), then the header search or a body measure.
  uint64_t from_ = 0;
  int lines_left_ = 0;
  bool measure_ = false;
  uint64_t after_ = 0;
  size_t piece_offset_ = 0;  // of the next position in its piece, for the search
  bool piece_matches_ = false;
  uint64_t found_ = 0;
  bool found_kept_ = false;
};

head_reader::pass::event head_reader::pass::take(uint64_t at, unsigned char c, bool line_end,
                                                 head_reader& reader, size_t index) {
  if (!skipped_ && !take_date(at, c, line_end)) {
    skipped_ = true;
    go_on_from(at + 1, kSkippedLines, false);
    return event::skipped;
  }
  switch (stage_) {
    case stage::before_id:
      if (at < header_ + kIdColumn) return event::none;
      stage_ = stage::id;
      [[fallthrough]];
    case stage::id:
      if (c == ' ') {
        take_id_end(at, reader, index);
      } else if (id_length_ < kIdLength) {
        head.id[id_length_++] = static_cast<char>(c);
      }
      return event::none;
    case stage::handle: {
      // The handle ends at the first CR LF; a CR before anything else is part of it.
      const uint64_t taken = at - handle_from_;
      if (line_end && at - 1 >= handle_from_) {
        if (taken - 1 < kHandleLength) head.handle[taken - 1] = ' ';  // the CR of the CR LF
        go_on_from(at + 1, reader.measured_ ? kHeadLineEnds : 0, reader.measured_);
      } else if (taken < kHandleLength) {
        head.handle[taken] = static_cast<char>(c);
      }
      return event::none;
    }
    case stage::goes_on:
      return take_going_on(at, c, line_end);
    case stage::found:
      return event::none;
  }
  return event::none;
}

// False when the message is decided without its ID (outside the period, a skipped section).
bool head_reader::pass::take_date(uint64_t at, unsigned char c, bool line_end) {
  switch (date_) {
    case date_stage::find_date_line:
      if (line_end && at - 1 >= first_) {
        date_line_ = at + 1;
        date_ = date_stage::date_line;
      }
      return true;
    case date_stage::date_line: {
      const uint64_t column = at - date_line_;
      fields_[column] = c;
      if (column == kDateFieldsEnd - 1) {
        if (outside_period(period_, message_date(fields_))) {
          head.result = long_head::outcome::outside_period;
          return false;
        }
      } else if (column == kDateLineReach - 1) {
        if (section_skipped(settings_, message_section(fields_ + kSectionColumn))) {
          head.result = long_head::outcome::section_skipped;
          return false;
        }
        date_ = date_stage::find_subject_line;
      }
      return true;
    }
    case date_stage::find_subject_line:
      if (line_end && at - 1 >= date_line_ + kDateLineReach) {
        subject_line_ = at + 1;
        date_ = date_stage::subject_line;
      }
      return true;
    case date_stage::subject_line: {
      const uint64_t column = at - subject_line_;
      if (column >= kResponseColumn) {
        response_[column - kResponseColumn] = c;
        if (column == kResponseColumn + kResponseText.size() - 1) {
          head.response = std::memcmp(response_, kResponseText.data(), sizeof response_) == 0;
          head.result = long_head::outcome::read;
          date_ = date_stage::done;
        }
      }
      return true;
    }
    case date_stage::done:
      return true;
  }
  return true;
}

// The space that ends the ID of the header being read, at `at`.
void head_reader::pass::take_id_end(uint64_t at, head_reader& reader, size_t index) {
  std::fill(head.id + id_length_, head.id + kIdLength, ' ');
  id_fate fate = reader.fate(index, head.id);
  switch (fate.kind) {
    case id_fate::skipped:
      head.last = long_head::last_kind::searched;
      go_on_from(at + 1, 0, false);
      return;
    case id_fate::left_out:
      ++head.left_out;
      head.last = long_head::last_kind::searched;
      go_on_from(at + 1, 0, false);
      return;
    case id_fate::known:
      if (reader.measured_) {
        head.last = long_head::last_kind::measured;
        head.poster = fate.poster;
        go_on_from(at + 1, kHeadLineEnds, true);
        return;
      }
      ++head.counted[fate.poster];
      ++head.counted_total;
      head.last = long_head::last_kind::searched;
      go_on_from(at + 1, 0, false);
      return;
    case id_fate::new_poster:
      head.last = long_head::last_kind::added;
      std::fill(head.handle, head.handle + kHandleLength, ' ');
      handle_from_ = at + 1;
      stage_ = stage::handle;
      return;
  }
}

void head_reader::pass::go_on_from(uint64_t at, int lines, bool measure) {
  stage_ = stage::goes_on;
  from_ = at;
  lines_left_ = lines;
  measure_ = measure;
  after_ = at;
  piece_offset_ = 0;
  piece_matches_ = false;
}

head_reader::pass::event head_reader::pass::take_going_on(uint64_t at, unsigned char c,
                                                          bool line_end) {
  if (at < from_) return event::none;
  if (lines_left_ > 0) {
    if (line_end && at - 1 >= after_) {
      after_ = at + 1;
      if (--lines_left_ == 0) {
        if (measure_) {
          stage_ = stage::found;  // the body begins here: nothing more to follow
          found_kept_ = true;
        } else {
          piece_offset_ = 0;  // the search begins at the next byte
        }
      }
    }
    return event::none;
  }
  if (piece_offset_ < kHeaderText.size()) {
    bool same = c == static_cast<unsigned char>(kHeaderText[piece_offset_]);
    piece_matches_ = (piece_offset_ == 0 || piece_matches_) && same;
    if (piece_offset_ == kHeaderText.size() - 1 && piece_matches_) {
      const uint64_t found = at + 1 - kHeaderText.size();
      // Before the header line's end, the header found shares its date and subject lines and
      // is read on in this head; anywhere else it begins a head of its own.
      if (!skipped_ && head.last == long_head::last_kind::searched &&
          (date_line_ == kUnknown || found < date_line_)) {
        header_ = found;
        id_length_ = 0;
        stage_ = stage::before_id;
        return event::none;
      }
      found_ = found;
      stage_ = stage::found;
      return event::found;
    }
  }
  if (c == '\n') {
    piece_offset_ = 0;
  } else if (++piece_offset_ == kPieceLength) {
    piece_offset_ = 0;
  }
  return event::none;
}

void head_reader::pass::end(uint64_t at, bool measured) {
  ended_ = true;
  if (skipped_) return;
  if (date_ != date_stage::done) {
    head.result = long_head::outcome::end_of_log;
    return;
  }
  switch (stage_) {
    case stage::before_id:
    case stage::id:
      head.last = long_head::last_kind::id_cut;
      return;
    case stage::handle:
      go_on_from(at, measured ? kHeadLineEnds : 0, measured);
      return;
    case stage::goes_on:
    case stage::found:
      return;
  }
}

// A header found and kept goes on from there. A line end still to pass may begin at the last
// byte taken (a CR), none before it: the scan passes them from there. The search goes on at the
// start of the piece the bytes taken end in: its pieces are those of a search from there.
void head_reader::pass::finish(uint64_t at) {
  head.measure = measure_;
  head.lines_left = lines_left_;
  if (stage_ == stage::found) {
    head.resume = measure_ ? after_ : found_;
  } else if (stage_ != stage::goes_on || at <= from_) {
    head.resume = std::max(from_, at);
  } else if (lines_left_ > 0) {
    head.resume = std::max(after_, at - 1);
  } else {
    head.resume = at - piece_offset_;
  }
}

head_reader::head_reader(const tally_settings& settings, const run_period& period,
                         const run_tally& tally, const poster_index& posters, bool measured)
    : settings_(settings), period_(period), tally_(tally), posters_(posters), measured_(measured) {}

head_reader::~head_reader() = default;

void head_reader::start(input_stream& in) {
  for (size_t i = 0; i < count_; ++i) passes_[i].reset();
  passes_[0] = std::make_unique<pass>(settings_, period_, in.tell());
  count_ = 1;
  given_ = false;
  previous_ = 0;
}

bool head_reader::more() const { return count_ > 1; }

// The fate of an ID in head `index`, as the scan will find it once the heads before it are
// applied: their new posters are known by then, with the places they will get.
id_fate head_reader::fate(size_t index, const char* id) const {
  id_fate fate = fate_of(settings_, tally_, posters_, id);
  if (fate.kind == id_fate::skipped || fate.kind == id_fate::known) return fate;
  int added = 0;
  for (size_t j = 0; j < index; ++j) {
    if (passes_[j]->adds(id)) return {id_fate::known, tally_.poster_count + added};
    if (passes_[j]->adds_any()) ++added;
  }
  if (tally_.poster_count + added >= kMaxPosters) return {id_fate::left_out, kNoPoster};
  return {id_fate::new_poster, kNoPoster};
}

// A head of its own for the header that head `parent` found, given the bytes of the header
// text taken so far.
void head_reader::spawn(uint64_t at, size_t parent) {
  uint64_t found = passes_[parent]->found_at();
  if (count_ == kMaxPasses) {
    passes_[parent]->keep_found();
    return;
  }
  passes_[count_] = std::make_unique<pass>(settings_, period_, found);
  size_t index = count_++;
  for (uint64_t p = found; p <= at; ++p) {
    passes_[index]->take(p, static_cast<unsigned char>(kHeaderText[p - found]), false, *this,
                         index);
  }
}

// Gives the byte at `at` to every head; true when the first one is decided.
bool head_reader::take(uint64_t at, unsigned char c) {
  bool line_end = c == '\n' && previous_ == '\r';
  previous_ = c;
  for (size_t i = 0; i < count_; ++i) {
    switch (passes_[i]->take(at, c, line_end, *this, i)) {
      case pass::event::none:
        break;
      case pass::event::skipped:
        // The heads after this one followed a search it no longer makes.
        for (size_t j = i + 1; j < count_; ++j) passes_[j].reset();
        count_ = i + 1;
        break;
      case pass::event::found:
        spawn(at, i);
        return passes_[0]->finished();  // the new head has taken this byte
    }
  }
  return passes_[0]->finished();
}

void head_reader::end(uint64_t at) {
  for (size_t i = 0; i < count_; ++i) passes_[i]->end(at, measured_);
}

const long_head& head_reader::next(input_stream& in) {
  if (given_) {
    passes_[0].reset();
    for (size_t i = 1; i < count_; ++i) passes_[i - 1] = std::move(passes_[i]);
    --count_;
    given_ = false;
  }
  while (!passes_[0]->finished()) {
    const uint64_t at = in.tell();
    size_t n = in.fill(1);
    if (n == 0) {
      end(at);
      break;
    }
    const unsigned char* p = in.data();
    size_t i = 0;
    bool decided = false;
    while (i < n && !(decided = take(at + i, p[i]))) ++i;
    in.advance(decided ? i + 1 : n);
  }
  pass& first = *passes_[0];
  if (!first.has_next()) {
    for (size_t j = 1; j < count_; ++j) passes_[j].reset();
    count_ = 1;
    first.finish(in.tell());
  }
  given_ = true;
  return first.head;
}

}  // namespace zepra
