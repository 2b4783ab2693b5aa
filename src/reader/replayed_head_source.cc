// The head from memory, the rest from the source.
#include "reader/replayed_head_source.h"

#include <algorithm>
#include <cstring>

namespace zepra {

// Joins two reads into one: with a 10-byte head, 8 bytes at offset 6 become 4 copied from memory
// and 4 asked of the source at offset 10.
read_result replayed_head_source::read_at(uint64_t offset, unsigned char* dst, size_t size) {
  read_result result;
  if (offset < head_.size()) {
    result.size = std::min(size, static_cast<size_t>(head_.size() - offset));
    std::memcpy(dst, head_.data() + offset, result.size);
  }
  if (result.size == size) return result;
  if (head_failed_) {
    // Bytes already copied from the head stay counted in size.
    result.failed = true;
    return result;
  }
  read_result rest = rest_->read_at(offset + result.size, dst + result.size, size - result.size);
  result.size += rest.size;
  result.failed = rest.failed;
  return result;
}

}  // namespace zepra
