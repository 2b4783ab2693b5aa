// forward_source: reads by offset over a source that only reads forward, by reading and
// dropping the bytes before the offset; an offset already passed is a read error.
#include "platform/forward_source.h"

#include <algorithm>

namespace zepra {

read_result forward_source::read_counted(unsigned char* dst, size_t size) {
  read_result got = read_some(dst, size);
  consumed_ += got.size;
  return got;
}

read_result forward_source::read_at(uint64_t offset, unsigned char* dst, size_t size) {
  if (offset < consumed_) return {0, true};  // those bytes are gone: not the end of the file
  unsigned char discard[4096];
  while (consumed_ < offset) {
    size_t want = static_cast<size_t>(std::min<uint64_t>(sizeof discard, offset - consumed_));
    read_result skipped = read_counted(discard, want);
    if (skipped.failed) return {0, true};
    if (skipped.size == 0) return {};
  }
  read_result done;
  while (done.size < size) {
    read_result got = read_counted(dst + done.size, size - done.size);
    done.size += got.size;
    if (got.failed) {
      done.failed = true;
      break;
    }
    if (got.size == 0) break;
  }
  return done;
}

}  // namespace zepra
