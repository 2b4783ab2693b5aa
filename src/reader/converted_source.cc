// The converting byte source: one held block, and the block starts to convert again from.
#include "reader/converted_source.h"

#include <algorithm>
#include <cstring>

namespace zepra {

converted_source::converted_source(std::unique_ptr<byte_source> inner, form_conversion conversion,
                                   uint64_t first_input, size_t block_size)
    : inner_(std::move(inner)),
      conversion_(conversion),
      block_size_(std::max(block_size, kMinBlockSize)),
      input_(block_size_),
      output_(block_size_ * kMaxFormGrowth),
      next_input_(first_input),
      converted_input_(first_input) {}

// Converts the block after the held one and holds it instead.
void converted_source::convert_next_block() {
  block_start start{held_end(), next_input_};
  size_t want = block_size_ - carried_;
  read_result got = inner_->read_at(start.input + carried_, input_.data() + carried_, want);
  size_t available = carried_ + got.size;
  bool input_ends = !got.failed && got.size < want;
  form_step step =
      convert_to_cp932_form(conversion_, input_.data(), available, input_ends, output_.data());

  if (starts_.empty() || starts_.back().input < start.input) starts_.push_back(start);
  if (start.input == converted_input_) {  // a block converted for the first time
    *replaced_ += step.replaced;
    converted_input_ = start.input + step.consumed;
  }
  output_start_ = start.output;
  output_size_ = step.produced;
  next_input_ = start.input + step.consumed;
  carried_ = available - step.consumed;
  std::memmove(input_.data(), input_.data() + step.consumed, carried_);
  input_ended_ = input_ends;
  failed_ = got.failed;
}

void converted_source::start_block_at(const block_start& start) {
  output_start_ = start.output;
  output_size_ = 0;
  next_input_ = start.input;
  carried_ = 0;
  input_ended_ = false;
}

// Before a read at `offset`: a block start at or before it that lies outside the held block,
// before it or after it, saves converting what lies between (or is the only way back).
void converted_source::reposition(uint64_t offset) {
  if (offset >= output_start_ && offset < held_end()) return;
  auto after = std::upper_bound(starts_.begin(), starts_.end(), offset,
                                [](uint64_t at, const block_start& s) { return at < s.output; });
  if (after == starts_.begin()) return;
  const block_start& start = *(after - 1);
  if (start.output < output_start_ || start.output > held_end()) start_block_at(start);
}

read_result converted_source::read_at(uint64_t offset, unsigned char* dst, size_t size) {
  read_result result;
  if (!failed_) reposition(offset);
  while (result.size < size) {
    uint64_t at = offset + result.size;
    if (at >= output_start_ && at < held_end()) {
      size_t n = static_cast<size_t>(std::min<uint64_t>(held_end() - at, size - result.size));
      std::memcpy(dst + result.size, output_.data() + (at - output_start_), n);
      result.size += n;
      continue;
    }
    if (failed_) {
      result.failed = true;
      break;
    }
    if (input_ended_) break;
    convert_next_block();
  }
  return result;
}

}  // namespace zepra
