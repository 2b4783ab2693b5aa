// The conversion into the CP932 CR LF form: runs of bytes that stay as they are are found a
// word at a time and copied whole; only what changes is looked at byte by byte.
#include "reader/cp932_form.h"

#include <bit>
#include <cstring>

#include "reader/native_word.h"
#include "text/unicode_to_cp932.h"
#include "text/utf8_sequence.h"

namespace zepra {
namespace {

constexpr uint64_t kEveryByte = 0x0101010101010101u;
constexpr uint64_t kHighBits = 0x8080808080808080u;

// The bits of the LF bytes of `word` (the high bit of each): the lowest one is exact, the
// classic test for a zero byte after the XOR marking at most false bytes above a true one.
uint64_t lf_bits(uint64_t word) {
  uint64_t x = word ^ ('\n' * kEveryByte);
  return (x - kEveryByte) & ~x & kHighBits;
}

// Copies the run of bytes from `i` that stay as they are (ASCII, but LF where LF changes), a
// word at a time where it can; returns where the run ends. `out` has room for the whole input.
size_t copy_plain_run(const unsigned char* in, size_t i, size_t size, bool lf_to_crlf,
                      unsigned char* out, size_t& o) {
  while (i + sizeof(uint64_t) <= size) {
    uint64_t word = native_word(in + i);
    if ((word & kHighBits) != 0 || (lf_to_crlf && lf_bits(word) != 0)) break;
    std::memcpy(out + o, &word, sizeof word);
    i += sizeof word;
    o += sizeof word;
  }
  while (i < size && in[i] < 0x80 && !(lf_to_crlf && in[i] == '\n')) out[o++] = in[i++];
  return i;
}

// Only LF changes. A word at a time: a word without a LF is copied whole; in one with a LF the
// bytes up to the first LF are kept, CR LF written, and the search goes on after that LF. The
// word is stored whole before its LF is found, which `out`'s room for twice the input allows.
form_step lf_to_crlf_only(const unsigned char* in, size_t size, unsigned char* out) {
  size_t i = 0;
  size_t o = 0;
  if constexpr (std::endian::native == std::endian::little) {
    while (i + sizeof(uint64_t) <= size) {
      uint64_t word = native_word(in + i);
      std::memcpy(out + o, &word, sizeof word);
      uint64_t lfs = lf_bits(word);
      if (lfs == 0) {
        i += sizeof word;
        o += sizeof word;
        continue;
      }
      size_t before = static_cast<size_t>(std::countr_zero(lfs)) / 8;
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
  return {size, o, 0};
}

// The code of every code point of the Basic Multilingual Plane (cp932::encode_bmp) in one flat
// table, made at first use, so that a character costs one look-up; U+FEFF gives no bytes. One
// entry more, so that a look-up may load four bytes at any code point.
struct bmp_table {
  uint16_t codes[0x10001];
  bmp_table() {
    for (uint32_t code_point = 0; code_point < 0x10000; ++code_point) {
      codes[code_point] = cp932::encode_bmp(code_point);
    }
    codes[0xFEFF] = cp932::kNoBytes;
    codes[0x10000] = cp932::kNotEncoded;
  }
};

const uint16_t* bmp_codes() {
  static const bmp_table table;
  return table.codes;
}

uint16_t encode(const uint16_t* bmp, uint32_t code_point) {
  return code_point < 0x10000 ? bmp[code_point] : cp932::encode_beyond_pages(code_point);
}

// Writes the CP932 bytes of `code`, a code of cp932::encode(); counts it when it becomes 〓.
size_t put_code(uint16_t code, unsigned char* out, uint64_t& replaced) {
  if (code >= 0x100 && code < cp932::kNoBytes) {  // a double-byte character, the most common
    out[0] = static_cast<unsigned char>(code >> 8);
    out[1] = static_cast<unsigned char>(code & 0xFF);
    return 2;
  }
  if (code < 0x100) {
    out[0] = static_cast<unsigned char>(code);
    return 1;
  }
  if (code == cp932::kNoBytes) return 0;
  ++replaced;
  out[0] = kGeta[0];
  out[1] = kGeta[1];
  return 2;
}

bool is_continuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

form_step from_utf8(const unsigned char* in, size_t size, bool input_ends, bool lf_to_crlf,
                    unsigned char* out) {
  form_step step;
  const uint16_t* bmp = bmp_codes();
  size_t i = 0;
  size_t o = 0;
  while (i < size) {
    unsigned char lead = in[i];
    if (lead < 0x80) {
      if (lead == '\n' && lf_to_crlf) {  // a LF that becomes CR LF
        out[o++] = '\r';
        out[o++] = '\n';
        ++i;
        continue;
      }
      i = copy_plain_run(in, i, size, lf_to_crlf, out, o);
      continue;
    }
    // Most characters of Japanese text are three bytes, E1-EC or EE-EF with two continuation
    // bytes, which are always well-formed: decoded here without the general test.
    if (lead >= 0xE1 && lead != 0xED && lead <= 0xEF && i + 2 < size &&
        is_continuation(in[i + 1]) && is_continuation(in[i + 2])) {
      uint32_t code_point = (lead & 0x0Fu) << 12 | (in[i + 1] & 0x3Fu) << 6 | (in[i + 2] & 0x3Fu);
      o += put_code(bmp[code_point], out + o, step.replaced);
      i += 3;
      continue;
    }
    uint32_t code_point = 0;
    int length = utf8_sequence_at(in + i, size - i, code_point);
    if (length == kUtf8Cut && !input_ends) break;  // the next chunk completes it
    if (length <= 0) {                             // a byte outside a well-formed sequence
      out[o++] = in[i++];
      continue;
    }
    o += put_code(encode(bmp, code_point), out + o, step.replaced);
    i += static_cast<size_t>(length);
  }
  step.consumed = i;
  step.produced = o;
  return step;
}

}  // namespace

form_step convert_to_cp932_form(form_conversion conversion, const unsigned char* in, size_t size,
                                bool input_ends, unsigned char* out) {
  if (conversion.from_utf8) return from_utf8(in, size, input_ends, conversion.lf_to_crlf, out);
  if (conversion.lf_to_crlf) return lf_to_crlf_only(in, size, out);
  if (size > 0) std::memcpy(out, in, size);
  return {size, size, 0};
}

std::string cp932_form_of(form_conversion conversion, std::string_view bytes, uint64_t* replaced) {
  std::string out(bytes.size() * kMaxFormGrowth, '\0');
  form_step step =
      convert_to_cp932_form(conversion, reinterpret_cast<const unsigned char*>(bytes.data()),
                            bytes.size(), true, reinterpret_cast<unsigned char*>(out.data()));
  out.resize(step.produced);
  if (replaced != nullptr) *replaced += step.replaced;
  return out;
}

}  // namespace zepra
