// write_all: every byte of a text written to a POSIX file descriptor, short writes resumed.
#ifndef ZEPRA_PLATFORM_WRITE_ALL_POSIX_H_
#define ZEPRA_PLATFORM_WRITE_ALL_POSIX_H_

#include <errno.h>
#include <unistd.h>

#include <string_view>

namespace zepra {

// False when a write fails or takes nothing (a device that takes no more: the rest is lost).
inline bool write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(n));  // a short write: the rest goes next
  }
  return true;
}

}  // namespace zepra

#endif  // ZEPRA_PLATFORM_WRITE_ALL_POSIX_H_
