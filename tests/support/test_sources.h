// Test support: byte sources that behave as disks and devices do, over bytes in memory.
//
// bad_sector_source serves its bytes by offset up to `fail_at`, then reports a read error, as a
// bad sector does. chunked_device is a source that can only be read forward (a pipe, a
// terminal): each read of the device gives at most `chunk` bytes, and once `fail_at` bytes have
// been read every read fails.
#ifndef ZEPRA_TESTS_SUPPORT_TEST_SOURCES_H_
#define ZEPRA_TESTS_SUPPORT_TEST_SOURCES_H_

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "platform/byte_source.h"
#include "platform/forward_source.h"

namespace zepra::testing {

inline constexpr uint64_t kNeverFails = UINT64_MAX;

class bad_sector_source final : public byte_source {
 public:
  bad_sector_source(std::string bytes, uint64_t fail_at)
      : bytes_(std::move(bytes)), fail_at_(fail_at) {}

  read_result read_at(uint64_t offset, unsigned char* dst, size_t size) override {
    ++reads;
    if (offset >= bytes_.size()) return {};
    size_t n = static_cast<size_t>(std::min<uint64_t>(size, bytes_.size() - offset));
    bool failed = offset + n > fail_at_;
    if (failed) n = offset < fail_at_ ? static_cast<size_t>(fail_at_ - offset) : 0;
    std::memcpy(dst, bytes_.data() + offset, n);
    return {n, failed};
  }

  int reads = 0;

 private:
  std::string bytes_;
  uint64_t fail_at_;
};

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
