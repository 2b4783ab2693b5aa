// The conversion into the CP932 CR LF form: the runs that need no care (ASCII, LF, the
// three-byte sequences of Japanese text) by the vector kernels, the rest a character at a time.
#include "reader/cp932_form.h"

#include <cstring>

#include "text/unicode_to_cp932.h"
#include "text/utf8_sequence.h"
#include "vector/form_runs.h"

namespace zepra {
namespace {

// Only LF changes: the kernels copy all but the last few bytes.
form_step lf_to_crlf_only(const unsigned char* in, size_t size, unsigned char* out) {
  form_run run = lf_form_runs(in, size, out);
  size_t o = run.produced;
  for (size_t i = run.consumed; i < size; ++i) o += put_byte(in[i], true, out + o);
  return {size, o, 0};
}

// Entries of the flat table that are no double-byte code: bit 15 clear, so that a kernel tells a
// run of double-byte codes by one AND.
constexpr uint16_t kFlatNoBytes = 0x7FFE;
constexpr uint16_t kFlatNotEncoded = 0x7FFF;

uint16_t flat_entry(uint16_t code) {
  if (code == cp932::kNoBytes) return kFlatNoBytes;
  if (code == cp932::kNotEncoded) return kFlatNotEncoded;
  return code;
}

// The flat table, made once: every code point of the plane by cp932::encode_bmp, U+FEFF giving
// no bytes, and one entry more, so that a look-up may load four bytes at any code point.
struct flat_table {
  uint16_t codes[0x10001];
  flat_table() {
    for (uint32_t code_point = 0; code_point < 0x10000; ++code_point) {
      codes[code_point] = flat_entry(cp932::encode_bmp(code_point));
    }
    codes[0xFEFF] = kFlatNoBytes;
    codes[0x10000] = kFlatNotEncoded;
  }
};

uint16_t encode(const uint16_t* flat, uint32_t code_point) {
  return code_point < 0x10000 ? flat[code_point]
                              : flat_entry(cp932::encode_beyond_pages(code_point));
}

// Writes the CP932 bytes of `entry`, an entry of the flat table; counts it when it becomes 〓.
size_t put_code(uint16_t entry, unsigned char* out, uint64_t& replaced) {
  if ((entry & 0x8000) != 0) {  // a double-byte character, the most common
    out[0] = static_cast<unsigned char>(entry >> 8);
    out[1] = static_cast<unsigned char>(entry & 0xFF);
    return 2;
  }
  if (entry < 0x100) {
    out[0] = static_cast<unsigned char>(entry);
    return 1;
  }
  if (entry == kFlatNoBytes) return 0;
  ++replaced;
  out[0] = kGeta[0];
  out[1] = kGeta[1];
  return 2;
}

}  // namespace

const uint16_t* cp932_flat_codes() {
  static const flat_table table;
  return table.codes;
}

namespace {

// The kernels convert the runs that need no care; each byte they stop at is converted here.
form_step from_utf8(const unsigned char* in, size_t size, bool input_ends, bool lf_to_crlf,
                    unsigned char* out) {
  form_step step;
  const uint16_t* flat = cp932_flat_codes();
  size_t i = 0;
  size_t o = 0;
  while (i < size) {
    form_run run = utf8_form_runs(flat, in + i, size - i, lf_to_crlf, out + o);
    i += run.consumed;
    o += run.produced;
    if (i == size) break;
    unsigned char lead = in[i];
    if (lead < 0x80) {
      o += put_byte(lead, lf_to_crlf, out + o);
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
    o += put_code(encode(flat, code_point), out + o, step.replaced);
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

// A lead byte never continues an earlier sequence, so the kept bytes are those from the last
// lead byte on, when they begin a well-formed sequence that needs more.
size_t cp932_form_kept_back(form_conversion conversion, const unsigned char* in, size_t size) {
  if (!conversion.from_utf8) return 0;
  for (size_t back = 1; back <= 3 && back <= size; ++back) {
    unsigned char byte = in[size - back];
    if (byte < 0x80) return 0;
    if (byte < 0xC0) continue;  // a continuation byte
    uint32_t code_point = 0;
    return utf8_sequence_at(in + size - back, back, code_point) == kUtf8Cut ? back : 0;
  }
  return 0;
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
