// Test support: byte sources that behave as disks and devices do, over bytes in memory.
//
// bad_sector_file() is a file that serves its bytes by offset up to `fail_at`, then reports a
// read error, as a bad sector does: the memory file system's file with a read error there
// (`fail_at` at the file's size fails the read that would meet its end; past it, nothing
// fails). chunked_device is a source that can only be read forward (a pipe, a
// terminal): each read of the device gives at most `chunk` bytes, and once `fail_at` bytes have
// been read every read fails.
#ifndef ZEPRA_TESTS_SUPPORT_TEST_SOURCES_H_
#define ZEPRA_TESTS_SUPPORT_TEST_SOURCES_H_

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "platform/byte_source.h"
#include "platform/file_system.h"
#include "platform/memory_file_system.h"
#include "platform/forward_source.h"

namespace zepra::testing {

inline constexpr uint64_t kNeverFails = UINT64_MAX;

inline std::unique_ptr<byte_source> bad_sector_file(std::string bytes, uint64_t fail_at) {
  memory_file_system files;
  files.files["file"] = std::move(bytes);
  if (fail_at != kNeverFails) files.read_errors["file"] = fail_at;
  return files.open_for_reading("file");
}

class chunked_device final : public forward_source {
 public:
  explicit chunked_device(std::string bytes, size_t chunk = 100, uint64_t fail_at = kNeverFails)
      : bytes_(std::move(bytes)), chunk_(chunk), fail_at_(fail_at) {}

 private:
  read_result read_some(unsigned char* dst, size_t size) override {
    if (at_ >= fail_at_) return {0, true};
    size_t n = std::min({size, bytes_.size() - at_, chunk_});
    n = static_cast<size_t>(std::min<uint64_t>(n, fail_at_ - at_));
    std::memcpy(dst, bytes_.data() + at_, n);
    at_ += n;
    return {n, false};
  }

  std::string bytes_;
  size_t chunk_;
  uint64_t fail_at_;
  size_t at_ = 0;
};

}  // namespace zepra::testing

#endif  // ZEPRA_TESTS_SUPPORT_TEST_SOURCES_H_
