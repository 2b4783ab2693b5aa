// replayed_head_source: the first bytes of a file served again from memory, the rest from the
// file's source.
//
// Telling a file's form reads its head before any stage reads the file; a source that can only
// be read forward (a pipe, a device) cannot give those bytes a second time, so they are kept
// and served from here. Reads past the head go to the source, which then stands right after
// the head. A head whose read failed ends in a read error: every read past it fails.
#ifndef ZEPRA_READER_REPLAYED_HEAD_SOURCE_H_
#define ZEPRA_READER_REPLAYED_HEAD_SOURCE_H_

#include <cstdint>
#include <memory>
#include <string>

#include "platform/byte_source.h"

namespace zepra {

class replayed_head_source final : public byte_source {
 public:
  // `head`: the bytes read from `rest` at offset 0; `head_failed`: that read met a read error.
  replayed_head_source(std::string head, bool head_failed, std::unique_ptr<byte_source> rest)
      : head_(std::move(head)), head_failed_(head_failed), rest_(std::move(rest)) {}

  read_result read_at(uint64_t offset, unsigned char* dst, size_t size) override;

 private:
  std::string head_;
  bool head_failed_;
  std::unique_ptr<byte_source> rest_;
};

}  // namespace zepra

#endif  // ZEPRA_READER_REPLAYED_HEAD_SOURCE_H_
