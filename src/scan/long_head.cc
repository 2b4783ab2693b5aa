// The forward pass over a long message head: a byte at a time through the stream's window,
// each byte given to the date cursor (date line, section, subject line) and to the cursor of
// the header being read (its ID, its handle, then where the scan would go on from it).
#include "scan/long_head.h"

#include <algorithm>
#include <cstring>

#include "reader/line_read.h"
#include "scan/body_measures.h"
#include "scan/head_fields.h"
#include "scan/scan_messages.h"

namespace zepra {

id_fate fate_of(const tally_store& store, const poster_index& posters, const char* id) {
  for (int k = 0; k < store.skip_id_count; ++k) {
    if (std::memcmp(store.skip_ids[k], id, kIdLength) == 0) return {id_fate::skipped, kNoPoster};
  }
  int poster = posters.find(store, id);
  if (poster != kNoPoster) return {id_fate::known, poster};
  if (store.poster_count >= kMaxPosters) return {id_fate::left_out, kNoPoster};
  return {id_fate::new_poster, kNoPoster};
}

namespace {

constexpr uint64_t kUnknown = UINT64_MAX;
constexpr int kHeadLines = kHeadLineEnds;

class head_pass {
 public:
  head_pass(const tally_store& store, const poster_index& posters, bool measured, uint64_t start,
            long_head& head)
      : store_(store),
        posters_(posters),
        measured_(measured),
        head_(head),
        first_(start),
        header_(start) {}

  // Takes the byte at `at`; true when the pass has all it needs (the stream goes on after it).
  bool take(uint64_t at, unsigned char c) {
    bool line_end = c == '\n' && previous_ == '\r';
    previous_ = c;
    if (!take_date(at, c, line_end)) return true;
    take_header(at, c, line_end);
    if (date_ != date_stage::done || header_stage_ < header_stage::goes_on) return false;
    head_.result = long_head::outcome::read;
    finish();
    return true;
  }

  // The log ended (or a read error stopped it) before the pass had all it needs; `end` is the
  // end's position.
  void end(uint64_t end);

 private:
  enum class date_stage { find_date_line, date_line, find_subject_line, subject_line, done };
  enum class header_stage { before_id, id, handle, goes_on, found };

  // False when the message is decided without its ID (outside the period, a skipped section).
  bool take_date(uint64_t at, unsigned char c, bool line_end);
  void take_header(uint64_t at, unsigned char c, bool line_end);
  void take_id_end(uint64_t at);
  void go_on_from(uint64_t at, bool measure);
  void take_going_on(uint64_t at, unsigned char c, bool line_end);
  void finish();

  const tally_store& store_;
  const poster_index& posters_;
  const bool measured_;
  long_head& head_;
  unsigned char previous_ = 0;

  const uint64_t first_;  // the first header's first byte
  date_stage date_ = date_stage::find_date_line;
  uint64_t date_line_ = kUnknown;
  uint64_t subject_line_ = kUnknown;
  unsigned char fields_[kDateLineReach] = {};
  unsigned char response_[kResponseText.size()] = {};

  header_stage header_stage_ = header_stage::before_id;
  uint64_t header_;  // the header being read
  int id_length_ = 0;
  uint64_t handle_from_ = 0;
  // Where the scan goes on from the header, and what it finds there.
  uint64_t from_ = 0;
  bool measure_ = false;
  size_t piece_offset_ = 0;  // of the position in its piece, for the search
  bool piece_matches_ = false;
  uint64_t line_start_ = 0;  // the last line start (after a LF) at or after from_
  int line_ends_ = 0;        // for a measure: the head line ends passed
  uint64_t after_line_end_ = 0;
};

bool head_pass::take_date(uint64_t at, unsigned char c, bool line_end) {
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
        if (outside_period(store_, message_date(fields_))) {
          head_.result = long_head::outcome::outside_period;
          return false;
        }
      } else if (column == kDateLineReach - 1) {
        if (section_skipped(store_, message_section(fields_ + kSectionColumn))) {
          head_.result = long_head::outcome::section_skipped;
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
          head_.response = std::memcmp(response_, kResponseText.data(), sizeof response_) == 0;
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

void head_pass::take_header(uint64_t at, unsigned char c, bool line_end) {
  switch (header_stage_) {
    case header_stage::before_id:
      if (at < header_ + kIdColumn) return;
      header_stage_ = header_stage::id;
      [[fallthrough]];
    case header_stage::id:
      if (c == ' ') {
        take_id_end(at);
      } else if (id_length_ < kIdLength) {
        head_.id[id_length_++] = static_cast<char>(c);
      }
      return;
    case header_stage::handle: {
      // The handle ends at the first CR LF; a CR before anything else is part of it.
      const uint64_t taken = at - handle_from_;
      if (line_end && at - 1 >= handle_from_) {
        if (taken - 1 < kHandleLength) head_.handle[taken - 1] = ' ';  // the CR of the CR LF
        go_on_from(at + 1, measured_);
      } else if (taken < kHandleLength) {
        head_.handle[taken] = static_cast<char>(c);
      }
      return;
    }
    case header_stage::goes_on:
      take_going_on(at, c, line_end);
      return;
    case header_stage::found:
      return;
  }
}

// The space that ends the ID of the header being read, at `at`.
void head_pass::take_id_end(uint64_t at) {
  std::fill(head_.id + id_length_, head_.id + kIdLength, ' ');
  id_fate fate = fate_of(store_, posters_, head_.id);
  switch (fate.kind) {
    case id_fate::skipped:
      go_on_from(at + 1, false);
      return;
    case id_fate::left_out:
      ++head_.left_out;
      go_on_from(at + 1, false);
      return;
    case id_fate::known:
      if (measured_) {
        head_.last = long_head::last_kind::measured;
        head_.poster = fate.poster;
        go_on_from(at + 1, true);
        return;
      }
      ++head_.counted[fate.poster];
      ++head_.counted_total;
      go_on_from(at + 1, false);
      return;
    case id_fate::new_poster:
      head_.last = long_head::last_kind::added;
      std::fill(head_.handle, head_.handle + kHandleLength, ' ');
      handle_from_ = at + 1;
      header_stage_ = header_stage::handle;
      return;
  }
}

void head_pass::go_on_from(uint64_t at, bool measure) {
  if (!measure && head_.last != long_head::last_kind::added) {
    head_.last = long_head::last_kind::searched;
  }
  header_stage_ = header_stage::goes_on;
  from_ = at;
  measure_ = measure;
  piece_offset_ = 0;
  line_start_ = at;
  line_ends_ = 0;
  after_line_end_ = at;
}

// Follows, from from_, the header search or the body measure's head line ends.
void head_pass::take_going_on(uint64_t at, unsigned char c, bool line_end) {
  if (at < from_) return;
  if (measure_) {
    if (line_end && at - 1 >= after_line_end_) {
      after_line_end_ = at + 1;
      if (++line_ends_ == kHeadLines) header_stage_ = header_stage::found;
    }
    return;
  }
  if (piece_offset_ < kHeaderText.size()) {
    bool same = c == static_cast<unsigned char>(kHeaderText[piece_offset_]);
    piece_matches_ = (piece_offset_ == 0 || piece_matches_) && same;
    if (piece_offset_ == kHeaderText.size() - 1 && piece_matches_) {
      const uint64_t found = at + 1 - kHeaderText.size();
      // Before the header line's end, the header found shares its date and subject lines and
      // is read on in this pass; anywhere else the search goes on from it.
      if (head_.last == long_head::last_kind::searched &&
          (date_line_ == kUnknown || found < date_line_)) {
        header_ = found;
        id_length_ = 0;
        header_stage_ = header_stage::before_id;
        return;
      }
      head_.resume = found;
      header_stage_ = header_stage::found;
      return;
    }
  }
  if (c == '\n') {
    piece_offset_ = 0;
    line_start_ = at + 1;
  } else if (++piece_offset_ == kPieceLength) {
    piece_offset_ = 0;
  }
}

void head_pass::end(uint64_t end) {
  if (date_ != date_stage::done) {
    head_.result = long_head::outcome::end_of_log;
    return;
  }
  head_.result = long_head::outcome::read;
  switch (header_stage_) {
    case header_stage::before_id:
    case header_stage::id:
      head_.last = long_head::last_kind::id_cut;
      return;
    case header_stage::handle:
      go_on_from(end, measured_);
      break;
    case header_stage::goes_on:
    case header_stage::found:
      break;
  }
  finish();
}

// Where the scan goes on: a header found, else the last line start the search reached (the
// pieces before it hold no header); for a measure, after the last head line end passed.
void head_pass::finish() {
  if (measure_) {
    head_.resume = after_line_end_;
    head_.head_lines_left = kHeadLines - line_ends_;
  } else if (header_stage_ != header_stage::found) {
    head_.resume = line_start_;
  }
}

}  // namespace

void read_long_head(const tally_store& store, const poster_index& posters, bool measured,
                    input_stream& in, long_head& head) {
  head = long_head{};
  head_pass pass(store, posters, measured, in.tell(), head);
  bool done = false;
  for (;;) {
    const uint64_t at = in.tell();
    size_t n = in.fill(1);
    if (n == 0) {
      pass.end(at);
      break;
    }
    const unsigned char* p = in.data();
    size_t i = 0;
    while (i < n && !(done = pass.take(at + i, p[i]))) ++i;
    if (done) {
      in.advance(i + 1);
      break;
    }
    in.advance(n);
  }
}

}  // namespace zepra
