// cp932_form: converts the bytes of a file into its CP932 CR LF form, a chunk at a time.
//
// A file saved as UTF-8 reads as its CP932 form: each well-formed multi-byte UTF-8 sequence
// (utf8_sequence.h) becomes the CP932 bytes of its character (unicode_to_cp932.h); a character
// that CP932 lacks becomes 〓 (81 AC) and is counted; a character that the table drops (a tag
// character) becomes nothing, and so does U+FEFF, the BOM, wherever it stands (files saved one
// by one with a BOM each and joined hold it inside). ASCII bytes and every byte outside a
// well-formed sequence stay as they are. A file saved with LF line ends reads with each of its LF
// bytes as CR LF.
//
// The conversion keeps no state between chunks, and its output is the same however the input
// is cut into chunks: a chunk that does not end the input keeps back the bytes of a well-formed
// sequence that it cuts (at most 3), which the caller hands in again at the start of the next
// chunk. A sequence cut by the end of the input is bytes outside a sequence, kept as they are.
#ifndef ZEPRA_READER_CP932_FORM_H_
#define ZEPRA_READER_CP932_FORM_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace zepra {

// What the conversion changes; neither: the bytes as they are.
struct form_conversion {
  bool from_utf8 = false;
  bool lf_to_crlf = false;
};

// The output of a chunk is at most this many times its input.
inline constexpr size_t kMaxFormGrowth = 2;

// The CP932 character that stands for one that CP932 lacks.
inline constexpr unsigned char kGeta[2] = {0x81, 0xAC};

struct form_step {
  size_t consumed = 0;    // input bytes converted; the rest are kept back
  size_t produced = 0;    // output bytes written
  uint64_t replaced = 0;  // characters written as 〓
};

// The table the conversion looks characters up in: for each code point of the Basic
// Multilingual Plane and one more (0x10001 entries), its CP932 code as cp932::encode gives it
// (U+FEFF: no bytes), where a double-byte code is the only kind of entry with bit 15 set (no
// bytes and none are 7FFE and 7FFF). Made at the first call.
const uint16_t* cp932_flat_codes();

// Converts the `size` bytes at `in` into `out`, which has room for kMaxFormGrowth * size bytes.
// `input_ends` says that nothing follows these bytes.
form_step convert_to_cp932_form(form_conversion conversion, const unsigned char* in, size_t size,
                                bool input_ends, unsigned char* out);

// How many bytes at the end of the `size` bytes at `in` a chunk that does not end the input
// keeps back: those of a well-formed sequence that the chunk cuts (0 to 3; 0 without from_utf8).
// The rest then converts with `input_ends` true, as the byte after it begins a new sequence:
// so a file cut there converts in pieces that need nothing from one another.
size_t cp932_form_kept_back(form_conversion conversion, const unsigned char* in, size_t size);

// The whole of `bytes` converted at once; adds the characters written as 〓 to `*replaced`.
std::string cp932_form_of(form_conversion conversion, std::string_view bytes,
                          uint64_t* replaced = nullptr);

}  // namespace zepra

#endif  // ZEPRA_READER_CP932_FORM_H_
