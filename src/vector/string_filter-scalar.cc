// The portable string filter kernel: one look-up of the first two bytes per position, then the
// nibble look-ups of the other prefix bytes at the few positions that pass it.
//
// It serves the CPUs without byte shuffles (scalar and sse2 levels). BM_candidates, 16 MiB
// natural log, MiB/s, the nibble look-ups at every position against this: classic 16 strings
// 155 / 837, natural 16 159 / 439, natural 256 125 / 232, short 256 90 / 122. The youbun walk
// over its bitmaps (BM_youbun_index_walk) then runs at 496, 317, 153 and 97 MiB/s, where the
// byte-pair table walk that served these levels before ran at 1379, 390, 218 and 198.
#include <bit>

#include "vector/kernel_table.h"

namespace zepra::vector_kernels {
namespace {

// Whether the nibble tables give the bytes at p a shared bucket.
bool shares_bucket(const nibble_masks& masks, const unsigned char* p) {
  unsigned shared = 0xff;
  for (int j = 0; j < masks.prefix; ++j) {
    shared &= masks.low[j][p[j] & 15] & masks.high[j][p[j] >> 4];
  }
  return shared != 0;
}

// With a prefix of one byte a position reads no byte after its own.
void one_byte_candidates(const nibble_masks& masks, const unsigned char* p, size_t blocks,
                         uint64_t* bits) {
  for (size_t k = 0; k < blocks; ++k, p += 64) {
    uint64_t found = 0;
    for (unsigned i = 0; i < 64; ++i) found |= uint64_t{shares_bucket(masks, p + i)} << i;
    bits[k] = found;
  }
}

}  // namespace

void candidates_scalar(const nibble_masks& masks, const unsigned char* p, size_t blocks,
                       uint64_t* bits) {
  if (masks.prefix == 1) return one_byte_candidates(masks, p, blocks, bits);
  const uint64_t* starts = masks.two_byte_starts;
  for (size_t k = 0; k < blocks; ++k, p += 64) {
    uint64_t found = 0;
    for (unsigned i = 0; i < 64; ++i) {
      const unsigned key = p[i] | unsigned{p[i + 1]} << 8;
      found |= ((starts[key / 64] >> (key % 64)) & 1) << i;
    }
    if (masks.prefix > 2) {
      for (uint64_t rest = found; rest != 0; rest &= rest - 1) {
        const unsigned i = static_cast<unsigned>(std::countr_zero(rest));
        if (!shares_bucket(masks, p + i)) found &= ~(uint64_t{1} << i);
      }
    }
    bits[k] = found;
  }
}

}  // namespace zepra::vector_kernels
