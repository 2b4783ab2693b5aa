// The portable line start kernel: the CR LF pairs by the portable byte pair kernel, then the
// tests at each of them.
#include <bit>

#include "vector/kernel_table.h"

namespace zepra::vector_kernels {

void line_starts_scalar(const start_tests& tests, const unsigned char* p, size_t blocks,
                        uint64_t* line_ends, uint64_t* marked) {
  byte_pairs_scalar('\r', '\n', p, blocks, line_ends);
  for (size_t k = 0; k < blocks; ++k) {
    uint64_t found = 0;
    for (uint64_t ends = line_ends[k]; ends != 0; ends &= ends - 1) {
      const unsigned i = static_cast<unsigned>(std::countr_zero(ends));
      const unsigned char* line = p + 64 * k + i + 2;
      bool picked = false;
      for (size_t t = 0; t < tests.byte_count; ++t) {
        picked |= line[tests.bytes[t].column] == tests.bytes[t].byte;
      }
      for (size_t t = 0; t < tests.pair_count; ++t) {
        const start_pair& s = tests.pairs[t];
        picked |= line[s.column] == s.first && line[s.column + 1] == s.second;
      }
      found |= uint64_t{picked} << i;
    }
    marked[k] = found;
  }
}

}  // namespace zepra::vector_kernels
