// The line start search over the kernel of the active level.
#include "vector/line_starts.h"

#include <algorithm>
#include <cstring>

#include "vector/kernel_table.h"

namespace zepra {

void line_start_bits(const start_tests& tests, const unsigned char* p, size_t positions,
                     size_t readable, uint64_t* line_ends, uint64_t* marked) {
  if (positions == 0) return;
  const vector_kernels::line_starts_fn kernel = vector_kernels::active().line_starts;
  const size_t blocks = (positions + 63) / 64;
  constexpr size_t kReach = 64 + vector_kernels::kLineStartsPast;  // the bytes one block reads
  // Whole blocks whose reads stay in the readable bytes, then the last ones in a zero-padded
  // copy of what is readable of them: a CR there has no LF after it, and a test reads zeros.
  size_t whole = readable >= kReach ? std::min(blocks, (readable - kReach) / 64 + 1) : 0;
  if (whole > 0) kernel(tests, p, whole, line_ends, marked);
  for (size_t b = whole; b < blocks; ++b) {
    unsigned char padded[kReach] = {};
    std::memcpy(padded, p + 64 * b, std::min(readable - 64 * b, kReach));
    kernel(tests, padded, 1, line_ends + b, marked + b);
  }
  if (positions % 64 != 0) {
    const uint64_t kept = (uint64_t{1} << (positions % 64)) - 1;
    line_ends[blocks - 1] &= kept;
    marked[blocks - 1] &= kept;
  }
}

}  // namespace zepra
