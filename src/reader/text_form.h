// text_form: how a file was saved, as its bytes tell.
//
// A file is UTF-8 when it begins with the UTF-8 BOM (EF BB BF), or when the kHeadSize bytes that
// begin at its first byte above 7F (to the end of the file when fewer are left) hold at least one
// UTF-8 sequence of three or four bytes and no byte outside a well-formed sequence; a well-formed
// start that the kHeadSize limit cuts counts for nothing, one that the end of the file cuts is a
// stray byte. Two-byte sequences decide nothing: a few half-width katakana in Shift-JIS (ﾊｲ is
// CA B2) look like one, while Japanese text in UTF-8 is three-byte sequences. The ASCII before
// the first byte above 7F reads the same either way and decides nothing, so it can be passed on
// before the decision.
//
// A log has LF line ends when the first kHeadSize bytes of its CP932 form (the whole form when
// shorter) hold at least one LF and no CR LF pair. The CP932 form of a file of ASCII alone, or
// one not read as UTF-8, is the file itself.
#ifndef ZEPRA_READER_TEXT_FORM_H_
#define ZEPRA_READER_TEXT_FORM_H_

#include <cstddef>
#include <string_view>

namespace zepra {

inline constexpr size_t kHeadSize = 65536;
inline constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

struct text_form {
  bool utf8 = false;          // read as its CP932 form
  bool lf_line_ends = false;  // each LF reads as CR LF
};

// The offset of the first byte above 7F in `bytes`, or bytes.size().
size_t first_high_byte(std::string_view bytes);

// Whether `window`, the (at most kHeadSize) bytes from a file's first byte above 7F, says UTF-8;
// `file_goes_on` tells that the file has bytes after the window.
bool utf8_window(std::string_view window, bool file_goes_on);

// Whether the first bytes of a log's CP932 form (at most kHeadSize) say LF line ends.
bool lf_head(std::string_view head);

}  // namespace zepra

#endif  // ZEPRA_READER_TEXT_FORM_H_
