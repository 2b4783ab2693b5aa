// The string filter's kernels: one per instruction set, all with the same signature. Internal
// to src/vector: string_filter.h is the interface the rest of the code calls.
//
// candidate_bits(masks, p, blocks, bits) writes, for each block k of 64 positions, the
// candidate bitmap bits[k] of the positions p + 64 * k to p + 64 * k + 63 (string_filter.h
// says what a candidate is). It reads the bytes p[0, 64 * blocks + masks.prefix - 1) and
// nothing else.
#ifndef ZEPRA_VECTOR_STRING_FILTER_KERNELS_H_
#define ZEPRA_VECTOR_STRING_FILTER_KERNELS_H_

#include <cstddef>
#include <cstdint>

#include "vector/string_filter.h"

namespace zepra::vector_kernels {

using candidate_bits_fn = void (*)(const nibble_masks& masks, const unsigned char* p, size_t blocks,
                                   uint64_t* bits);

void candidate_bits_scalar(const nibble_masks& masks, const unsigned char* p, size_t blocks,
                           uint64_t* bits);
#if defined(__x86_64__)
void candidate_bits_ssse3(const nibble_masks& masks, const unsigned char* p, size_t blocks,
                          uint64_t* bits);
void candidate_bits_avx2(const nibble_masks& masks, const unsigned char* p, size_t blocks,
                         uint64_t* bits);
#endif

}  // namespace zepra::vector_kernels

#endif  // ZEPRA_VECTOR_STRING_FILTER_KERNELS_H_
