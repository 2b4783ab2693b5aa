// prefix_loops: a string filter kernel run through the loop of its prefix length. Internal to
// src/vector.
//
// A kernel writes its loop once, as a template over the prefix length (Loop<kPrefix>::run, with
// the signature of candidates_fn), and calls run_prefix_loop<Loop>(): there is one loop per
// length, so that the loop over the prefix bytes unrolls, and masks.prefix (1 to
// nibble_masks::kMaxPrefix) picks the one that runs.
#ifndef ZEPRA_VECTOR_PREFIX_LOOPS_H_
#define ZEPRA_VECTOR_PREFIX_LOOPS_H_

#include <cstddef>
#include <cstdint>
#include <iterator>

#include "vector/kernel_table.h"

namespace zepra::vector_kernels {

template <template <int> class Loop>
void run_prefix_loop(const nibble_masks& masks, const unsigned char* p, size_t blocks,
                     uint64_t* bits) {
  static constexpr candidates_fn kLoops[] = {Loop<1>::run, Loop<2>::run, Loop<3>::run,
                                             Loop<4>::run, Loop<5>::run, Loop<6>::run,
                                             Loop<7>::run, Loop<8>::run};
  static_assert(std::size(kLoops) == nibble_masks::kMaxPrefix);
  kLoops[masks.prefix - 1](masks, p, blocks, bits);
}

}  // namespace zepra::vector_kernels

#endif  // ZEPRA_VECTOR_PREFIX_LOOPS_H_
