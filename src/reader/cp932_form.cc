// The conversion into the CP932 CR LF form: runs of bytes that stay as they are are found a
// word at a time and copied whole; only what changes is looked at byte by byte.
#include "reader/cp932_form.h"

#include <cstring>

#include "text/unicode_to_cp932.h"
#include "text/utf8_sequence.h"

namespace zepra {
namespace {

constexpr uint64_t kEveryByte = 0x0101010101010101u;
constexpr uint64_t kHighBits = 0x8080808080808080u;

uint64_t load_word(const unsigned char* p) {
  uint64_t word;
  std::memcpy(&word, p, sizeof word);
  return word;
}

// Whether any byte of `word` is a LF (the classic test for a zero byte after the XOR).
bool has_lf(uint64_t word) {
  uint64_t x = word ^ ('\n' * kEveryByte);
  return ((x - kEveryByte) & ~x & kHighBits) != 0;
}

// The end of the run of bytes from `i` that stay as they are: ASCII bytes but LF where LF
// changes.
size_t plain_run_end(const unsigned char* in, size_t i, size_t size, bool lf_to_crlf) {
  while (i + sizeof(uint64_t) <= size) {
    uint64_t word = load_word(in + i);
    if ((word & kHighBits) != 0 || (lf_to_crlf && has_lf(word))) break;
    i += sizeof(uint64_t);
  }
  while (i < size && in[i] < 0x80 && !(lf_to_crlf && in[i] == '\n')) ++i;
  return i;
}

// Only LF changes: memchr finds each one.
form_step lf_to_crlf_only(const unsigned char* in, size_t size, unsigned char* out) {
  size_t i = 0;
  size_t o = 0;
  while (i < size) {
    const void* lf = std::memchr(in + i, '\n', size - i);
    size_t end =
        lf == nullptr ? size : static_cast<size_t>(static_cast<const unsigned char*>(lf) - in);
    std::memcpy(out + o, in + i, end - i);
    o += end - i;
    i = end;
    if (lf != nullptr) {
      out[o++] = '\r';
      out[o++] = '\n';
      ++i;
    }
  }
  return {size, o, 0};
}

// Writes the CP932 bytes of `code_point`; counts it when it becomes 〓.
size_t put_character(uint32_t code_point, unsigned char* out, uint64_t& replaced) {
  uint16_t code = cp932::encode(code_point);
  if (code == cp932::kNoBytes) return 0;
  if (code == cp932::kNotEncoded) {
    ++replaced;
    out[0] = kGeta[0];
    out[1] = kGeta[1];
    return 2;
  }
  if (code < 0x100) {
    out[0] = static_cast<unsigned char>(code);
    return 1;
  }
  out[0] = static_cast<unsigned char>(code >> 8);
  out[1] = static_cast<unsigned char>(code & 0xFF);
  return 2;
}

form_step from_utf8(const unsigned char* in, size_t size, bool input_ends, bool lf_to_crlf,
                    unsigned char* out) {
  form_step step;
  size_t i = 0;
  size_t o = 0;
  while (i < size) {
    size_t end = plain_run_end(in, i, size, lf_to_crlf);
    std::memcpy(out + o, in + i, end - i);
    o += end - i;
    i = end;
    if (i == size) break;
    if (in[i] == '\n') {  // a LF that becomes CR LF
      out[o++] = '\r';
      out[o++] = '\n';
      ++i;
      continue;
    }
    uint32_t code_point = 0;
    int length = utf8_sequence_at(in + i, size - i, code_point);
    if (length == kUtf8Cut && !input_ends) break;  // the next chunk completes it
    if (length <= 0) {                             // a byte outside a well-formed sequence
      out[o++] = in[i++];
      continue;
    }
    o += put_character(code_point, out + o, step.replaced);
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
