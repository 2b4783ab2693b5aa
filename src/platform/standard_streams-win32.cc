// Standard output, standard error and the console on Windows.
#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <windows.h>

#include <algorithm>
#include <string>

#include "platform/device_sink.h"
#include "platform/standard_streams.h"

namespace zepra {
namespace {

bool usable(HANDLE h) { return h != nullptr && h != INVALID_HANDLE_VALUE; }

// Older consoles refuse a single write much above 64 KiB.
constexpr size_t kLargestWrite = 32 * 1024;

// Bytes go to the handle itself, never through the C runtime's text mode: the line ends are
// already CR LF in them. UTF-8 is cut between characters only, which a console decodes write by
// write.
bool write_all(HANDLE h, std::string_view bytes, bool utf8 = false) {
  if (!usable(h)) return false;
  while (!bytes.empty()) {
    size_t size = std::min(bytes.size(), kLargestWrite);
    if (utf8) {
      while (size > 1 && size < bytes.size() && (bytes[size] & 0xC0) == 0x80) --size;
    }
    DWORD want = static_cast<DWORD>(size);
    DWORD put = 0;
    // A device that takes no more (a full disk, a closed pipe): the rest is lost.
    if (!WriteFile(h, bytes.data(), want, &put, nullptr) || put == 0) return false;
    bytes.remove_prefix(put);
  }
  return true;
}

bool is_console(HANDLE h) {
  DWORD mode = 0;
  return usable(h) && GetConsoleMode(h, &mode) != 0;
}

// A console shows bytes in its output code page; only a UTF-8 one needs them converted.
bool shows_utf8(HANDLE h) { return is_console(h) && GetConsoleOutputCP() == CP_UTF8; }

// A buffered handle; shown as UTF-8 when it is a UTF-8 console.
class handle_sink final : public device_sink {
 public:
  handle_sink(HANDLE h, bool owned, bool convert)
      : device_sink(convert), handle_(h), owned_(owned) {}
  ~handle_sink() override {
    finish();
    if (owned_) CloseHandle(handle_);
  }

 private:
  bool write_device(std::string_view bytes, bool utf8) override {
    return write_all(handle_, bytes, utf8);
  }

  HANDLE handle_;
  bool owned_;
};

}  // namespace

standard_streams open_standard_streams() {
  HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  HANDLE err = GetStdHandle(STD_ERROR_HANDLE);
  standard_streams s;
  s.out = std::make_unique<handle_sink>(out, false, shows_utf8(out));
  s.err = std::make_unique<handle_sink>(err, false, shows_utf8(err));
  HANDLE console =
      CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                  nullptr, OPEN_EXISTING, 0, nullptr);
  if (console != INVALID_HANDLE_VALUE) {
    // The progress counter is ASCII: no conversion needed.
    s.terminal = std::make_unique<handle_sink>(console, true, false);
    s.console = s.terminal.get();
  } else {
    s.console = s.err.get();
  }
  return s;
}

}  // namespace zepra
