// The line start search over the kernel of the active level.
#include "vector/line_starts.h"

#include "vector/kernel_table.h"
#include "vector/padded_blocks.h"

namespace zepra {

void line_start_bits(const start_tests& tests, const unsigned char* p, size_t positions,
                     size_t readable, uint64_t* line_ends, uint64_t* marked) {
  if (positions == 0) return;
  const vector_kernels::line_starts_fn kernel = vector_kernels::active().line_starts;
  const size_t blocks = (positions + 63) / 64;
  // The last blocks, where their reads run past the readable bytes, are searched in a
  // zero-padded copy of what is readable of them: a CR there has no LF after it, and a test reads
  // zeros.
  run_padded_blocks<64 + vector_kernels::kLineStartsPast>(
      p, positions, readable, [&](const unsigned char* bytes, size_t count, size_t first) {
        kernel(tests, bytes, count, line_ends + first, marked + first);
      });
  if (positions % 64 != 0) {
    const uint64_t kept = (uint64_t{1} << (positions % 64)) - 1;
    line_ends[blocks - 1] &= kept;
    marked[blocks - 1] &= kept;
  }
}

}  // namespace zepra
