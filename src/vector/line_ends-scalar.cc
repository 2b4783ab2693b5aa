// The portable line-end kernel: the CR and LF bitmaps byte by byte.
#include "vector/line_end_kernels.h"

namespace zepra::vector_kernels {

void byte_masks_scalar(const unsigned char* p, size_t blocks, uint64_t* cr, uint64_t* lf) {
  for (size_t k = 0; k < blocks; ++k, p += 64) {
    uint64_t r = 0;
    uint64_t l = 0;
    for (unsigned i = 0; i < 64; ++i) {
      r |= uint64_t{p[i] == '\r'} << i;
      l |= uint64_t{p[i] == '\n'} << i;
    }
    cr[k] = r;
    lf[k] = l;
  }
}

}  // namespace zepra::vector_kernels
