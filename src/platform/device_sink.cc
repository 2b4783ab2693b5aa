// Buffered output devices.
#include "platform/device_sink.h"

namespace zepra {

device_sink::device_sink(bool convert) {
  if (convert) converter_.emplace();
}

void device_sink::write(std::string_view bytes) {
  buffer_.append(bytes);
  // Tested after appending, so one large write goes out whole, even above 64 KiB.
  if (buffer_.size() >= kFlushSize) flush();
}

void device_sink::flush() {
  if (buffer_.empty()) return;
  if (converter_) {
    std::string shown;
    converter_->convert(buffer_, shown);
    if (!write_device(shown, true)) failed_ = true;
  } else {
    if (!write_device(buffer_, false)) failed_ = true;
  }
  // Dropped after a failed write too, so the buffer cannot keep growing.
  buffer_.clear();
}

void device_sink::finish() {
  // Must come first: the buffered bytes may hold the trail byte the converter awaits.
  flush();
  if (converter_) {
    std::string tail;
    converter_->finish(tail);
    if (!tail.empty() && !write_device(tail, true)) failed_ = true;
    converter_.reset();
  }
}

}  // namespace zepra
