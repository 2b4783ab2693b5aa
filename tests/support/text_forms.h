// Test support: a Shift-JIS CR LF file saved as people save it today: as UTF-8 (with or without
// the BOM), with LF line ends, or both.
//
// The UTF-8 form decodes the CP932 bytes by the built-in decoding table (cp932_to_unicode.h); a
// byte that is no CP932 character fails the test. The LF form drops the CR of every CR LF.
#ifndef ZEPRA_TESTS_SUPPORT_TEXT_FORMS_H_
#define ZEPRA_TESTS_SUPPORT_TEXT_FORMS_H_

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/cp932_to_unicode.h"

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

inline void append_utf8(std::string& out, uint32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | c >> 6));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xE0 | c >> 12));
    out.push_back(static_cast<char>(0x80 | (c >> 6 & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

// The CP932 text `cp932` in UTF-8.
inline std::string utf8_of_cp932(std::string_view cp932) {
  std::string out;
  for (size_t i = 0; i < cp932.size(); ++i) {
    auto byte = static_cast<unsigned char>(cp932[i]);
    uint16_t c = cp932::single_byte(byte);
    if (c == cp932::kLeadByte && i + 1 < cp932.size()) {
      c = cp932::double_byte(byte, static_cast<unsigned char>(cp932[++i]));
    }
    if (c == cp932::kLeadByte || c == cp932::kNoCharacter) {
      ADD_FAILURE() << "no CP932 character at byte " << i;
      return out;
    }
    append_utf8(out, c);
  }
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
