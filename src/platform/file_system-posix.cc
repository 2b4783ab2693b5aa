// The disk file system on POSIX: pread over a regular file, forward reads over anything else.
#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "platform/file_system.h"
#include "platform/forward_source.h"

namespace zepra {
namespace {

// A regular file, read by offset.
class file_source final : public byte_source {
 public:
  explicit file_source(int fd) : fd_(fd) {}
  ~file_source() override { ::close(fd_); }
  file_source(const file_source&) = delete;
  file_source& operator=(const file_source&) = delete;

  size_t read_at(uint64_t offset, unsigned char* dst, size_t size) override {
    size_t done = 0;
    while (done < size) {
      ssize_t n = ::pread(fd_, dst + done, size - done, static_cast<off_t>(offset + done));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;  // end of file, or a read error, which counts as the end
      done += static_cast<size_t>(n);
    }
    return done;
  }

 private:
  int fd_;
};

// A pipe or a device that cannot be read by offset: read forward once.
class fd_forward_source final : public forward_source {
 public:
  explicit fd_forward_source(int fd) : fd_(fd) {}
  ~fd_forward_source() override { ::close(fd_); }
  fd_forward_source(const fd_forward_source&) = delete;
  fd_forward_source& operator=(const fd_forward_source&) = delete;

 private:
  size_t read_some(unsigned char* dst, size_t size) override {
    for (;;) {
      ssize_t n = ::read(fd_, dst, size);
      if (n < 0 && errno == EINTR) continue;
      return n > 0 ? static_cast<size_t>(n) : 0;
    }
  }

  int fd_;
};

class posix_file_system final : public file_system {
 public:
  std::unique_ptr<byte_source> open_for_reading(const std::string& path) override {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat st;
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
      ::close(fd);
      return nullptr;
    }
    if (S_ISREG(st.st_mode) || S_ISBLK(st.st_mode)) return std::make_unique<file_source>(fd);
    return std::make_unique<fd_forward_source>(fd);
  }

  bool write_file(const std::string& path, std::string_view bytes) override {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    bool ok = true;
    size_t done = 0;
    while (done < bytes.size()) {
      ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        ok = false;
        break;
      }
      done += static_cast<size_t>(n);
    }
    if (::close(fd) != 0) ok = false;
    return ok;
  }
};

}  // namespace

file_system& disk_file_system() {
  static posix_file_system instance;
  return instance;
}

}  // namespace zepra
