// prefix_loops: a string filter kernel run through the loop of its prefix length. Internal to
// src/vector.
//
// A kernel writes its loop once, as a template over the prefix length (Loop<kPrefix>::run, with
// the signature of candidates_fn), and calls run_prefix_loop<Loop>(): there is one loop per
// length, so that the loop over the prefix bytes unrolls, and masks.prefix (1 to
// nibble_masks::kMaxPrefix) picks the one that runs. Each kernel file names its loop template
// after its instruction set: the linker may merge what the instantiations of two files share
// under one name, such as a table of their loops, and so run one level's loops at another
// level; the switch below keeps no such table.
#ifndef ZEPRA_VECTOR_PREFIX_LOOPS_H_
#define ZEPRA_VECTOR_PREFIX_LOOPS_H_

#include <cstddef>
#include <cstdint>

#include "vector/kernel_table.h"

namespace zepra::vector_kernels {

template <template <int> class Loop>
inline void run_prefix_loop(const nibble_masks& masks, const unsigned char* p, size_t blocks,
                            uint64_t* bits) {
  static_assert(nibble_masks::kMaxPrefix == 8);
  switch (masks.prefix) {
    case 1:
      return Loop<1>::run(masks, p, blocks, bits);
    case 2:
      return Loop<2>::run(masks, p, blocks, bits);
    case 3:
      return Loop<3>::run(masks, p, blocks, bits);
    case 4:
      return Loop<4>::run(masks, p, blocks, bits);
    case 5:
      return Loop<5>::run(masks, p, blocks, bits);
    case 6:
      return Loop<6>::run(masks, p, blocks, bits);
    case 7:
      return Loop<7>::run(masks, p, blocks, bits);
    default:
      return Loop<8>::run(masks, p, blocks, bits);
  }
}

}  // namespace zepra::vector_kernels

#endif  // ZEPRA_VECTOR_PREFIX_LOOPS_H_
