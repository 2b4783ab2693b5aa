// Telling UTF-8 and LF line ends from the head of a file.
#include "reader/text_form.h"

#include "text/utf8_sequence.h"

namespace zepra {

bool utf8_head(std::string_view head, bool file_goes_on) {
  if (head.starts_with(kUtf8Bom)) return true;
  const auto* p = reinterpret_cast<const unsigned char*>(head.data());
  size_t size = head.size();
  bool multi_byte = false;
  for (size_t i = 0; i < size;) {
    if (p[i] < 0x80) {
      ++i;
      continue;
    }
    uint32_t code_point = 0;
    int length = utf8_sequence_at(p + i, size - i, code_point);
    if (length == kUtf8Cut) return file_goes_on && multi_byte;
    if (length == kUtf8Invalid) return false;
    multi_byte = true;
    i += static_cast<size_t>(length);
  }
  return multi_byte;
}

bool lf_head(std::string_view head) {
  return head.find('\n') != head.npos && head.find("\r\n") == head.npos;
}

text_form detect_text_form(std::string_view head, bool file_goes_on, bool lf_allowed) {
  text_form form;
  form.utf8 = utf8_head(head, file_goes_on);
  form.bom = form.utf8 && head.starts_with(kUtf8Bom);
  form.lf_line_ends = lf_allowed && lf_head(head);
  return form;
}

}  // namespace zepra
