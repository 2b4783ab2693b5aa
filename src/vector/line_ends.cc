// CR LF search over the CR and LF bitmaps of the active kernel.
#include "vector/line_ends.h"

#include <bit>
#include <cstring>

#include "vector/line_end_kernels.h"
#include "vector/vector_level.h"

namespace zepra {
namespace {

using vector_kernels::byte_masks_fn;

byte_masks_fn active_kernel() {
#if defined(__x86_64__)
  switch (active_vector_level()) {
    case vector_level::avx2:
      return vector_kernels::byte_masks_avx2;
    case vector_level::sse2:
    case vector_level::ssse3:
      return vector_kernels::byte_masks_sse2;
    case vector_level::scalar:
      break;
  }
#endif
  return vector_kernels::byte_masks_scalar;
}

// The bitmaps of the block of 64 bytes at p + at, or of what is left of the range from there,
// zero-padded.
void block_masks(byte_masks_fn kernel, const unsigned char* p, size_t n, size_t at, uint64_t& cr,
                 uint64_t& lf) {
  if (n - at >= 64) {
    kernel(p + at, 1, &cr, &lf);
    return;
  }
  unsigned char padded[64] = {};
  std::memcpy(padded, p + at, n - at);
  kernel(padded, 1, &cr, &lf);
}

// A CR LF bitmap from a block's CR and LF bitmaps and the LF bit of the byte after the block.
uint64_t pairs(uint64_t cr, uint64_t lf, uint64_t lf_after) {
  return cr & ((lf >> 1) | (lf_after << 63));
}

}  // namespace

uint64_t crlf_block(const unsigned char* p) {
  uint64_t cr = 0;
  uint64_t lf = 0;
  active_kernel()(p, 1, &cr, &lf);
  return pairs(cr, lf, p[64] == '\n');
}

void crlf_bits(const unsigned char* p, size_t n, uint64_t* bits) {
  constexpr size_t kChunk = 16;  // blocks per kernel call
  byte_masks_fn kernel = active_kernel();
  size_t blocks = (n + 63) / 64;
  uint64_t cr[kChunk];
  uint64_t lf[kChunk];
  uint64_t prev_cr = 0;
  uint64_t prev_lf = 0;
  for (size_t b = 0; b < blocks;) {
    size_t whole = n / 64 - b;  // whole blocks left
    size_t m = whole >= kChunk ? kChunk : whole;
    if (m > 0) {
      kernel(p + 64 * b, m, cr, lf);
    } else {
      m = 1;
      block_masks(kernel, p, n, 64 * b, cr[0], lf[0]);
    }
    // Each block's pairs are known once the next block's LF bitmap is.
    for (size_t k = 0; k < m; ++k, ++b) {
      if (b > 0) bits[b - 1] = pairs(prev_cr, prev_lf, lf[k] & 1);
      prev_cr = cr[k];
      prev_lf = lf[k];
    }
  }
  if (blocks > 0) bits[blocks - 1] = pairs(prev_cr, prev_lf, 0);
}

void crlf_bits(const unsigned char* p, size_t positions, size_t readable, uint64_t* bits) {
  if (positions == 0) return;
  crlf_bits(p, positions, bits);
  if (readable > positions && p[positions - 1] == '\r' && p[positions] == '\n') {
    bits[(positions - 1) / 64] |= uint64_t{1} << ((positions - 1) % 64);
  }
}

size_t find_crlf(const unsigned char* p, size_t n) {
  byte_masks_fn kernel = active_kernel();
  for (size_t at = 0; at < n; at += 64) {
    uint64_t cr = 0;
    uint64_t lf = 0;
    block_masks(kernel, p, n, at, cr, lf);
    uint64_t after = n - at > 64 && p[at + 64] == '\n';
    uint64_t found = pairs(cr, lf, after);
    if (found != 0) return at + static_cast<size_t>(std::countr_zero(found));
  }
  return kNoCrLf;
}

}  // namespace zepra
