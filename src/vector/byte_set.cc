// The byte set search over the kernel of the active level.
#include "vector/byte_set.h"

#include <cstring>

#include "vector/kernel_table.h"

namespace zepra {

void byte_set_bits(const byte_set& set, const unsigned char* p, size_t n, uint64_t* bits) {
  if (n == 0) return;
  const vector_kernels::byte_set_fn kernel = vector_kernels::active().byte_set_bits;
  const size_t whole = n / 64;
  if (whole > 0) kernel(set, p, whole, bits);
  if (n % 64 == 0) return;
  unsigned char padded[64] = {};
  std::memcpy(padded, p + 64 * whole, n % 64);
  kernel(set, padded, 1, bits + whole);
  bits[whole] &= (uint64_t{1} << (n % 64)) - 1;
}

}  // namespace zepra
