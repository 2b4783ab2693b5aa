// The in-memory byte source.
#include "platform/byte_source.h"

#include <cstring>

namespace zepra {

size_t memory_source::read_at(uint64_t offset, unsigned char* dst, size_t size) {
  if (offset >= bytes_.size()) return 0;
  size_t n = bytes_.size() - static_cast<size_t>(offset);
  if (n > size) n = size;
  std::memcpy(dst, bytes_.data() + offset, n);
  return n;
}

}  // namespace zepra
