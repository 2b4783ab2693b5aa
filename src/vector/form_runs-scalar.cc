// The portable form run kernels: ASCII and LF found eight bytes at a time in a 64-bit word,
// three-byte sequences decoded one at a time.
#include <bit>
#include <cstring>

#include "vector/kernel_table.h"

namespace zepra::vector_kernels {
namespace {

constexpr uint64_t kOnes = 0x0101010101010101;
constexpr uint64_t kHighBits = 0x8080808080808080;

uint64_t load_word(const unsigned char* p) {
  uint64_t word;
  std::memcpy(&word, p, sizeof word);
  return word;
}

// The high bits of the LF bytes of `word`: the classic zero-byte test, whose lowest bit is
// exact (it may mark false bytes only above a true one).
uint64_t lf_bits(uint64_t word) {
  uint64_t x = word ^ (kOnes * '\n');
  return (x - kOnes) & ~x & kHighBits;
}

bool has_lf(uint64_t word) { return lf_bits(word) != 0; }

}  // namespace

form_run utf8_runs_scalar(const uint16_t* codes, const unsigned char* in, size_t size,
                          bool lf_to_crlf, unsigned char* out) {
  size_t i = 0;
  size_t o = 0;
  while (i < size) {
    if (i + 8 <= size) {
      uint64_t word = load_word(in + i);
      if ((word & kHighBits) == 0 && !(lf_to_crlf && has_lf(word))) {
        std::memcpy(out + o, &word, sizeof word);
        i += 8;
        o += 8;
        continue;
      }
    }
    unsigned char lead = in[i];
    if (lead < 0x80) {
      o += put_byte(lead, lf_to_crlf, out + o);
      ++i;
      continue;
    }
    if ((lead & 0xF0) != 0xE0 || i + 3 > size) break;
    unsigned char second = in[i + 1];
    unsigned char third = in[i + 2];
    if ((second & 0xC0) != 0x80 || (third & 0xC0) != 0x80) break;
    uint32_t code_point = (lead & 0x0Fu) << 12 | (second & 0x3Fu) << 6 | (third & 0x3Fu);
    uint16_t code = codes[code_point];
    if (code_point < 0x800 || (code & 0x8000) == 0) break;
    out[o] = static_cast<unsigned char>(code >> 8);
    out[o + 1] = static_cast<unsigned char>(code & 0xFF);
    i += 3;
    o += 2;
  }
  return {i, o};
}

// A word at a time: a word without a LF is copied whole; in one with a LF the bytes up to the
// first LF are kept, CR LF written, and the search goes on after that LF. The word is stored
// whole before its LF is found, which the room for twice the input allows.
form_run lf_runs_scalar(const unsigned char* in, size_t size, unsigned char* out) {
  size_t i = 0;
  size_t o = 0;
  if constexpr (std::endian::native == std::endian::little) {
    while (i + 8 <= size) {
      uint64_t word = load_word(in + i);
      std::memcpy(out + o, &word, sizeof word);
      uint64_t lfs = lf_bits(word);
      if (lfs == 0) {
        i += 8;
        o += 8;
        continue;
      }
      auto before = static_cast<size_t>(std::countr_zero(lfs)) / 8;
      o += before;
      out[o++] = '\r';
      out[o++] = '\n';
      i += before + 1;
    }
  }
  for (; i < size; ++i) {
    if (in[i] == '\n') out[o++] = '\r';
    out[o++] = in[i];
  }
  return {i, o};
}

}  // namespace zepra::vector_kernels
