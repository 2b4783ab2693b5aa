// Unit test support: a reader on a byte fixture in memory.
#ifndef ZEPRA_TESTS_SUPPORT_READER_BYTES_H_
#define ZEPRA_TESTS_SUPPORT_READER_BYTES_H_

#include <memory>
#include <string_view>

#include "platform/byte_source.h"
#include "reader/log_reader.h"

namespace zepra::testing {

// Opens `bytes` in the reader, read through windows of `window_size` bytes.
inline void open_bytes(log_reader& reader, std::string_view bytes,
                       size_t window_size = input_stream::kDefaultWindowSize) {
  reader.open(std::make_unique<memory_source>(bytes), window_size);
}

}  // namespace zepra::testing

#endif  // ZEPRA_TESTS_SUPPORT_READER_BYTES_H_
