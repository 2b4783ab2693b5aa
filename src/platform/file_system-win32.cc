// The disk file system on Windows: CP932 paths opened as UTF-16, files read by offset; the
// steps of a write through a temporary file put in the target's place.
#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#define _CRT_RAND_S
#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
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

// A disk file, read by offset. Its size at opening is kept: a file that ends before it shrank
// while it was read, which is a read error, never the end of the file.
class file_source final : public byte_source {
 public:
  explicit file_source(HANDLE file) : file_(file), size_(size_at_open(file)) {}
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
        done.failed = GetLastError() != ERROR_HANDLE_EOF || at < size_;
        break;
      }
      if (got == 0) {
        done.failed = at < size_;
        break;
      }
      done.size += got;
    }
    return done;
  }

 private:
  static uint64_t size_at_open(HANDLE file) {
    LARGE_INTEGER size;
    return GetFileSizeEx(file, &size) ? static_cast<uint64_t>(size.QuadPart) : 0;
  }

  HANDLE file_;
  uint64_t size_;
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
    bytes.remove_prefix(put);  // a short write: the rest goes next
  }
  return true;
}

// Whether a failed open says that no file is there: the name leads nowhere, or no file could
// have it. Any other failure (no right to open it, a sharing violation) may hide a file that
// is there.
bool not_found(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_FILENAME_EXCED_RANGE:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
      return true;
    default:
      return false;
  }
}

// Opens what a name leads to (the system follows links), a folder too, for looking at it only.
HANDLE open_to_look(const std::wstring& path) {
  return CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                     nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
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

// The volume and the file ID of an open file: the 128-bit ID where the system has it (ReFS
// needs all of it), else the 64-bit file index.
std::optional<file_identity> identity_of(HANDLE file) {
  FILE_ID_INFO id;
  if (GetFileInformationByHandleEx(file, FileIdInfo, &id, sizeof id)) {
    file_identity identity{id.VolumeSerialNumber, 0, 0};
    std::memcpy(&identity.file_high, id.FileId.Identifier + 8, 8);
    std::memcpy(&identity.file_low, id.FileId.Identifier, 8);
    return identity;
  }
  BY_HANDLE_FILE_INFORMATION info;
  if (!GetFileInformationByHandle(file, &info)) return std::nullopt;
  return file_identity{info.dwVolumeSerialNumber, 0,
                       (uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow};
}

// The file a name leads to, for the rename; the name itself when nothing is there.
std::wstring file_behind(const std::wstring& path) {
  HANDLE file = open_to_look(path);
  if (file == INVALID_HANDLE_VALUE) return path;
  std::wstring name = final_path(file, path);
  CloseHandle(file);
  return name;
}

// The folder part of a path, up to and including its last separator.
std::wstring folder_of(const std::wstring& path) {
  size_t at = path.find_last_of(L"\\/:");
  return at == std::wstring::npos ? std::wstring() : path.substr(0, at + 1);
}

int64_t seconds_since(const FILETIME& then) {
  FILETIME now;
  GetSystemTimeAsFileTime(&now);
  auto ticks = [](const FILETIME& t) {
    return static_cast<int64_t>((uint64_t{t.dwHighDateTime} << 32) | t.dwLowDateTime);
  };
  return (ticks(now) - ticks(then)) / 10000000;  // FILETIME counts 100 ns
}

// A temporary file beside the file a target leads to: written, flushed, then put in the
// target's place. ReplaceFileW keeps the replaced file's attributes and security, MoveFileExW
// names a new file (or replaces where ReplaceFileW cannot). Until then, destroying it removes it.
class win32_temporary final : public temporary_file {
 public:
  win32_temporary(HANDLE file, std::wstring name, std::wstring target, bool replaces)
      : file_(file), name_(std::move(name)), target_(std::move(target)), replaces_(replaces) {}
  ~win32_temporary() override {
    if (file_ != INVALID_HANDLE_VALUE) CloseHandle(file_);
    if (!placed_) DeleteFileW(name_.c_str());
  }
  win32_temporary(const win32_temporary&) = delete;
  win32_temporary& operator=(const win32_temporary&) = delete;

  bool write(std::string_view bytes) override { return write_all(file_, bytes); }
  bool flush() override { return FlushFileBuffers(file_) != 0; }

  bool put_in_place(const std::string&) override {
    bool closed = CloseHandle(file_) != 0;
    file_ = INVALID_HANDLE_VALUE;
    if (!closed) return false;
    placed_ = replaces_ && ReplaceFileW(target_.c_str(), name_.c_str(), nullptr,
                                        REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr);
    if (!placed_) {
      placed_ = MoveFileExW(name_.c_str(), target_.c_str(),
                            MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
    }
    return placed_;
  }

 private:
  HANDLE file_;
  std::wstring name_;
  std::wstring target_;
  bool replaces_;
  bool placed_ = false;
};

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

  std::optional<file_identity> identify(const std::string& path) override {
    HANDLE file = open_to_look(system_path(path));
    if (file == INVALID_HANDLE_VALUE) return std::nullopt;
    std::optional<file_identity> identity = identity_of(file);
    CloseHandle(file);
    return identity;
  }

  opened_file open_regular_file(const std::string& path) override {
    std::wstring wide = system_path(path);
    DWORD attributes = GetFileAttributesW(wide.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
      return {not_found(GetLastError()) ? open_status::missing : open_status::cannot_open, nullptr};
    }
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return {open_status::missing, nullptr};
    HANDLE file = CreateFileW(wide.c_str(), GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    // The name was a file: from here on, any failure (the open, the look at the opened file, a
    // name changed in between) is a file that is there and cannot be read. Only a link, which
    // the look above did not follow, may still lead nowhere: that counts as missing.
    if (file == INVALID_HANDLE_VALUE) {
      bool link = (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
      return {link && not_found(GetLastError()) ? open_status::missing : open_status::cannot_open,
              nullptr};
    }
    if (GetFileType(file) != FILE_TYPE_DISK || is_directory(file)) {
      CloseHandle(file);
      return {open_status::cannot_open, nullptr};
    }
    return {open_status::opened, std::make_unique<file_source>(file)};
  }

 protected:
  entry_facts inspect(const std::string& path) override {
    std::wstring wide = system_path(path);
    entry_facts facts;
    HANDLE file = open_to_look(wide);
    if (file == INVALID_HANDLE_VALUE) {
      // A name that is there but leads nowhere is a link to a file that is not there (or one
      // that cannot be followed): it is not written through.
      bool there = GetFileAttributesW(wide.c_str()) != INVALID_FILE_ATTRIBUTES;
      facts.kind =
          !there && not_found(GetLastError()) ? entry_kind::missing : entry_kind::unreachable;
      return facts;
    }
    switch (GetFileType(file)) {
      case FILE_TYPE_DISK:
        facts.kind = is_directory(file) ? entry_kind::directory : entry_kind::regular;
        break;
      case FILE_TYPE_CHAR:
        facts.kind = entry_kind::device;
        break;
      case FILE_TYPE_PIPE:
        facts.kind = entry_kind::fifo;
        break;
      default:
        facts.kind = entry_kind::unreachable;
    }
    FILETIME written;
    if (GetFileTime(file, nullptr, nullptr, &written)) facts.age_seconds = seconds_since(written);
    CloseHandle(file);
    return facts;
  }

  // Windows has no sticky folders.
  folder_facts folder_holding(const std::string&) override { return {}; }
  uint32_t user() override { return 0; }

  bool may_write(const std::string& path) override {
    HANDLE file = CreateFileW(system_path(path).c_str(), GENERIC_WRITE,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    CloseHandle(file);
    return true;
  }

  bool write_device(const std::string& path, std::string_view bytes) override {
    HANDLE file = CreateFileW(system_path(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    bool ok = GetFileType(file) == FILE_TYPE_CHAR && write_all(file, bytes);
    if (!CloseHandle(file)) ok = false;
    return ok;
  }

  std::unique_ptr<temporary_file> create_temporary(const std::string& target,
                                                   const std::string& name, const entry_facts* old,
                                                   bool& name_taken) override {
    std::wstring final_name = file_behind(system_path(target));
    std::wstring temporary = folder_of(final_name) + win32::wide_from_cp932(name);
    HANDLE file = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
      name_taken = GetLastError() == ERROR_FILE_EXISTS;
      return nullptr;
    }
    return std::make_unique<win32_temporary>(file, temporary, final_name, old != nullptr);
  }

  std::vector<std::string> list_folder(const std::string& folder) override {
    std::vector<std::string> names;
    std::wstring pattern = (folder.empty() ? std::wstring() : system_path(folder)) + L"*";
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW(pattern.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
      bool lossless = true;
      std::string name = win32::cp932_from_wide(found.cFileName, &lossless);
      if (lossless) names.push_back(std::move(name));
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return names;
  }

  void remove(const std::string& path) override { DeleteFileW(system_path(path).c_str()); }

  uint64_t random_bits() override {
    unsigned int high = 0;
    unsigned int low = 0;
    if (rand_s(&high) != 0 || rand_s(&low) != 0) {
      // No source of randomness: the clock and the process, which only makes a clash with
      // another run unlikely; CREATE_NEW still refuses a planted name.
      LARGE_INTEGER now;
      QueryPerformanceCounter(&now);
      return static_cast<uint64_t>(now.QuadPart) * 0x9E3779B97F4A7C15u ^ GetCurrentProcessId();
    }
    return (uint64_t{high} << 32) | low;
  }
};

}  // namespace

file_system& disk_file_system() {
  static win32_file_system instance;
  return instance;
}

}  // namespace zepra
