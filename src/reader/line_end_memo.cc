// The memo's look-up and its replacement of the oldest entry.
#include "reader/line_end_memo.h"

#include <algorithm>

namespace zepra {
namespace {

constexpr int kEntries = line_end_memo::kEntries;

int entries_in_use(const line_end_memo& memo) { return std::clamp(memo.used, 0, kEntries); }

}  // namespace

bool recall_line_end(line_end_memo& memo, uint64_t at, uint64_t& to) {
  int used = entries_in_use(memo);
  for (int i = 0; i < used; ++i) {
    if (memo.from[i] <= at && at + 2 <= memo.to[i]) {
      to = memo.to[i];
      // An entry in use is not the next to be replaced.
      if (used == kEntries && i == memo.next) memo.next = (i + 1) % kEntries;
      return true;
    }
  }
  return false;
}

void remember_line_end(line_end_memo& memo, uint64_t from, uint64_t to) {
  if (to - from < kMinRemembered) return;
  int used = entries_in_use(memo);
  for (int i = 0; i < used; ++i) {
    if (memo.to[i] == to) {  // the same line end, found from further back
      memo.from[i] = std::min(memo.from[i], from);
      return;
    }
  }
  int i = used < kEntries ? used : std::clamp(memo.next, 0, kEntries - 1);
  memo.from[i] = from;
  memo.to[i] = to;
  memo.next = (i + 1) % kEntries;
  memo.used = std::max(used, i + 1);
}

}  // namespace zepra
