// A buffered output device, shown as UTF-8 where it is a UTF-8 terminal.
//
// device_sink collects the bytes written and hands them to write_device() when 64 KiB have
// gathered and on flush(); with `convert` set it converts them from CP932 to UTF-8 first (a lead
// byte cut between two flushes waits for its trail byte). The platform side supplies
// write_device() and must call finish() in its destructor, before it closes the device. A device
// that takes no more (write_device() returning false) marks the sink failed; the bytes that did
// not reach it are lost.
#ifndef ZEPRA_PLATFORM_DEVICE_SINK_H_
#define ZEPRA_PLATFORM_DEVICE_SINK_H_

#include <optional>
#include <string>
#include <string_view>

#include "platform/display_converter.h"
#include "platform/output_sink.h"

namespace zepra {

class device_sink : public output_sink {
 public:
  explicit device_sink(bool convert);
  device_sink(const device_sink&) = delete;
  device_sink& operator=(const device_sink&) = delete;

  void write(std::string_view bytes) override;
  void flush() override;
  bool failed() const override { return failed_; }

 protected:
  // Writes all of `bytes` to the device, as far as it takes them; `utf8` tells that they are
  // UTF-8 text, to be cut only between characters. False when it took not all of them.
  virtual bool write_device(std::string_view bytes, bool utf8) = 0;
  // Flushes and ends the conversion (a lead byte still waiting shows as U+FFFD).
  void finish();

 private:
  static constexpr size_t kFlushSize = 64 * 1024;
  std::optional<display_converter> converter_;
  std::string buffer_;
  bool failed_ = false;
};

}  // namespace zepra

#endif  // ZEPRA_PLATFORM_DEVICE_SINK_H_
