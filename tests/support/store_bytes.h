// Unit test support: a tally store reading a byte fixture from memory.
#ifndef ZEPRA_TESTS_SUPPORT_STORE_BYTES_H_
#define ZEPRA_TESTS_SUPPORT_STORE_BYTES_H_

#include <memory>
#include <string_view>

#include "store/tally_store.h"
#include "platform/byte_source.h"
#include "reader/log_reader.h"

namespace zepra::testing {

// Opens `bytes` as the store's current stream, read through windows of `window_size` bytes.
inline void open_bytes(tally_store& store, std::string_view bytes,
                       size_t window_size = input_stream::kDefaultWindowSize) {
  open_current_stream(store, std::make_unique<memory_source>(bytes), window_size);
}

}  // namespace zepra::testing

#endif  // ZEPRA_TESTS_SUPPORT_STORE_BYTES_H_
