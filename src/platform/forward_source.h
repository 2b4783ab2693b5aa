// A byte source that can only be read forward once: a pipe or a device.
//
// read_at() serves offsets at or after what was already read, reading and dropping any bytes in
// between; an offset before that cannot be served and is a read error, never the end of the
// file (the stream's windows keep what a stage moves back over, and no stage moves back
// further). A failed read of the device is a read error of every read_at() that needs it. The
// platform side supplies read_some().
#ifndef ZEPRA_PLATFORM_FORWARD_SOURCE_H_
#define ZEPRA_PLATFORM_FORWARD_SOURCE_H_

#include <cstdint>

#include "platform/byte_source.h"

namespace zepra {

class forward_source : public byte_source {
 public:
  read_result read_at(uint64_t offset, unsigned char* dst, size_t size) final;

 protected:
  // Reads up to `size` bytes from the device: size 0 at its end; `failed` on a read error.
  virtual read_result read_some(unsigned char* dst, size_t size) = 0;

 private:
  read_result read_counted(unsigned char* dst, size_t size);

  uint64_t consumed_ = 0;
};

}  // namespace zepra

#endif  // ZEPRA_PLATFORM_FORWARD_SOURCE_H_
