// The disk file system on POSIX: pread over a regular file, forward reads over anything else;
// the steps of a write through a temporary file (an unnamed O_TMPFILE where Linux has it).
#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <string>

#include "platform/file_system.h"
#include "platform/forward_source.h"
#include "platform/program_path.h"
#include "platform/write_all-posix.h"

namespace zepra {
namespace {

// A regular file (or a block device), read by offset. `size` is the file's size when it was
// opened: a file that ends before it shrank under the run, which is a read error, since what
// was read before came from the longer file.
class file_source final : public byte_source {
 public:
  file_source(int fd, uint64_t size) : fd_(fd), size_(size) {}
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
      if (n == 0) {
        done.failed = offset + done.size < size_;
        break;
      }
      done.size += static_cast<size_t>(n);
    }
    return done;
  }

 private:
  int fd_;
  uint64_t size_;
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

// The size of a regular file; 0 (nothing known) for anything else.
uint64_t size_of(const struct stat& st) {
  return S_ISREG(st.st_mode) && st.st_size > 0 ? static_cast<uint64_t>(st.st_size) : 0;
}

// A directory path as the system takes it: "." for the current one.
std::string system_folder(const std::string& folder) { return folder.empty() ? "." : folder; }

// Flushes the directory that holds `path`, so that a rename in it survives a crash; false when
// the flush failed (the rename may be lost). A directory this user may not open for reading,
// or one on a file system that cannot flush directories, cannot be flushed: that is no failure.
bool flush_directory_of(const std::string& path) {
  int fd = ::open(system_folder(folder_of(path)).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return true;
  int flushed = 0;
  do {
    flushed = ::fsync(fd);
  } while (flushed != 0 && errno == EINTR);
  bool cannot_flush = flushed != 0 && (errno == EINVAL || errno == EROFS || errno == ENOTSUP);
  ::close(fd);
  return flushed == 0 || cannot_flush;
}

// Whether a failed look at a name says that no file is there: the name leads nowhere, or no
// file could have it. Any other failure (no right to search a folder, an I/O error) may hide
// a file that is there.
bool names_nothing(int error) {
  return error == ENOENT || error == ENOTDIR || error == ENAMETOOLONG || error == ELOOP;
}

entry_kind kind_of(mode_t mode) {
  if (S_ISREG(mode)) return entry_kind::regular;
  if (S_ISDIR(mode)) return entry_kind::directory;
  if (S_ISLNK(mode)) return entry_kind::link;
  if (S_ISFIFO(mode)) return entry_kind::fifo;
  if (S_ISSOCK(mode)) return entry_kind::socket;
  if (S_ISCHR(mode) || S_ISBLK(mode)) return entry_kind::device;
  return entry_kind::unreachable;
}

std::string link_text(const std::string& path, const struct stat& st) {
  std::string text(static_cast<size_t>(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
  ssize_t n = ::readlink(path.c_str(), text.data(), text.size());
  if (n < 0 || static_cast<size_t>(n) >= text.size()) return std::string();  // gone, or changed
  text.resize(static_cast<size_t>(n));
  return text;
}

// Linux can make a file with no name (O_TMPFILE) and name it later through /proc; elsewhere,
// or on a file system that cannot, the temporary file is named from the start.
bool unnamed_files_can_be_named() { return ::access("/proc/self/fd", X_OK) == 0; }

// A temporary file: written, flushed, then (named if it has no name yet) renamed over the
// target. Until then, destroying it removes it: an unnamed file disappears with its descriptor.
class posix_temporary final : public temporary_file {
 public:
  posix_temporary(int fd, std::string name, bool named)
      : fd_(fd), name_(std::move(name)), named_(named) {}
  ~posix_temporary() override {
    if (fd_ >= 0) ::close(fd_);
    if (named_ && !placed_) ::unlink(name_.c_str());
  }
  posix_temporary(const posix_temporary&) = delete;
  posix_temporary& operator=(const posix_temporary&) = delete;

  bool write(std::string_view bytes) override { return write_all(fd_, bytes); }

  bool flush() override {
    for (;;) {
      if (::fsync(fd_) == 0) return true;
      if (errno != EINTR) return false;
    }
  }

  bool put_in_place(const std::string& target) override {
    if (!named_) {
      std::string self = "/proc/self/fd/" + std::to_string(fd_);
      if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name_.c_str(), AT_SYMLINK_FOLLOW) != 0) {
        return false;
      }
      named_ = true;
    }
    int closed = ::close(fd_);
    fd_ = -1;
    if (closed != 0 || ::rename(name_.c_str(), target.c_str()) != 0) return false;
    placed_ = true;
    return flush_directory_of(target);
  }

 private:
  int fd_;
  std::string name_;
  bool named_;
  bool placed_ = false;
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
    if (S_ISREG(st.st_mode) || S_ISBLK(st.st_mode))
      return std::make_unique<file_source>(fd, size_of(st));
    return std::make_unique<fd_forward_source>(fd);
  }

  std::optional<file_identity> identify(const std::string& path) override {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) return std::nullopt;
    return file_identity{static_cast<uint64_t>(st.st_dev), 0, static_cast<uint64_t>(st.st_ino)};
  }

  opened_file open_regular_file(const std::string& path) override {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) {
      return {names_nothing(errno) ? open_status::missing : open_status::cannot_open, nullptr};
    }
    if (!S_ISREG(st.st_mode)) return {open_status::missing, nullptr};
    // O_NONBLOCK: should the name have become a FIFO since, the open does not wait for it.
    // The name was a regular file: from here on, any failure (the open, the look at the opened
    // file, a name changed in between) is a file that is there and cannot be read.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return {open_status::cannot_open, nullptr};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
      ::close(fd);
      return {open_status::cannot_open, nullptr};
    }
    return {open_status::opened, std::make_unique<file_source>(fd, size_of(st))};
  }

 protected:
  entry_facts inspect(const std::string& path) override {
    entry_facts facts;
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0) {
      facts.kind = errno == ENOENT ? entry_kind::missing : entry_kind::unreachable;
      return facts;
    }
    facts.kind = kind_of(st.st_mode);
    facts.owner = st.st_uid;
    facts.group = st.st_gid;
    facts.mode = st.st_mode & 07777;
    auto now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    facts.age_seconds = static_cast<int64_t>(now) - static_cast<int64_t>(st.st_mtime);
    if (facts.kind == entry_kind::link) {
      facts.link_target = link_text(path, st);
      if (facts.link_target.empty()) facts.kind = entry_kind::unreachable;
    }
    return facts;
  }

  folder_facts folder_holding(const std::string& path) override {
    struct stat st;
    // A folder that cannot be looked at is taken for a shared one owned by nobody known.
    if (::stat(system_folder(folder_of(path)).c_str(), &st) != 0) return {true, UINT32_MAX};
    bool shared = (st.st_mode & S_ISVTX) != 0 && (st.st_mode & S_IWOTH) != 0;
    return {shared, static_cast<uint32_t>(st.st_uid)};
  }

  uint32_t user() override { return static_cast<uint32_t>(::geteuid()); }

  bool may_write(const std::string& path) override {
    int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return false;
    ::close(fd);
    return true;
  }

  bool write_device(const std::string& path, std::string_view bytes) override {
    int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return false;
    struct stat st;
    bool ok = ::fstat(fd, &st) == 0 && (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode));
    int flags = ok ? ::fcntl(fd, F_GETFL) : -1;
    ok = ok && flags >= 0 && ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0;
    ok = ok && write_all(fd, bytes);
    if (::close(fd) != 0) ok = false;
    return ok;
  }

  std::unique_ptr<temporary_file> create_temporary(const std::string& target,
                                                   const std::string& name, const entry_facts* old,
                                                   bool& name_taken) override {
    std::string folder = folder_of(target);
    mode_t mode = old == nullptr ? 0666 : old->mode & 0777;
    int fd = -1;
    bool named = false;
#ifdef O_TMPFILE
    if (unnamed_files_can_be_named()) {
      fd = ::open(system_folder(folder).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
    }
#endif
    if (fd < 0) {
      fd = ::open((folder + name).c_str(),
                  O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, mode);
      if (fd < 0) {
        name_taken = errno == EEXIST;
        return nullptr;
      }
      named = true;
    }
    if (old != nullptr) {
      // Both are best efforts: only root may give a file away, and a file system without
      // permission bits (FAT) refuses them; the new file then has the bits it was made with.
      struct stat st;
      if (::fstat(fd, &st) == 0 && (st.st_uid != old->owner || st.st_gid != old->group)) {
        if (::fchown(fd, old->owner, old->group) != 0) {
        }
      }
      if (::fchmod(fd, old->mode) != 0) {
      }
    }
    return std::make_unique<posix_temporary>(fd, folder + name, named);
  }

  std::vector<std::string> list_folder(const std::string& folder) override {
    std::vector<std::string> names;
    DIR* dir = ::opendir(system_folder(folder).c_str());
    if (dir == nullptr) return names;
    while (const struct dirent* entry = ::readdir(dir)) names.emplace_back(entry->d_name);
    ::closedir(dir);
    return names;
  }

  void remove(const std::string& path) override { ::unlink(path.c_str()); }

  uint64_t random_bits() override {
    uint64_t bits = 0;
    if (::getrandom(&bits, sizeof bits, 0) == static_cast<ssize_t>(sizeof bits)) return bits;
    int fd = ::open("/dev/urandom", O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
      ssize_t n = ::read(fd, &bits, sizeof bits);
      ::close(fd);
      if (n == static_cast<ssize_t>(sizeof bits)) return bits;
    }
    // No source of randomness at all: the clock and the process, which only makes a clash with
    // another run unlikely; creating the file exclusively still refuses a planted name.
    auto now = std::chrono::steady_clock::now().time_since_epoch().count();
    return static_cast<uint64_t>(now) * 0x9E3779B97F4A7C15u ^ static_cast<uint64_t>(::getpid());
  }
};

}  // namespace

file_system& disk_file_system() {
  static posix_file_system instance;
  return instance;
}

}  // namespace zepra
