// The portable byte set kernel: one look-up per byte.
#include "vector/kernel_table.h"

namespace zepra::vector_kernels {

void byte_set_scalar(const byte_set& set, const unsigned char* p, size_t blocks, uint64_t* bits) {
  for (size_t k = 0; k < blocks; ++k, p += 64) {
    uint64_t found = 0;
    for (unsigned i = 0; i < 64; ++i) found |= uint64_t{set.contains(p[i])} << i;
    bits[k] = found;
  }
}

}  // namespace zepra::vector_kernels
