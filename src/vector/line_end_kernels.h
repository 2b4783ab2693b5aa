// The line-end kernels: one per instruction set, all with the same signature. Internal to
// src/vector: line_ends.h is the interface the rest of the code calls.
//
// byte_masks(p, blocks, cr, lf) looks at the bytes p[0, 64 * blocks) and writes, for each
// block k of 64 bytes, the bitmaps cr[k] and lf[k] of its CR and LF bytes (bit i: byte
// p[64 * k + i]). It reads nothing outside those bytes.
#ifndef ZEPRA_VECTOR_LINE_END_KERNELS_H_
#define ZEPRA_VECTOR_LINE_END_KERNELS_H_

#include <cstddef>
#include <cstdint>

namespace zepra::vector_kernels {

using byte_masks_fn = void (*)(const unsigned char* p, size_t blocks, uint64_t* cr, uint64_t* lf);

void byte_masks_scalar(const unsigned char* p, size_t blocks, uint64_t* cr, uint64_t* lf);
#if defined(__x86_64__)
void byte_masks_sse2(const unsigned char* p, size_t blocks, uint64_t* cr, uint64_t* lf);
void byte_masks_avx2(const unsigned char* p, size_t blocks, uint64_t* cr, uint64_t* lf);
#endif

}  // namespace zepra::vector_kernels

#endif  // ZEPRA_VECTOR_LINE_END_KERNELS_H_
