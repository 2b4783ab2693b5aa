// The buffered output device: a device that takes no more marks the sink failed.
#include "platform/device_sink.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace zepra {
namespace {

// Takes at most `room` bytes in all, as a full disk or a closed pipe.
class small_device final : public device_sink {
 public:
  explicit small_device(size_t room) : device_sink(false), room_(room) {}
  ~small_device() override { finish(); }
  std::string taken;

 private:
  bool write_device(std::string_view bytes, bool) override {
    size_t n = std::min(bytes.size(), room_ - taken.size());
    taken.append(bytes.substr(0, n));
    return n == bytes.size();
  }
  size_t room_;
};

TEST(DeviceSink, ADeviceThatTakesNoMoreMarksTheSinkFailed) {
  small_device roomy(100);
  roomy.write("ranking\r\n");
  roomy.flush();
  EXPECT_FALSE(roomy.failed());
  EXPECT_EQ("ranking\r\n", roomy.taken);

  small_device full(4);
  full.write("ranking\r\n");
  EXPECT_FALSE(full.failed());  // nothing handed over yet
  full.flush();
  EXPECT_TRUE(full.failed());
  EXPECT_EQ("rank", full.taken);
  // The sink goes on taking bytes, and stays failed.
  full.write("more");
  full.flush();
  EXPECT_TRUE(full.failed());
}

}  // namespace
}  // namespace zepra
