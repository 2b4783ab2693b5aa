// Unit test support: a reader on a byte fixture in memory.
#ifndef ZEPRA_TESTS_SUPPORT_READER_BYTES_H_
#define ZEPRA_TESTS_SUPPORT_READER_BYTES_H_

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/byte_source.h"
#include "platform/file_system.h"
#include "platform/memory_file_system.h"
#include "reader/input_reader.h"

namespace zepra::testing {

// Opens `bytes` in the reader, read through windows of `window_size` bytes.
inline void open_bytes(input_reader& reader, std::string_view bytes,
                       size_t window_size = input_stream::kDefaultWindowSize) {
  reader.open(std::make_unique<memory_source>(bytes), window_size);
}

// Opens `bytes` as a file whose reads fail from byte `fail_at` on, as a disk with a bad sector
// there (memory_file_system::read_errors).
inline void open_failing_bytes(input_reader& reader, std::string_view bytes, uint64_t fail_at,
                               size_t window_size = input_stream::kDefaultWindowSize) {
  memory_file_system files;
  files.files["file"] = std::string(bytes);
  files.read_errors["file"] = fail_at;
  reader.open(files.open_for_reading("file"), window_size);
}

}  // namespace zepra::testing

#endif  // ZEPRA_TESTS_SUPPORT_READER_BYTES_H_
