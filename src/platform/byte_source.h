// The seam between the tool and where its input bytes come from.
//
// A byte_source hands out the bytes of one file by absolute offset. The file side reads a file
// on disk; the memory side serves a byte string, so tests run without touching the disk. A
// source never changes what it delivers during a run. A read error is told apart from the end
// of the file: a stage that meets one must not take what it read so far for the whole file.
#ifndef ZEPRA_PLATFORM_BYTE_SOURCE_H_
#define ZEPRA_PLATFORM_BYTE_SOURCE_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace zepra {

// What one read delivered.
struct read_result {
  size_t size = 0;      // bytes copied to dst
  bool failed = false;  // a read error stopped the copy; the bytes past `size` are unknown
};

class byte_source {
 public:
  virtual ~byte_source() = default;

  // Copies up to `size` bytes starting at `offset` into `dst`. A result shorter than `size`
  // with `failed` false means the file ends there; `failed` means a read error, which is never
  // the end of the file. An offset at or past the end copies nothing.
  virtual read_result read_at(uint64_t offset, unsigned char* dst, size_t size) = 0;
};

// A source over a copy of `bytes`.
class memory_source final : public byte_source {
 public:
  explicit memory_source(std::string_view bytes) : bytes_(bytes) {}
  read_result read_at(uint64_t offset, unsigned char* dst, size_t size) override;

 private:
  std::string bytes_;
};

}  // namespace zepra

#endif  // ZEPRA_PLATFORM_BYTE_SOURCE_H_
