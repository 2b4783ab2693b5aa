// text_form: how a file was saved, as its first bytes tell.
//
// The head is the first kHeadSize bytes of the file as stored (the whole file when shorter).
// A file is UTF-8 when it begins with the UTF-8 BOM (EF BB BF), or when its head holds at least
// one multi-byte UTF-8 sequence and no byte outside a well-formed one; a well-formed start that
// the end of the head cuts counts for nothing when the file goes on after the head (the limit
// cut it, not the end of the file). A file has LF line ends when its head holds at least one
// LF and no CR LF pair.
//
// Both tests look at the same stored bytes, also for a UTF-8 file, whose CR LF form is that of
// its CP932 form: the conversion from UTF-8 neither makes nor removes a CR or a LF, so the test
// gives on the CP932 form of the head what it gives on the head, and the head is read once.
// A Shift-JIS file is not taken for UTF-8 in practice: its double-byte characters and half-width
// katakana do not form well-formed UTF-8 beyond a few bytes. A file of ASCII alone is not UTF-8
// (it reads the same either way).
#ifndef ZEPRA_READER_TEXT_FORM_H_
#define ZEPRA_READER_TEXT_FORM_H_

#include <cstddef>
#include <string_view>

namespace zepra {

inline constexpr size_t kHeadSize = 65536;
inline constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

struct text_form {
  bool utf8 = false;          // read as its CP932 form
  bool bom = false;           // begins with the BOM, which is no part of the text
  bool lf_line_ends = false;  // each LF reads as CR LF
};

// Whether the head (at most kHeadSize bytes) says UTF-8; `file_goes_on` tells that the file
// has bytes after it.
bool utf8_head(std::string_view head, bool file_goes_on);

// Whether the head says LF line ends.
bool lf_head(std::string_view head);

// Both tests; `lf_allowed` false for a file never read with LF line ends as CR LF.
text_form detect_text_form(std::string_view head, bool file_goes_on, bool lf_allowed);

}  // namespace zepra

#endif  // ZEPRA_READER_TEXT_FORM_H_
