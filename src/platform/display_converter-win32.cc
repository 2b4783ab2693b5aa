// CP932 to UTF-8 display conversion through the Windows code page functions.
#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <windows.h>

#include "platform/code_page-win32.h"
#include "platform/display_converter.h"

namespace zepra {
namespace {

constexpr wchar_t kReplacement = 0xFFFD;

// Single bytes that are no CP932 character. The system maps some of them to private or control
// characters; they show as U+FFFD here, as the POSIX build shows them.
bool is_stray_byte(unsigned char c) { return c == 0x80 || c == 0xA0 || c >= 0xFD; }

// The UTF-16 character of one CP932 character of `length` bytes, or U+FFFD when it is none.
wchar_t character(const char* bytes, int length) {
  wchar_t c = kReplacement;
  if (MultiByteToWideChar(win32::kCp932, MB_ERR_INVALID_CHARS, bytes, length, &c, 1) != 1) {
    return kReplacement;
  }
  return c;
}

}  // namespace

void display_converter::convert(std::string_view bytes, std::string& out) {
  pending_.append(bytes);
  convert_pending(false, out);
}

void display_converter::finish(std::string& out) { convert_pending(true, out); }

void display_converter::convert_pending(bool final, std::string& out) {
  std::wstring wide;
  size_t i = 0;
  while (i < pending_.size()) {
    auto c = static_cast<unsigned char>(pending_[i]);
    if (win32::is_cp932_lead_byte(c)) {
      if (i + 1 == pending_.size()) {
        if (!final) break;  // its trail byte comes with the next call
        wide.push_back(kReplacement);
        ++i;
        continue;
      }
      wchar_t w = character(pending_.data() + i, 2);
      wide.push_back(w);
      // Not a character: one replacement for the lead byte, and the next byte is read anew.
      i += w == kReplacement ? 1 : 2;
    } else {
      wide.push_back(is_stray_byte(c) ? kReplacement : character(pending_.data() + i, 1));
      ++i;
    }
  }
  out.append(win32::utf8_from_wide(wide));
  pending_.erase(0, i);
}

}  // namespace zepra
