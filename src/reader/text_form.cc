// Telling UTF-8 and LF line ends from the bytes of a file.
#include "reader/text_form.h"

#include <algorithm>

#include "text/utf8_sequence.h"

namespace zepra {

// Judges a file's encoding and line ends from its bytes alone. The offset found here is where the
// window for utf8_window begins; lf_head is a separate test on the CP932 form.
size_t first_high_byte(std::string_view bytes) {
  auto high = std::find_if(bytes.begin(), bytes.end(),
                           [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
  return static_cast<size_t>(high - bytes.begin());
}

bool utf8_window(std::string_view window, bool file_goes_on) {
  const auto* p = reinterpret_cast<const unsigned char*>(window.data());
  size_t size = window.size();
  bool long_sequence = false;
  for (size_t i = 0; i < size;) {
    if (p[i] < 0x80) {
      ++i;
      continue;
    }
    uint32_t code_point = 0;
    int length = utf8_sequence_at(p + i, size - i, code_point);
    // A window ending in E3 81 is refused at the end of the file; when the file goes on, the
    // sequences before the cut decide.
    if (length == kUtf8Cut) return file_goes_on && long_sequence;
    if (length == kUtf8Invalid) return false;
    long_sequence = long_sequence || length >= 3;
    i += static_cast<size_t>(length);
  }
  return long_sequence;
}

bool lf_head(std::string_view head) {
  return head.find('\n') != head.npos && head.find("\r\n") == head.npos;
}

}  // namespace zepra
