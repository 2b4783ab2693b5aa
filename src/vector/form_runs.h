// form_runs: the runs of a file's bytes that convert into its CP932 CR LF form without care,
// converted with the kernels of the active vector level.
//
// utf8_form_runs converts UTF-8 from in[0] on: ASCII bytes are copied, each LF written as CR LF
// when `lf_to_crlf`, and each three-byte sequence whose character has a double-byte code in
// `codes` gives its two bytes; a kernel may also write the one byte of a character with a
// single-byte code (a half-width katakana), or stop there. `codes` is the flat table of
// cp932_flat_codes() (cp932_form.h): 0x10001 entries by code point, in which only a double-byte
// code has bit 15 set and only a single-byte code is below 0x100. It stops at the first byte
// that is none of these (another sequence, a stray byte, a character with no bytes or 〓), or
// when fewer bytes are left than a whole vector needs, and says how far it got: the caller
// converts that byte and calls again. lf_form_runs copies every byte, each LF written as CR LF,
// and stops near the end as well.
//
// Both read only in[0, size), and write out[0, 2 * size) at most: `out` must have that room.
// Every level converts the same bytes the same way; only where it stops may differ.
//
// Measured in one interleaved run of 5 rounds, one core, on the 256 MiB natural-text log held
// in memory and converted in 256 KiB blocks: UTF-8 1.58 GB/s with the AVX2 kernel, 1.17 GB/s
// with the portable one, 0.94 GB/s by the conversion before these kernels; LF 4.0, 3.4 and
// 3.2 GB/s. On the 1 GiB log of bench/run_forms (README) the UTF-8 form of zepra n takes 0.59
// of its time before. The AVX2 kernel converting the half-width katakana inside the runs (the
// natural log stopped it at one about every 240 bytes, and now not at all) and the rest of a
// partial step at once: 1.85 GB/s against 1.72 (CR LF) and 1.60 against 1.48 (LF) on 64 MiB of
// that log, best of 5 interleaved rounds, one core; zepra n on the 1 GiB UTF-8 log 0.87 and 0.95
// of its time before in two interleaved runs of bench/run_forms (README). The portable kernel
// does not: the same in it measured 1.06 GB/s against 1.23 (forced to that level, same rounds).
#ifndef ZEPRA_VECTOR_FORM_RUNS_H_
#define ZEPRA_VECTOR_FORM_RUNS_H_

#include <cstddef>
#include <cstdint>

namespace zepra {

struct form_run {
  size_t consumed = 0;  // input bytes converted
  size_t produced = 0;  // output bytes written
};

// Writes a byte that stands for itself in the CP932 CR LF form (ASCII, or any byte of a file
// read byte for byte), a LF as CR LF when `lf_to_crlf`, and returns how many bytes it wrote:
// the one-byte step of every conversion.
inline size_t put_byte(unsigned char b, bool lf_to_crlf, unsigned char* out) {
  size_t n = 0;
  if (b == '\n' && lf_to_crlf) out[n++] = '\r';
  out[n++] = b;
  return n;
}

form_run utf8_form_runs(const uint16_t* codes, const unsigned char* in, size_t size,
                        bool lf_to_crlf, unsigned char* out);
form_run lf_form_runs(const unsigned char* in, size_t size, unsigned char* out);

}  // namespace zepra

#endif  // ZEPRA_VECTOR_FORM_RUNS_H_
