// The byte pair search over the kernel of the active level.
#include "vector/byte_pairs.h"

#include <algorithm>
#include <cstring>

#include "vector/kernel_table.h"

namespace zepra {

void byte_pair_bits(byte_pair pair, const unsigned char* p, size_t positions, size_t readable,
                    uint64_t* bits) {
  if (positions == 0) return;
  const vector_kernels::byte_pairs_fn kernel = vector_kernels::active().byte_pairs;
  const size_t blocks = (positions + 63) / 64;
  const size_t reach = 64 + pair.distance;  // the bytes one block's search reads
  // Whole blocks whose reads stay in the readable bytes, then each other block in a zero-padded
  // copy of what is readable of it. A zero never stands for a missing byte: the pairs read
  // there are cleared below when their second byte is not readable, and a zero `second` is
  // left to the exact test of the last positions.
  size_t whole = readable >= reach ? std::min(blocks, (readable - reach) / 64 + 1) : 0;
  if (whole > 0) kernel(pair.first, pair.second, pair.distance, p, whole, bits);
  for (size_t b = whole; b < blocks; ++b) {
    unsigned char padded[64 + kMaxPairDistance] = {};
    std::memcpy(padded, p + 64 * b, std::min(readable - 64 * b, reach));
    kernel(pair.first, pair.second, pair.distance, padded, 1, bits + b);
  }
  // A pair needs its second byte readable: the positions from readable - distance on have none.
  size_t last = readable >= pair.distance ? readable - pair.distance : 0;
  for (size_t i = last; i < blocks * 64; ++i) {
    if (i < positions) bits[i / 64] &= ~(uint64_t{1} << (i % 64));
  }
  if (positions % 64 != 0) bits[blocks - 1] &= (uint64_t{1} << (positions % 64)) - 1;
}

}  // namespace zepra
