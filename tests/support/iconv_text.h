// Test support: the C library's iconv converting one short text at a time, from a fresh state,
// as the reference that the built-in CP932 tables are checked against. Native builds only (an
// emulated or Windows build has no converter to ask).
#ifndef ZEPRA_TESTS_SUPPORT_ICONV_TEXT_H_
#define ZEPRA_TESTS_SUPPORT_ICONV_TEXT_H_

#include <errno.h>
#include <iconv.h>

#include <cstddef>
#include <string>
#include <string_view>

namespace zepra::testing {

class iconv_text {
 public:
  iconv_text(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~iconv_text() {
    if (available()) iconv_close(cd_);
  }
  iconv_text(const iconv_text&) = delete;
  iconv_text& operator=(const iconv_text&) = delete;

  bool available() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

  // Converts `in` into `out` (at most 8 bytes). Returns 0 when all of it converted, else the
  // errno iconv gave (EILSEQ, EINVAL); `in_left` is then the bytes it did not convert.
  int convert(std::string_view in, std::string& out, size_t& in_left) {
    std::string source(in);
    char buffer[8];
    char* from = source.data();
    in_left = source.size();
    char* to = buffer;
    size_t to_left = sizeof buffer;
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    int error = iconv(cd_, &from, &in_left, &to, &to_left) == static_cast<size_t>(-1) ? errno : 0;
    out.assign(buffer, sizeof buffer - to_left);
    return error;
  }

 private:
  iconv_t cd_;
};

}  // namespace zepra::testing

#endif  // ZEPRA_TESTS_SUPPORT_ICONV_TEXT_H_
