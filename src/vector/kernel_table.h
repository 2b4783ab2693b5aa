// kernel_table: the one place where the kernels of a vector level are picked. Internal to
// src/vector: the concepts' headers (byte_pairs.h, string_filter.h) are what the
// rest of the code calls.
//
// Every kernel comes in one version per instruction set, each in a file of its own
// (*-scalar.cc, *-sse2.cc, *-ssse3.cc, *-avx2.cc, *-avx512.cc, *-neon.cc), all with the
// signature below; an x86-64 file above the baseline carries its target on its functions, so
// that the build needs no flags for it and the code runs only where the CPU has it. A
// kernel_table holds one version of each for a level: the best one at or below it. active()
// is the table of the active level: picked from the CPU at its first call, changed only by
// use_level() (through force_vector_level, for tests and benchmarks).
//
// The kernels work on whole blocks of 64 positions and write one bitmap word per block (bit i:
// position 64 * k + i of block k). Each reads exactly the bytes its comment names and nothing
// else; the callers keep those reads inside the bytes they were given.
#ifndef ZEPRA_VECTOR_KERNEL_TABLE_H_
#define ZEPRA_VECTOR_KERNEL_TABLE_H_

#include <cstddef>
#include <cstdint>

#include "vector/form_runs.h"
#include "vector/line_starts.h"
#include "vector/string_filter.h"
#include "vector/vector_level.h"

namespace zepra::vector_kernels {

// Bit i of block k: p[64k + i] == first and p[64k + i + 1] == second. Reads
// p[0, 64 * blocks + 1).
using byte_pairs_fn = void (*)(unsigned char first, unsigned char second, const unsigned char* p,
                               size_t blocks, uint64_t* bits);

// The bytes a line start kernel reads past its blocks: a test at the last position's line reads
// up to its last column.
inline constexpr size_t kLineStartsPast = 1 + kStartColumns;

// Bit i of block k of line_ends: p[64k + i] is CR and the byte after it LF; of marked: also one
// of the tests holds on the bytes from p[64k + i + 2] (line_starts.h). Reads
// p[0, 64 * blocks + kLineStartsPast).
using line_starts_fn = void (*)(const start_tests& tests, const unsigned char* p, size_t blocks,
                                uint64_t* line_ends, uint64_t* marked);

// Bit i of block k: position 64k + i is a candidate of the nibble masks (string_filter.h).
// Reads p[0, 64 * blocks + masks.prefix - 1).
using candidates_fn = void (*)(const nibble_masks& masks, const unsigned char* p, size_t blocks,
                               uint64_t* bits);

// Bit i of block k: with a = p[64k + i] and b the byte after it, bit h & 7 of tables[h >> 3] is
// set for h = ((a ^ b << 1) & 0x7f) << 3 | (b >> 6) | (a >> 5 & 4), or bit g & 7 of
// tables[128 + (g >> 3)] for g = (w * 0x9e3779b1) >> 22 (32-bit), w the four bytes from
// p[64k + i] as a little-endian word (string_filter.h's hashed first bytes). Reads
// p[0, 64 * blocks + 3).
using start_hits_fn = void (*)(const uint8_t* tables, const unsigned char* p, size_t blocks,
                               uint64_t* bits);

// The form runs (form_runs.h), with their contracts. Read in[0, size), write out[0, 2 * size).
using utf8_runs_fn = form_run (*)(const uint16_t* codes, const unsigned char* in, size_t size,
                                  bool lf_to_crlf, unsigned char* out);
using lf_runs_fn = form_run (*)(const unsigned char* in, size_t size, unsigned char* out);

struct kernel_table {
  vector_level level;
  byte_pairs_fn byte_pairs;
  line_starts_fn line_starts;
  candidates_fn candidates;
  start_hits_fn start_hits;  // null below byte permutes: the exact look-ups alone are faster
  utf8_runs_fn utf8_runs;
  lf_runs_fn lf_runs;
};

const kernel_table& active();
void use_level(vector_level level);

void byte_pairs_scalar(unsigned char first, unsigned char second, const unsigned char* p,
                       size_t blocks, uint64_t* bits);
void line_starts_scalar(const start_tests& tests, const unsigned char* p, size_t blocks,
                        uint64_t* line_ends, uint64_t* marked);
void candidates_scalar(const nibble_masks& masks, const unsigned char* p, size_t blocks,
                       uint64_t* bits);
form_run utf8_runs_scalar(const uint16_t* codes, const unsigned char* in, size_t size,
                          bool lf_to_crlf, unsigned char* out);
form_run lf_runs_scalar(const unsigned char* in, size_t size, unsigned char* out);
#if defined(__x86_64__)
form_run utf8_runs_avx2(const uint16_t* codes, const unsigned char* in, size_t size,
                        bool lf_to_crlf, unsigned char* out);
form_run lf_runs_avx2(const unsigned char* in, size_t size, unsigned char* out);
form_run lf_runs_avx512(const unsigned char* in, size_t size, unsigned char* out);
void byte_pairs_sse2(unsigned char first, unsigned char second, const unsigned char* p,
                     size_t blocks, uint64_t* bits);
void byte_pairs_avx2(unsigned char first, unsigned char second, const unsigned char* p,
                     size_t blocks, uint64_t* bits);
void line_starts_avx2(const start_tests& tests, const unsigned char* p, size_t blocks,
                      uint64_t* line_ends, uint64_t* marked);
void candidates_ssse3(const nibble_masks& masks, const unsigned char* p, size_t blocks,
                      uint64_t* bits);
void candidates_avx2(const nibble_masks& masks, const unsigned char* p, size_t blocks,
                     uint64_t* bits);
void candidates_avx512(const nibble_masks& masks, const unsigned char* p, size_t blocks,
                       uint64_t* bits);
void start_hits_avx512(const uint8_t* tables, const unsigned char* p, size_t blocks,
                       uint64_t* bits);
#endif
#if defined(__aarch64__)
void byte_pairs_neon(unsigned char first, unsigned char second, const unsigned char* p,
                     size_t blocks, uint64_t* bits);
void candidates_neon(const nibble_masks& masks, const unsigned char* p, size_t blocks,
                     uint64_t* bits);
#endif

}  // namespace zepra::vector_kernels

#endif  // ZEPRA_VECTOR_KERNEL_TABLE_H_
