// Test support: expected bytes from readable text — UTF-8 encoded as CP932, LF written as CR LF.
#ifndef ZEPRA_TESTS_SUPPORT_CP932_TEXT_H_
#define ZEPRA_TESTS_SUPPORT_CP932_TEXT_H_

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#ifndef ZEPRA_CP932_TABLE
#include <iconv.h>
#endif

namespace zepra::testing {

#ifdef ZEPRA_CP932_TABLE
// A static build run under an emulator finds no CP932 converter of its C library at run time:
// it encodes by a table made from the build machine's converter (cp932_table.py). Appends the
// encoding of `utf8` to `out`; false if CP932 cannot encode it.
bool cp932_by_table(std::u8string_view utf8, std::string& out);

inline std::string cp932(std::u8string_view utf8) {
  std::string out;
  EXPECT_TRUE(cp932_by_table(utf8, out)) << "not encodable in CP932";
  return out;
}
#else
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
#endif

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
