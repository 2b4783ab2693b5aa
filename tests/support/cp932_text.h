// Test support: expected bytes from readable text — UTF-8 encoded as CP932, LF written as CR LF.
#ifndef ZEPRA_TESTS_SUPPORT_CP932_TEXT_H_
#define ZEPRA_TESTS_SUPPORT_CP932_TEXT_H_

#include <gtest/gtest.h>
#include <iconv.h>

#include <string>
#include <string_view>

namespace zepra::testing {

// `utf8` encoded as CP932 (a text that CP932 cannot encode fails the test).
inline std::string cp932(std::u8string_view utf8) {
  iconv_t cd = iconv_open("CP932", "UTF-8");
  EXPECT_NE(cd, reinterpret_cast<iconv_t>(-1));
  std::string in(reinterpret_cast<const char*>(utf8.data()), utf8.size());
  std::string out(in.size() * 2 + 8, '\0');
  char* src = in.data();
  size_t src_left = in.size();
  char* dst = out.data();
  size_t dst_left = out.size();
  EXPECT_NE(iconv(cd, &src, &src_left, &dst, &dst_left), static_cast<size_t>(-1))
      << "not encodable in CP932";
  iconv_close(cd);
  out.resize(out.size() - dst_left);
  return out;
}

// `bytes` with each LF written as CR LF, as the tool writes its fixed texts.
inline std::string crlf(std::string_view bytes) {
  std::string out;
  for (char c : bytes) {
    if (c == '\n') out.push_back('\r');
    out.push_back(c);
  }
  return out;
}

}  // namespace zepra::testing

#endif  // ZEPRA_TESTS_SUPPORT_CP932_TEXT_H_
