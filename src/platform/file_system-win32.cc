// The disk file system on Windows: CP932 paths opened as UTF-16, files read by offset, files
// written through a temporary file put in the target's place.
#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/code_page-win32.h"
#include "platform/file_system.h"
#include "platform/forward_source.h"

namespace zepra {
namespace {

// ReadFile and WriteFile take a 32-bit count.
constexpr size_t kLargestTransfer = 1u << 30;

// The UTF-16 path handed to the system. A path that is too long for the plain form (its full
// form reaching MAX_PATH) goes as "\\?\" + its full form, which the system takes up to its own
// limit, so no path that the file system can hold is refused for its length.
std::wstring system_path(const std::string& path) {
  std::wstring wide = win32::wide_from_cp932(path);
  if (wide.empty() || wide.rfind(L"\\\\?\\", 0) == 0 || wide.rfind(L"\\\\.\\", 0) == 0) {
    return wide;
  }
  DWORD n = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
  if (n == 0 || n <= MAX_PATH) return wide;  // n counts the terminating NUL
  std::vector<wchar_t> full(n);
  DWORD got = GetFullPathNameW(wide.c_str(), n, full.data(), nullptr);
  if (got == 0 || got >= n) return wide;
  std::wstring whole(full.data(), got);
  if (whole.rfind(L"\\\\", 0) == 0) return L"\\\\?\\UNC\\" + whole.substr(2);
  return L"\\\\?\\" + whole;
}

// A disk file, read by offset.
class file_source final : public byte_source {
 public:
  explicit file_source(HANDLE file) : file_(file) {}
  ~file_source() override { CloseHandle(file_); }
  file_source(const file_source&) = delete;
  file_source& operator=(const file_source&) = delete;

  read_result read_at(uint64_t offset, unsigned char* dst, size_t size) override {
    read_result done;
    while (done.size < size) {
      uint64_t at = offset + done.size;
      OVERLAPPED where = {};
      where.Offset = static_cast<DWORD>(at);
      where.OffsetHigh = static_cast<DWORD>(at >> 32);
      DWORD want = static_cast<DWORD>(std::min(size - done.size, kLargestTransfer));
      DWORD got = 0;
      // On a handle opened without FILE_FLAG_OVERLAPPED this reads synchronously at the offset;
      // at or past the end it fails with ERROR_HANDLE_EOF, which is the end, not an error.
      if (!ReadFile(file_, dst + done.size, want, &got, &where)) {
        if (GetLastError() != ERROR_HANDLE_EOF) done.failed = true;
        break;
      }
      if (got == 0) break;
      done.size += got;
    }
    return done;
  }

 private:
  HANDLE file_;
};

// A pipe or a device that cannot be read by offset: read forward once.
class handle_forward_source final : public forward_source {
 public:
  explicit handle_forward_source(HANDLE file) : file_(file) {}
  ~handle_forward_source() override { CloseHandle(file_); }
  handle_forward_source(const handle_forward_source&) = delete;
  handle_forward_source& operator=(const handle_forward_source&) = delete;

 private:
  read_result read_some(unsigned char* dst, size_t size) override {
    DWORD got = 0;
    DWORD want = static_cast<DWORD>(std::min(size, kLargestTransfer));
    if (!ReadFile(file_, dst, want, &got, nullptr)) {
      // A pipe whose writer has gone fails with ERROR_BROKEN_PIPE: that is its end.
      DWORD error = GetLastError();
      if (error == ERROR_BROKEN_PIPE || error == ERROR_HANDLE_EOF) return {};
      return {0, true};
    }
    return {got, false};
  }

  HANDLE file_;
};

bool is_directory(HANDLE file) {
  BY_HANDLE_FILE_INFORMATION info;
  return GetFileInformationByHandle(file, &info) &&
         (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool write_all(HANDLE file, std::string_view bytes) {
  while (!bytes.empty()) {
    DWORD want = static_cast<DWORD>(std::min(bytes.size(), kLargestTransfer));
    DWORD put = 0;
    if (!WriteFile(file, bytes.data(), want, &put, nullptr) || put == 0) return false;
    bytes.remove_prefix(put);
  }
  return true;
}

// The name of the file itself behind an open handle, so that replacing it keeps a symbolic link
// that led there; `fallback` when the system cannot tell.
std::wstring final_path(HANDLE file, const std::wstring& fallback) {
  DWORD n = GetFinalPathNameByHandleW(file, nullptr, 0, FILE_NAME_NORMALIZED);
  if (n == 0) return fallback;
  std::vector<wchar_t> name(n + 1);
  DWORD got = GetFinalPathNameByHandleW(file, name.data(), n + 1, FILE_NAME_NORMALIZED);
  if (got == 0 || got > n) return fallback;
  return std::wstring(name.data(), got);
}

// Whether this user may write the existing file: opening it for writing changes nothing.
bool may_write(const std::wstring& path) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  CloseHandle(file);
  return true;
}

// A device is written as it is (`disposition` OPEN_EXISTING), and so is a link to a new file
// (OPEN_ALWAYS).
bool write_in_place(const std::wstring& path, std::string_view bytes, DWORD disposition) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, disposition,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  bool ok = write_all(file, bytes);
  if (!CloseHandle(file)) ok = false;
  return ok;
}

// The folder part of a path, up to and including its last separator.
std::wstring folder_of(const std::wstring& path) {
  size_t at = path.find_last_of(L"\\/:");
  return at == std::wstring::npos ? std::wstring() : path.substr(0, at + 1);
}

// Creates a new temporary file beside `target`; returns its handle and name.
HANDLE create_temporary(const std::wstring& target, std::wstring& name) {
  static unsigned counter = 0;
  std::wstring folder = folder_of(target);
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = folder + L".zepra-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
           std::to_wstring(counter++) + L".tmp";
    HANDLE file = CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS) return file;
  }
  return INVALID_HANDLE_VALUE;
}

// Writes `bytes` to a new file beside the target, flushes it to the disk and puts it in the
// target's place: ReplaceFileW keeps the replaced file's attributes and security, MoveFileExW
// names a new file (or replaces where ReplaceFileW cannot). No temporary file is left after a
// failure.
bool replace_whole(const std::wstring& target, std::string_view bytes, bool exists) {
  std::wstring temporary;
  HANDLE file = create_temporary(target, temporary);
  if (file == INVALID_HANDLE_VALUE) return false;
  bool ok = write_all(file, bytes) && FlushFileBuffers(file);
  if (!CloseHandle(file)) ok = false;
  if (ok) {
    ok = exists && ReplaceFileW(target.c_str(), temporary.c_str(), nullptr,
                                REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr);
    if (!ok) {
      ok = MoveFileExW(temporary.c_str(), target.c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    }
  }
  if (!ok) DeleteFileW(temporary.c_str());
  return ok;
}

class win32_file_system final : public file_system {
 public:
  std::unique_ptr<byte_source> open_for_reading(const std::string& path) override {
    // Without FILE_FLAG_BACKUP_SEMANTICS a directory cannot be opened at all.
    HANDLE file = CreateFileW(system_path(path).c_str(), GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return nullptr;
    DWORD type = GetFileType(file);
    if (type == FILE_TYPE_DISK) {
      if (is_directory(file)) {
        CloseHandle(file);
        return nullptr;
      }
      return std::make_unique<file_source>(file);
    }
    return std::make_unique<handle_forward_source>(file);
  }

  bool write_file(const std::string& path, std::string_view bytes) override {
    std::wstring target = system_path(path);
    HANDLE existing =
        CreateFileW(target.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (existing == INVALID_HANDLE_VALUE) {
      DWORD error = GetLastError();
      if (error != ERROR_FILE_NOT_FOUND) return false;  // not missing: cannot be reached
      // A link to a file not there yet is written through, creating its file: there is no
      // old file to lose, and renaming over the link would replace the link.
      if (GetFileAttributesW(target.c_str()) != INVALID_FILE_ATTRIBUTES) {
        return write_in_place(target, bytes, OPEN_ALWAYS);
      }
      return replace_whole(target, bytes, false);
    }
    bool disk = GetFileType(existing) == FILE_TYPE_DISK;
    bool directory = disk && is_directory(existing);
    std::wstring final_name = disk ? final_path(existing, target) : target;
    CloseHandle(existing);
    if (directory) return false;
    if (!disk) return write_in_place(target, bytes, OPEN_EXISTING);  // a device such as NUL
    if (!may_write(final_name)) return false;
    return replace_whole(final_name, bytes, true);
  }
};

}  // namespace

file_system& disk_file_system() {
  static win32_file_system instance;
  return instance;
}

}  // namespace zepra
