// The seam between the tool and where its input bytes come from.
//
// A byte_source hands out the bytes of one file by absolute offset. The file side reads a file
// on disk; the memory side serves a byte string, so tests run without touching the disk. A
// source never changes what it delivers during a run.
#ifndef ZEPRA_PLATFORM_BYTE_SOURCE_H_
#define ZEPRA_PLATFORM_BYTE_SOURCE_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace zepra {

class byte_source {
 public:
  virtual ~byte_source() = default;

  // Copies up to `size` bytes starting at `offset` into `dst` and returns how many were copied.
  // Fewer than `size` means the file ends there, or a read error occurred, which callers treat
  // the same way. An offset at or past the end copies nothing.
  virtual size_t read_at(uint64_t offset, unsigned char* dst, size_t size) = 0;
};

// A source over a copy of `bytes`.
class memory_source final : public byte_source {
 public:
  explicit memory_source(std::string_view bytes) : bytes_(bytes) {}
  size_t read_at(uint64_t offset, unsigned char* dst, size_t size) override;

 private:
  std::string bytes_;
};

}  // namespace zepra

#endif  // ZEPRA_PLATFORM_BYTE_SOURCE_H_
