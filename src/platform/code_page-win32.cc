// CP932 to and from UTF-16 through the Windows API, in pieces the API takes.
#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include "platform/code_page-win32.h"

#include <windows.h>

#include "platform/cp932_bytes.h"

namespace zepra::win32 {
namespace {

// The API takes int lengths; longer texts are converted in pieces that end on a whole character.
constexpr size_t kPiece = 1 << 20;

// The length of the first piece of `bytes`, not cutting a double-byte character.
size_t cp932_piece(std::string_view bytes) {
  if (bytes.size() <= kPiece) return bytes.size();
  size_t n = 0;
  while (n < kPiece) n += is_cp932_lead_byte(static_cast<unsigned char>(bytes[n])) ? 2 : 1;
  return n < bytes.size() ? n : bytes.size();
}

size_t wide_piece(std::wstring_view text) {
  if (text.size() <= kPiece) return text.size();
  size_t n = kPiece;
  if (IS_HIGH_SURROGATE(text[n - 1])) --n;  // keep a surrogate pair together
  return n;
}

std::string narrow(unsigned code_page, std::wstring_view text, bool* lossless) {
  std::string out;
  while (!text.empty()) {
    size_t piece = wide_piece(text);
    int in = static_cast<int>(piece);
    BOOL defaulted = FALSE;
    BOOL* defaulted_ptr = code_page == CP_UTF8 ? nullptr : &defaulted;
    // No best fit: a character without a CP932 form must not turn into a look-alike ("é" into
    // "e"), which would name another file.
    DWORD flags = code_page == CP_UTF8 ? 0 : WC_NO_BEST_FIT_CHARS;
    int n =
        WideCharToMultiByte(code_page, flags, text.data(), in, nullptr, 0, nullptr, defaulted_ptr);
    size_t old = out.size();
    out.resize(old + static_cast<size_t>(n));
    WideCharToMultiByte(code_page, flags, text.data(), in, out.data() + old, n, nullptr,
                        defaulted_ptr);
    if (defaulted && lossless != nullptr) *lossless = false;
    text.remove_prefix(piece);
  }
  return out;
}

}  // namespace

std::wstring wide_from_cp932(std::string_view bytes) {
  std::wstring out;
  while (!bytes.empty()) {
    size_t piece = cp932_piece(bytes);
    int in = static_cast<int>(piece);
    int n = MultiByteToWideChar(kCp932, 0, bytes.data(), in, nullptr, 0);
    size_t old = out.size();
    out.resize(old + static_cast<size_t>(n));
    MultiByteToWideChar(kCp932, 0, bytes.data(), in, out.data() + old, n);
    bytes.remove_prefix(piece);
  }
  return out;
}

std::string cp932_from_wide(std::wstring_view text, bool* lossless) {
  if (lossless != nullptr) *lossless = true;
  return narrow(kCp932, text, lossless);
}

}  // namespace zepra::win32
