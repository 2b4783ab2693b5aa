// The converting byte source: one held block, the block starts to convert again from, and the
// decisions that the file's head left open.
#include "reader/converted_source.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace zepra {
namespace {

form_choice choice(bool yes) { return yes ? form_choice::yes : form_choice::no; }

}  // namespace

converted_source::converted_source(std::unique_ptr<byte_source> inner, form_plan plan,
                                   size_t block_size)
    : inner_(std::move(inner)),
      utf8_(plan.utf8),
      lf_(plan.lf),
      block_size_(std::max(block_size, kMinBlockSize)),
      input_(block_size_ + kHeadSize + 1),
      output_(input_.size() * kMaxFormGrowth) {
  record_->form.utf8 = utf8_ == form_choice::yes;
  record_->form.lf_line_ends = lf_ == form_choice::yes;
}

converted_source::converted_source(std::unique_ptr<byte_source> inner, form_conversion conversion,
                                   size_t block_size)
    : converted_source(std::move(inner),
                       form_plan{choice(conversion.from_utf8), choice(conversion.lf_to_crlf)},
                       block_size) {}

// Called with the bytes of a block read while nothing above 7F has been met: at the first such
// byte, reads on to the end of its window (the input buffer has room for it) and decides.
void converted_source::decide_utf8(uint64_t input_start, size_t& available, bool& input_ends,
                                   bool& failed) {
  std::string_view read(reinterpret_cast<const char*>(input_.data()), available);
  size_t high = first_high_byte(read);
  if (high == available) return;  // ASCII so far
  size_t need = high + kHeadSize + 1;
  if (available < need && !input_ends && !failed) {
    read_result more =
        inner_->read_at(input_start + available, input_.data() + available, need - available);
    available += more.size;
    failed = more.failed;
    input_ends = !failed && available < need;
  }
  std::string_view bytes(reinterpret_cast<const char*>(input_.data()), available);
  bool bom = input_start == 0 && bytes.starts_with(kUtf8Bom);
  bool utf8 = bom || utf8_window(bytes.substr(high, kHeadSize), !input_ends);
  utf8_ = choice(utf8);
  record_->form.utf8 = utf8;
}

// Converts the block after the held one and holds it instead.
void converted_source::convert_next_block(bool lf_to_crlf) {
  block_start start{held_end(), next_input_};
  size_t want = block_size_ - carried_;
  read_result got = inner_->read_at(start.input + carried_, input_.data() + carried_, want);
  size_t available = carried_ + got.size;
  bool failed = got.failed;
  bool input_ends = !failed && got.size < want;
  if (utf8_ == form_choice::undecided) decide_utf8(start.input, available, input_ends, failed);
  form_conversion conversion{utf8_ == form_choice::yes, lf_to_crlf};
  form_step step =
      convert_to_cp932_form(conversion, input_.data(), available, input_ends, output_.data());

  if (starts_.empty() || starts_.back().input < start.input) starts_.push_back(start);
  if (start.input == converted_input_) {  // a block converted for the first time
    record_->replaced += step.replaced;
    converted_input_ = start.input + step.consumed;
  }
  output_start_ = start.output;
  output_size_ = step.produced;
  next_input_ = start.input + step.consumed;
  carried_ = available - step.consumed;
  std::memmove(input_.data(), input_.data() + step.consumed, carried_);
  input_ended_ = input_ends;
  failed_ = failed;
}

// Converts the head of the file without the LF rule, decides the rule from it and holds the
// head in its final form as the first block.
void converted_source::decide_lf() {
  std::vector<unsigned char> head;
  while (head.size() < kHeadSize && !input_ended_ && !failed_) {
    convert_next_block(false);
    head.insert(head.end(), output_.begin(), output_.begin() + output_size_);
  }
  std::string_view first(reinterpret_cast<const char*>(head.data()),
                         std::min(head.size(), kHeadSize));
  bool lf = lf_head(first);
  lf_ = choice(lf);
  record_->form.lf_line_ends = lf;
  if (output_.size() < head.size() * kMaxFormGrowth) output_.resize(head.size() * kMaxFormGrowth);
  form_step step =
      convert_to_cp932_form({false, lf}, head.data(), head.size(), true, output_.data());
  output_start_ = 0;
  output_size_ = step.produced;
  starts_.assign(1, block_start{0, 0});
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
  if (lf_ == form_choice::undecided) decide_lf();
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
    convert_next_block(lf_ == form_choice::yes);
  }
  return result;
}

}  // namespace zepra
