// The portable string filter kernel: the nibble look-ups position by position.
#include "vector/kernel_table.h"

namespace zepra::vector_kernels {

void candidates_scalar(const nibble_masks& masks, const unsigned char* p, size_t blocks,
                       uint64_t* bits) {
  for (size_t k = 0; k < blocks; ++k, p += 64) {
    uint64_t found = 0;
    for (unsigned i = 0; i < 64; ++i) {
      unsigned shared = 0xff;
      for (int j = 0; j < masks.prefix; ++j) {
        unsigned char byte = p[i + j];
        shared &= masks.low[j][byte & 15] & masks.high[j][byte >> 4];
      }
      found |= uint64_t{shared != 0} << i;
    }
    bits[k] = found;
  }
}

}  // namespace zepra::vector_kernels
