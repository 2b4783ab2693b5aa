// padded_blocks: runs a kernel over 64-position blocks without reading past the readable bytes.
//
// A kernel that reads kReach bytes per 64 positions runs on the given bytes for the whole blocks
// whose reads stay within `readable`, then once per remaining block on a zero-padded copy of what
// is readable of it. `kernel(bytes, blocks, first_block)` is called for each such run. Requires
// readable >= positions.
#ifndef ZEPRA_VECTOR_PADDED_BLOCKS_H_
#define ZEPRA_VECTOR_PADDED_BLOCKS_H_

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace zepra {

template <size_t kReach, typename Kernel>
void run_padded_blocks(const unsigned char* p, size_t positions, size_t readable, Kernel kernel) {
  static_assert(kReach >= 64);
  const size_t blocks = (positions + 63) / 64;
  const size_t whole = readable >= kReach ? std::min(blocks, (readable - kReach) / 64 + 1) : 0;
  if (whole > 0) kernel(p, whole, size_t{0});
  for (size_t b = whole; b < blocks; ++b) {
    unsigned char padded[kReach] = {};
    std::memcpy(padded, p + 64 * b, std::min(readable - 64 * b, kReach));
    kernel(static_cast<const unsigned char*>(padded), size_t{1}, b);
  }
}

}  // namespace zepra

#endif  // ZEPRA_VECTOR_PADDED_BLOCKS_H_
