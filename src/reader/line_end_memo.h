// The memo of line-end searches that input_reader::skip_to_line_end keeps.
//
// An entry (from, to) says: a search for the next CR LF from any position in [from, to - 2]
// ends at `to`, just after the LF. It is made from a search that started at `from` and found
// its CR LF ending at `to`; every later start up to that CR finds the same one. Entries are
// valid for the stream they were made on; opening another file clears them. Searches shorter
// than kMinRemembered bytes are cheap to repeat and are not remembered, so that a few long
// stretches (the rest of one very long line) stay in the memo.
#ifndef ZEPRA_READER_LINE_END_MEMO_H_
#define ZEPRA_READER_LINE_END_MEMO_H_

#include <cstdint>

namespace zepra {

struct line_end_memo {
  static constexpr int kEntries = 4;
  uint64_t from[kEntries] = {};
  uint64_t to[kEntries] = {};
  int next = 0;
  int used = 0;
};

inline constexpr uint64_t kMinRemembered = 80;

// When `at` lies in a remembered stretch, sets `to` to where its search ends and returns true.
bool recall_line_end(line_end_memo& memo, uint64_t at, uint64_t& to);

// Remembers that the search from `from` ended just after a CR LF at `to`.
void remember_line_end(line_end_memo& memo, uint64_t from, uint64_t to);

}  // namespace zepra

#endif  // ZEPRA_READER_LINE_END_MEMO_H_
