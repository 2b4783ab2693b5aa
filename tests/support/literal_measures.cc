// The body measures, one primitive call at a time.
#include "support/literal_measures.h"

#include "reader/input_reader.h"
#include "support/literal_primitives.h"
#include "support/window_primitives.h"

namespace zepra::testing {
namespace {

// Counts what one message body holds and adds it to the poster and to the totals. Both measures
// share measure_body, which finds the start and end of the body and hands each line that is no
// quotation to the given walk. The steps are tied together by the stream position, so each must
// leave it where the next begins. The result is matched when an end pattern was met and
// end_of_file when the log ran out; counts made before that stay.
constexpr size_t kWindow = 20;
constexpr const char* kBodyEnds[] = {"Messag", "????: ", "*CH??*"};

// One line walk: true when it ended at a CR LF (stream just after it), false at end of file.
using line_walk = bool (*)(test_store& store, input_reader& reader, int poster);

scan_result measure_body(test_store& store, input_reader& reader, int poster, line_walk walk) {
  input_stream& in = reader.stream();
  reader.skip_to_line_end();
  reader.skip_to_line_end();
  reader.skip_to_line_end();
  for (;;) {
    if (skip_inyou_lines(store, reader) == end_of_file) return end_of_file;
    for (const char* pattern : kBodyEnds) {
      scan_result r = match_pattern(reader, pattern);
      if (r == end_of_file) return end_of_file;
      if (r == matched) {
        // The patterns are six bytes long, so 8 back from the end of a match is two bytes before
        // the line, on the CR LF that closed the previous one. The next line read takes that pair,
        // and the one after it sees a header line whole.
        move_by(in, -8);
        return matched;
      }
      move_by(in, -1);
    }
    if (!walk(store, reader, poster)) return end_of_file;
  }
}

bool walk_bytes(test_store& store, input_reader& reader, int poster) {
  for (;;) {
    scan_result r = reader.match_text_nocase("\r\n");
    if (r == matched) return true;
    if (r == end_of_file) return false;
    // The test needs two bytes, so a last line of 100 bytes without CR LF counts 99.
    store.posters[poster].byte_count += 1;
    store.totals.byte_count += 1;
  }
}

// Strings of a length outside 1..18 and strings holding a NUL never occur: a NUL in the window
// never matches.
bool occurs(const test_store& store, int k, const unsigned char* window) {
  size_t length = store.youbun_lengths[k];
  // A zero length would match everywhere without moving the stream on, and the walk would never
  // end.
  if (length == 0 || length > kMaxYoubunLength) return false;
  for (size_t i = 0; i < length; ++i) {
    if (window[i] == 0 || window[i] != static_cast<unsigned char>(store.youbun_strings[k][i])) {
      return false;
    }
  }
  return true;
}

bool walk_youbun(test_store& store, input_reader& reader, int poster) {
  input_stream& in = reader.stream();
  int count = store.youbun_string_count;
  if (count > kMaxYoubunStrings) count = kMaxYoubunStrings;
  unsigned char window[kWindow];
  for (;;) {
    if (in.read(window, kWindow) < kWindow) return false;
    bool found = false;
    for (int k = 0; k < count && !found; ++k) {
      if (!occurs(store, k, window)) continue;
      found = true;
      // For a 2-byte string this goes back 18 of the 20 bytes read, so matches never overlap.
      move_by(in, -static_cast<int64_t>(kWindow - store.youbun_lengths[k]));
      store.posters[poster].youbun_count += 1;
      store.totals.youbun_count += 1;
    }
    if (found) continue;
    move_by(in, -static_cast<int64_t>(kWindow));
    // Tested only where no string occurs; a miss moves the stream on one byte, to the next window.
    scan_result r = reader.match_text_nocase("\r\n");
    if (r == matched) return true;
    if (r == end_of_file) return false;
  }
}

}  // namespace

scan_result literal_measure_youbun(test_store& store, input_reader& reader, int poster) {
  return measure_body(store, reader, poster, walk_youbun);
}

scan_result literal_measure_bytes(test_store& store, input_reader& reader, int poster) {
  return measure_body(store, reader, poster, walk_bytes);
}

}  // namespace zepra::testing
