// A preload library that injects file faults into one run of zepra, for the end-to-end tests,
// and reports the writes that break the replace-whole rule.
//
// Set in the environment of the run (LD_PRELOAD naming this library):
//   ZEPRA_FAULT_READ=<suffix>@<offset>  a file opened by a path ending in <suffix> reads as a
//                                       disk with a bad sector at byte <offset>: a read gets the
//                                       bytes before it, the next one fails with EIO (<offset>
//                                       at the file's size fails the read that meets its end);
//                                       on a descriptor that cannot seek (a FIFO) <offset>
//                                       counts the bytes read from it
//   ZEPRA_FAULT_FSTAT=<suffix>@<errno>  fstat of a descriptor opened by such a path fails
//   ZEPRA_FAULT_OPEN=<suffix>@<errno>   opening such a file fails with <errno>
//   ZEPRA_FAULT_CREATE=<errno>          making a new file (O_CREAT, O_TMPFILE) fails
//   ZEPRA_FAULT_TMPFILE=<errno>         an O_TMPFILE open fails (a file system without it)
//   ZEPRA_FAULT_WRITE=<errno>@<n>       the n-th write to a file the run made fails
//   ZEPRA_FAULT_SHORT_WRITES=1          writes to a file the run made take half the bytes
//   ZEPRA_FAULT_FSYNC=<errno>           fsync and fdatasync fail
//   ZEPRA_FAULT_FOLDER_FSYNC=<errno>    fsync of a folder fails
//   ZEPRA_FAULT_CLOSE=<errno>           closing a file the run made fails (it is closed)
//   ZEPRA_FAULT_LINK=<errno>            linkat fails
//   ZEPRA_FAULT_RENAME=<errno>          rename fails
//   ZEPRA_FAULT_LOG=<path>              gets one line for every breach of the rule seen: a rename
//                                       of a file not written, or written since its last flush,
//                                       and a write into a regular file the run did not make
//   ZEPRA_FAULT_THREADS=<errno>         starting a thread fails (a process at its limit)
//   ZEPRA_TRACE=<path>                  gets "rename <to>" for every rename and "flush folder
//                                       <folder>" for every fsync of a folder, in order
// <errno> is a name: EIO, ENOSPC, EDQUOT, EFBIG, EMFILE, EACCES, EROFS, EOPNOTSUPP, ENOENT or
// EAGAIN.
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <pthread.h>
#include <stdarg.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace {

constexpr int kMaxFds = 1024;
constexpr int kMaxInodes = 64;

struct fd_state {
  bool in_use = false;
  bool faulty_reads = false;  // opened by the path ZEPRA_FAULT_READ names
  bool faulty_fstat = false;  // opened by the path ZEPRA_FAULT_FSTAT names
  off_t consumed = 0;         // bytes read, for a descriptor that cannot seek
  bool made = false;          // a new file of this run (O_CREAT or O_TMPFILE)
};

// What the run did to a file it made: written, and whether a write came after the last flush.
struct inode_state {
  dev_t dev = 0;
  ino_t ino = 0;
  bool written = false;
  bool dirty = false;
};

fd_state fds[kMaxFds];

inode_state inodes[kMaxInodes];
int inode_count = 0;
int writes_made = 0;

template <typename F>
F next(const char* name) {
  return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

int errno_named(const char* name) {
  static const struct {
    const char* name;
    int value;
  } kNames[] = {{"EIO", EIO},      {"ENOSPC", ENOSPC},         {"EDQUOT", EDQUOT},
                {"EFBIG", EFBIG},  {"EMFILE", EMFILE},         {"EACCES", EACCES},
                {"EROFS", EROFS},  {"EOPNOTSUPP", EOPNOTSUPP}, {"ENOENT", ENOENT},
                {"EAGAIN", EAGAIN}};
  for (const auto& n : kNames) {
    if (strcmp(n.name, name) == 0) return n.value;
  }
  return EIO;
}

// The errno a setting names, or 0 when it is not set.
int setting_errno(const char* variable) {
  const char* value = getenv(variable);
  return value == nullptr || *value == '\0' ? 0 : errno_named(value);
}

// A "<text>@<number-or-name>" setting: its text and what follows the '@'; false when unset.
bool split_setting(const char* variable, char* text, size_t size, const char** after) {
  const char* value = getenv(variable);
  if (value == nullptr) return false;
  const char* at = strrchr(value, '@');
  if (at == nullptr || static_cast<size_t>(at - value) >= size) return false;
  memcpy(text, value, static_cast<size_t>(at - value));
  text[at - value] = '\0';
  *after = at + 1;
  return true;
}

bool ends_with(const char* path, const char* suffix) {
  size_t n = strlen(path);
  size_t m = strlen(suffix);
  return m > 0 && n >= m && strcmp(path + n - m, suffix) == 0;
}

// Appends "<what><separator><path>" as one line to the file that `variable` names, when it is set.
void append_line(const char* variable, const char* what, const char* separator, const char* path) {
  const char* file = getenv(variable);
  if (file == nullptr) return;
  static auto real_open = next<int (*)(const char*, int, ...)>("open");
  static auto real_write = next<ssize_t (*)(int, const void*, size_t)>("write");
  static auto real_close = next<int (*)(int)>("close");
  int fd = real_open(file, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  if (fd < 0) return;
  char line[4096];
  int n = snprintf(line, sizeof line, "%s%s%s\n", what, separator, path);
  if (n > 0) real_write(fd, line, static_cast<size_t>(n) < sizeof line ? n : sizeof line - 1);
  real_close(fd);
}

// One line of ZEPRA_FAULT_LOG, when it is set.
void log_breach(const char* what, const char* path) {
  append_line("ZEPRA_FAULT_LOG", what, ": ", path);
}

// One line of ZEPRA_TRACE, when it is set.
void trace(const char* what, const char* path) { append_line("ZEPRA_TRACE", what, " ", path); }

inode_state* inode_of(const struct stat& st, bool add) {
  for (int i = 0; i < inode_count; ++i) {
    if (inodes[i].dev == st.st_dev && inodes[i].ino == st.st_ino) return &inodes[i];
  }
  if (!add || inode_count == kMaxInodes) return nullptr;
  inodes[inode_count] = {st.st_dev, st.st_ino, false, false};
  return &inodes[inode_count++];
}

bool is_tmpfile(int flags) {
#ifdef O_TMPFILE
  return (flags & O_TMPFILE) == O_TMPFILE;
#else
  (void)flags;
  return false;
#endif
}

// Applies the open faults, then opens and notes the descriptor.
template <typename Open>
int open_noted(const char* path, int flags, Open&& real) {
  char suffix[1024];
  const char* error = nullptr;
  if (split_setting("ZEPRA_FAULT_OPEN", suffix, sizeof suffix, &error) && ends_with(path, suffix)) {
    errno = errno_named(error);
    return -1;
  }
  bool makes = (flags & O_CREAT) != 0 || is_tmpfile(flags);
  if (makes && setting_errno("ZEPRA_FAULT_CREATE") != 0) {
    errno = setting_errno("ZEPRA_FAULT_CREATE");
    return -1;
  }
  if (is_tmpfile(flags) && setting_errno("ZEPRA_FAULT_TMPFILE") != 0) {
    errno = setting_errno("ZEPRA_FAULT_TMPFILE");
    return -1;
  }
  int fd = real();
  if (fd < 0 || fd >= kMaxFds) return fd;
  fds[fd] = fd_state{};
  fds[fd].in_use = true;
  fds[fd].made = makes;
  const char* unused = nullptr;
  fds[fd].faulty_reads =
      split_setting("ZEPRA_FAULT_READ", suffix, sizeof suffix, &unused) && ends_with(path, suffix);
  fds[fd].faulty_fstat =
      split_setting("ZEPRA_FAULT_FSTAT", suffix, sizeof suffix, &unused) && ends_with(path, suffix);
  return fd;
}

mode_t mode_argument(int flags, va_list args) {
  return (flags & O_CREAT) != 0 || is_tmpfile(flags) ? static_cast<mode_t>(va_arg(args, int)) : 0;
}

// How many of `size` bytes at `offset` a read of a faulty file may deliver; -1: it fails.
ssize_t readable(int fd, off_t offset, size_t size) {
  if (fd < 0 || fd >= kMaxFds || !fds[fd].faulty_reads) return static_cast<ssize_t>(size);
  char suffix[1024];
  const char* bad = nullptr;
  split_setting("ZEPRA_FAULT_READ", suffix, sizeof suffix, &bad);
  off_t bad_at = static_cast<off_t>(strtoll(bad, nullptr, 10));
  if (offset >= bad_at) return -1;
  off_t room = bad_at - offset;
  return room < static_cast<off_t>(size) ? static_cast<ssize_t>(room) : static_cast<ssize_t>(size);
}

}  // namespace

extern "C" {

int open(const char* path, int flags, ...) {
  va_list args;
  va_start(args, flags);
  mode_t mode = mode_argument(flags, args);
  va_end(args);
  static auto real = next<int (*)(const char*, int, ...)>("open");
  return open_noted(path, flags, [&] { return real(path, flags, mode); });
}

int open64(const char* path, int flags, ...) {
  va_list args;
  va_start(args, flags);
  mode_t mode = mode_argument(flags, args);
  va_end(args);
  static auto real = next<int (*)(const char*, int, ...)>("open64");
  return open_noted(path, flags, [&] { return real(path, flags, mode); });
}

int openat(int dir, const char* path, int flags, ...) {
  va_list args;
  va_start(args, flags);
  mode_t mode = mode_argument(flags, args);
  va_end(args);
  static auto real = next<int (*)(int, const char*, int, ...)>("openat");
  return open_noted(path, flags, [&] { return real(dir, path, flags, mode); });
}

int __open_2(const char* path, int flags) { return open(path, flags); }
int __open64_2(const char* path, int flags) { return open64(path, flags); }

ssize_t read(int fd, void* buffer, size_t size) {
  static auto real = next<ssize_t (*)(int, void*, size_t)>("read");
  static auto real_lseek = next<off_t (*)(int, off_t, int)>("lseek");
  if (fd >= 0 && fd < kMaxFds && fds[fd].faulty_reads) {
    int saved = errno;
    off_t at = real_lseek(fd, 0, SEEK_CUR);
    if (at < 0) {  // a FIFO or a device: the bytes read so far
      errno = saved;
      at = fds[fd].consumed;
    }
    ssize_t n = readable(fd, at, size);
    if (n < 0) {
      errno = EIO;
      return -1;
    }
    size = static_cast<size_t>(n);
  }
  ssize_t got = real(fd, buffer, size);
  if (got > 0 && fd >= 0 && fd < kMaxFds) fds[fd].consumed += got;
  return got;
}

// fstat and the older entry points glibc builds it on: the fault, or the real one.
int fstat_fault(int fd) {
  if (fd < 0 || fd >= kMaxFds || !fds[fd].faulty_fstat) return 0;
  char suffix[1024];
  const char* error = nullptr;
  split_setting("ZEPRA_FAULT_FSTAT", suffix, sizeof suffix, &error);
  return errno_named(error);
}

int fstat(int fd, struct stat* st) {
  if (int error = fstat_fault(fd)) {
    errno = error;
    return -1;
  }
  return next<int (*)(int, struct stat*)>("fstat")(fd, st);
}

int fstat64(int fd, struct stat64* st) {
  if (int error = fstat_fault(fd)) {
    errno = error;
    return -1;
  }
  return next<int (*)(int, struct stat64*)>("fstat64")(fd, st);
}

int __fxstat(int version, int fd, struct stat* st) {
  if (int error = fstat_fault(fd)) {
    errno = error;
    return -1;
  }
  return next<int (*)(int, int, struct stat*)>("__fxstat")(version, fd, st);
}

int __fxstat64(int version, int fd, struct stat64* st) {
  if (int error = fstat_fault(fd)) {
    errno = error;
    return -1;
  }
  return next<int (*)(int, int, struct stat64*)>("__fxstat64")(version, fd, st);
}

ssize_t pread(int fd, void* buffer, size_t size, off_t offset) {
  static auto real = next<ssize_t (*)(int, void*, size_t, off_t)>("pread");
  ssize_t n = readable(fd, offset, size);
  if (n < 0) {
    errno = EIO;
    return -1;
  }
  return real(fd, buffer, static_cast<size_t>(n), offset);
}

ssize_t pread64(int fd, void* buffer, size_t size, off_t offset) {
  return pread(fd, buffer, size, offset);
}

ssize_t __read_chk(int fd, void* buffer, size_t size, size_t) { return read(fd, buffer, size); }
ssize_t __pread_chk(int fd, void* buffer, size_t size, off_t offset, size_t) {
  return pread(fd, buffer, size, offset);
}
ssize_t __pread64_chk(int fd, void* buffer, size_t size, off_t offset, size_t) {
  return pread(fd, buffer, size, offset);
}

ssize_t write(int fd, const void* buffer, size_t size) {
  static auto real = next<ssize_t (*)(int, const void*, size_t)>("write");
  bool made = fd > 2 && fd < kMaxFds && fds[fd].made;
  struct stat st;
  bool regular = fd > 2 && fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  if (!regular) return real(fd, buffer, size);
  if (!made) {
    char self[64];
    char path[4096];
    snprintf(self, sizeof self, "/proc/self/fd/%d", fd);
    ssize_t n = readlink(self, path, sizeof path - 1);
    path[n > 0 ? n : 0] = '\0';
    log_breach("write in place", path);
    return real(fd, buffer, size);
  }
  ++writes_made;
  char name[32];
  const char* count = nullptr;
  if (split_setting("ZEPRA_FAULT_WRITE", name, sizeof name, &count) && atoi(count) == writes_made) {
    errno = errno_named(name);
    return -1;
  }
  const char* halve = getenv("ZEPRA_FAULT_SHORT_WRITES");
  if (halve != nullptr && *halve == '1' && size > 1) size /= 2;
  ssize_t n = real(fd, buffer, size);
  if (n > 0) {
    if (inode_state* s = inode_of(st, true)) s->written = s->dirty = true;
  }
  return n;
}

// fsync or fdatasync, as `name`: the fault, or the flush, which makes the file's writes safe.
static int flush_noted(const char* name, int fd) {
  if (int error = setting_errno("ZEPRA_FAULT_FSYNC")) {
    errno = error;
    return -1;
  }
  struct stat folder;
  if (fstat(fd, &folder) == 0 && S_ISDIR(folder.st_mode)) {
    char self[64];
    char path[4096];
    snprintf(self, sizeof self, "/proc/self/fd/%d", fd);
    ssize_t n = readlink(self, path, sizeof path - 1);
    path[n > 0 ? n : 0] = '\0';
    trace("flush folder", path);
    if (int error = setting_errno("ZEPRA_FAULT_FOLDER_FSYNC")) {
      errno = error;
      return -1;
    }
  }
  int result = next<int (*)(int)>(name)(fd);
  struct stat st;
  if (result == 0 && fstat(fd, &st) == 0) {
    if (inode_state* s = inode_of(st, false)) s->dirty = false;
  }
  return result;
}

int fsync(int fd) { return flush_noted("fsync", fd); }
int fdatasync(int fd) { return flush_noted("fdatasync", fd); }

int close(int fd) {
  static auto real = next<int (*)(int)>("close");
  bool made = fd >= 0 && fd < kMaxFds && fds[fd].made;
  if (fd >= 0 && fd < kMaxFds) fds[fd] = fd_state{};
  int result = real(fd);
  int error = setting_errno("ZEPRA_FAULT_CLOSE");
  if (made && result == 0 && error != 0) {
    errno = error;
    return -1;
  }
  return result;
}

int linkat(int from_dir, const char* from, int to_dir, const char* to, int flags) {
  static auto real = next<int (*)(int, const char*, int, const char*, int)>("linkat");
  if (int error = setting_errno("ZEPRA_FAULT_LINK")) {
    errno = error;
    return -1;
  }
  return real(from_dir, from, to_dir, to, flags);
}

// A rename puts a file in a target's place: it must hold all its bytes, flushed.
void check_rename(const char* from) {
  struct stat st;
  if (stat(from, &st) != 0 || !S_ISREG(st.st_mode)) return;
  inode_state* s = inode_of(st, false);
  if (s == nullptr || !s->written) {
    log_breach("rename of a file not written", from);
  } else if (s->dirty) {
    log_breach("rename before the flush", from);
  }
}

int rename(const char* from, const char* to) {
  static auto real = next<int (*)(const char*, const char*)>("rename");
  if (int error = setting_errno("ZEPRA_FAULT_RENAME")) {
    errno = error;
    return -1;
  }
  check_rename(from);
  trace("rename", to);
  return real(from, to);
}

int renameat(int from_dir, const char* from, int to_dir, const char* to) {
  static auto real = next<int (*)(int, const char*, int, const char*)>("renameat");
  if (int error = setting_errno("ZEPRA_FAULT_RENAME")) {
    errno = error;
    return -1;
  }
  if (from_dir == AT_FDCWD) check_rename(from);
  trace("rename", to);
  return real(from_dir, from, to_dir, to);
}

int pthread_create(pthread_t* thread, const pthread_attr_t* attributes, void* (*start)(void*),
                   void* argument) {
  static auto real =
      next<int (*)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*)>("pthread_create");
  if (int error = setting_errno("ZEPRA_FAULT_THREADS")) return error;
  return real(thread, attributes, start, argument);
}

}  // extern "C"
