// The byte pair search over the kernel of the active level.
#include "vector/byte_pairs.h"

#include "vector/kernel_table.h"
#include "vector/padded_blocks.h"

namespace zepra {

void byte_pair_bits(byte_pair pair, const unsigned char* p, size_t positions, size_t readable,
                    uint64_t* bits) {
  if (positions == 0) return;
  const vector_kernels::byte_pairs_fn kernel = vector_kernels::active().byte_pairs;
  const size_t blocks = (positions + 63) / 64;
  // The last block, if its reads run past the readable bytes, is searched in a zero-padded copy
  // of what is readable of it. A zero never stands for a missing byte: a pair read there is
  // cleared below when its second byte is not readable.
  run_padded_blocks<64 + 1>(p, positions, readable,
                            [&](const unsigned char* bytes, size_t count, size_t first) {
                              kernel(pair.first, pair.second, bytes, count, bits + first);
                            });
  // A pair needs its second byte readable: a first byte at the last readable byte has none.
  if (readable == positions) {
    bits[(positions - 1) / 64] &= ~(uint64_t{1} << ((positions - 1) % 64));
  }
  if (positions % 64 != 0) bits[blocks - 1] &= (uint64_t{1} << (positions % 64)) - 1;
}

}  // namespace zepra
