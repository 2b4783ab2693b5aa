// The disk file system on POSIX: pread over a regular file, forward reads over anything else;
// files written through a temporary file renamed over the target.
#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <string>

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

  read_result read_at(uint64_t offset, unsigned char* dst, size_t size) override {
    read_result done;
    while (done.size < size) {
      ssize_t n =
          ::pread(fd_, dst + done.size, size - done.size, static_cast<off_t>(offset + done.size));
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        done.failed = true;  // a read error, never the end of the file
        break;
      }
      if (n == 0) break;  // the end of the file
      done.size += static_cast<size_t>(n);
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
  read_result read_some(unsigned char* dst, size_t size) override {
    for (;;) {
      ssize_t n = ::read(fd_, dst, size);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) return {0, true};
      return {static_cast<size_t>(n), false};
    }
  }

  int fd_;
};

bool write_all(int fd, std::string_view bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// The directory part of a path, up to and including its last '/'; empty for a bare name.
std::string directory_of(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Follows symbolic links from `path` to the name of the file itself, so that replacing it
// keeps the links. Sets `exists` and, when it exists, `st`. Returns false when the name cannot
// be resolved (a loop, a directory that cannot be searched).
bool follow_links(std::string& path, struct stat& st, bool& exists) {
  constexpr int kMaxLinks = 40;
  for (int hops = 0; hops <= kMaxLinks; ++hops) {
    if (::lstat(path.c_str(), &st) != 0) {
      exists = false;
      return errno == ENOENT;
    }
    if (!S_ISLNK(st.st_mode)) {
      exists = true;
      return true;
    }
    std::string link(static_cast<size_t>(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
    ssize_t n = ::readlink(path.c_str(), link.data(), link.size());
    if (n < 0 || static_cast<size_t>(n) >= link.size()) return false;  // gone, or changed
    link.resize(static_cast<size_t>(n));
    path = link.starts_with('/') ? link : directory_of(path) + link;
  }
  return false;
}

// Whether this user may write the existing regular file (opening it for writing changes
// nothing).
bool may_write(const std::string& path) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

// A device or other file that is not a regular one is written as it is.
bool write_in_place(const std::string& path, std::string_view bytes) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY, 0666);
  if (fd < 0) return false;
  bool ok = write_all(fd, bytes);
  if (::close(fd) != 0) ok = false;
  return ok;
}

// Creates a new temporary file beside `target`; returns its descriptor and name, or -1.
int create_temporary(const std::string& target, mode_t mode, std::string& name) {
  static unsigned counter = 0;
  std::string dir = directory_of(target);
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = dir + ".zepra-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + ".tmp";
    int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, mode);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// Flushes the directory that holds `path`, so that a rename in it survives a crash. Some file
// systems cannot flush a directory; the file itself is in place by then, so this is a best
// effort.
void flush_directory_of(const std::string& path) {
  std::string dir = directory_of(path);
  int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

enum class replacement {
  done,
  failed,
  no_temporary_allowed,  // this user may not create a file in the target's directory
};

// Writes `bytes` to a new file in the target's directory, flushes it to the disk and renames it
// over the target, so that the target holds either its old bytes or all the new ones, whatever
// happens. `old` (when the target exists) gives the owner and permission bits to keep; a new
// file gets the usual ones. No temporary file is left after a failure.
replacement replace_whole(const std::string& target, std::string_view bytes,
                          const struct stat* old) {
  std::string temporary;
  int fd = create_temporary(target, old == nullptr ? 0666 : old->st_mode & 0777, temporary);
  if (fd < 0) {
    return errno == EACCES || errno == EPERM ? replacement::no_temporary_allowed
                                             : replacement::failed;
  }
  if (old != nullptr) {
    // Both are best efforts: only root may give a file away, and a file system without
    // permission bits (FAT) refuses them; the new file then has the bits it was created with.
    if (old->st_uid != ::geteuid() || old->st_gid != ::getegid()) {
      if (::fchown(fd, old->st_uid, old->st_gid) != 0) {
      }
    }
    if (::fchmod(fd, old->st_mode & 07777) != 0) {
    }
  }
  bool ok = write_all(fd, bytes);
  ok = ok && ::fsync(fd) == 0;
  if (::close(fd) != 0) ok = false;
  ok = ok && ::rename(temporary.c_str(), target.c_str()) == 0;
  if (!ok) {
    ::unlink(temporary.c_str());
    return replacement::failed;
  }
  flush_directory_of(target);
  return replacement::done;
}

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
    std::string target = path;
    struct stat st;
    bool exists = false;
    if (!follow_links(target, st, exists)) return false;
    if (!exists) return replace_whole(target, bytes, nullptr) == replacement::done;
    if (S_ISDIR(st.st_mode)) return false;
    if (!S_ISREG(st.st_mode)) return write_in_place(target, bytes);  // a device, a fifo
    if (!may_write(target)) return false;
    switch (replace_whole(target, bytes, &st)) {
      case replacement::done:
        return true;
      case replacement::failed:
        return false;
      case replacement::no_temporary_allowed:
        // A file this user may write in a folder where they may not create one cannot be
        // replaced whole; it is written in place, as it always was, so that the run still
        // keeps its rank history.
        return write_in_place(target, bytes);
    }
    return false;
  }
};

}  // namespace

file_system& disk_file_system() {
  static posix_file_system instance;
  return instance;
}

}  // namespace zepra
