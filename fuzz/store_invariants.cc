// Aborting on a broken invariant; splitting an input at its separators.
#include "store_invariants.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace zepra::fuzzing {

// Both functions keep no state: one prints the checker's whole list before aborting, the other
// cuts input into views that share the caller's bytes.
void require_invariants(const testing::test_store& store, store_stage stage) {
  std::vector<std::string> broken = testing::broken_invariants(store, stage);
  if (broken.empty()) return;
  for (const std::string& line : broken) std::fprintf(stderr, "broken: %s\n", line.c_str());
  std::abort();
}

size_t split_input(std::string_view data, std::string_view* pieces, size_t max) {
  size_t count = 0;
  // The last slot is kept for the rest: "a\n--\nb\n--\nc" with max 2 gives "a" and "b\n--\nc".
  while (count + 1 < max) {
    size_t at = data.find("\n--\n");
    if (at == std::string_view::npos) break;
    pieces[count++] = data.substr(0, at);
    data.remove_prefix(at + 4);
  }
  pieces[count++] = data;
  return count;
}

}  // namespace zepra::fuzzing
