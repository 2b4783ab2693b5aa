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
  constexpr size_t kReach = 64 + 1;  // the bytes one block's search reads
  // Whole blocks whose reads stay in the readable bytes, then the last block, if its reads run
  // past them, in a zero-padded copy of what is readable of it. A zero never stands for a
  // missing byte: a pair read there is cleared below when its second byte is not readable.
  size_t whole = readable >= kReach ? std::min(blocks, (readable - kReach) / 64 + 1) : 0;
  if (whole > 0) kernel(pair.first, pair.second, p, whole, bits);
  for (size_t b = whole; b < blocks; ++b) {
    unsigned char padded[kReach] = {};
    std::memcpy(padded, p + 64 * b, std::min(readable - 64 * b, kReach));
    kernel(pair.first, pair.second, padded, 1, bits + b);
  }
  // A pair needs its second byte readable: a first byte at the last readable byte has none.
  if (readable == positions) {
    bits[(positions - 1) / 64] &= ~(uint64_t{1} << ((positions - 1) % 64));
  }
  if (positions % 64 != 0) bits[blocks - 1] &= (uint64_t{1} << (positions % 64)) - 1;
}

}  // namespace zepra
