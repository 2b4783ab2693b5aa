// Test support: a Shift-JIS CR LF file saved as people save it today: as UTF-8 (with or without
// the BOM), with LF line ends, or both.
//
// The UTF-8 form decodes the CP932 bytes as the display converter does (by the built-in table of
// cp932_to_unicode.h); a byte that is no CP932 text fails the test. The LF form drops the CR of
// every CR LF.
#ifndef ZEPRA_TESTS_SUPPORT_TEXT_FORMS_H_
#define ZEPRA_TESTS_SUPPORT_TEXT_FORMS_H_

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/display_converter.h"

namespace zepra::testing {

enum class text_variant { sjis_crlf, utf8, utf8_bom, lf, utf8_lf };

inline const char* variant_name(text_variant v) {
  switch (v) {
    case text_variant::sjis_crlf:
      return "ShiftJisCrLf";
    case text_variant::utf8:
      return "Utf8";
    case text_variant::utf8_bom:
      return "Utf8Bom";
    case text_variant::lf:
      return "Lf";
    case text_variant::utf8_lf:
      return "Utf8Lf";
  }
  return "";
}

// The CP932 text `cp932` in UTF-8.
inline std::string utf8_of_cp932(std::string_view cp932) {
  display_converter converter;
  std::string out;
  converter.convert(cp932, out);
  converter.finish(out);
  EXPECT_EQ(std::string::npos, out.find("\xEF\xBF\xBD")) << "bytes that are no CP932 text";
  return out;
}

// `crlf` with every CR LF written as LF.
inline std::string lf_of_crlf(std::string_view crlf) {
  std::string lf;
  for (size_t i = 0; i < crlf.size(); ++i) {
    if (!(crlf[i] == '\r' && i + 1 < crlf.size() && crlf[i + 1] == '\n')) lf.push_back(crlf[i]);
  }
  return lf;
}

// Whether `crlf` has a LF without its CR, which its LF form would read as CR LF.
inline bool has_bare_lf(std::string_view crlf) {
  for (size_t i = 0; i < crlf.size(); ++i) {
    if (crlf[i] == '\n' && (i == 0 || crlf[i - 1] != '\r')) return true;
  }
  return false;
}

// The Shift-JIS CR LF text `bytes` saved as `variant`.
inline std::string saved_as(std::string_view bytes, text_variant variant) {
  switch (variant) {
    case text_variant::sjis_crlf:
      return std::string(bytes);
    case text_variant::utf8:
      return utf8_of_cp932(bytes);
    case text_variant::utf8_bom:
      return "\xEF\xBB\xBF" + utf8_of_cp932(bytes);
    case text_variant::lf:
      return lf_of_crlf(bytes);
    case text_variant::utf8_lf:
      return lf_of_crlf(utf8_of_cp932(bytes));
  }
  return std::string(bytes);
}

}  // namespace zepra::testing

#endif  // ZEPRA_TESTS_SUPPORT_TEXT_FORMS_H_
