// Forward-only byte sources.
#include "platform/forward_source.h"

#include <algorithm>

namespace zepra {

size_t forward_source::read_counted(unsigned char* dst, size_t size) {
  size_t got = read_some(dst, size);
  consumed_ += got;
  return got;
}

size_t forward_source::read_at(uint64_t offset, unsigned char* dst, size_t size) {
  if (offset < consumed_) return 0;
  unsigned char discard[4096];
  while (consumed_ < offset) {
    size_t want = static_cast<size_t>(std::min<uint64_t>(sizeof discard, offset - consumed_));
    if (read_counted(discard, want) == 0) return 0;
  }
  size_t done = 0;
  while (done < size) {
    size_t got = read_counted(dst + done, size - done);
    if (got == 0) break;
    done += got;
  }
  return done;
}

}  // namespace zepra
