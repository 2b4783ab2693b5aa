// The converting byte source: the held block, converting again from the start after a move
// back, the decisions that the file's head left open.
#include "reader/converted_source.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "platform/cpu_count.h"

namespace zepra {
namespace {

form_choice choice(bool yes) { return yes ? form_choice::yes : form_choice::no; }

}  // namespace

unsigned converted_source::default_workers() {
  return std::min(usable_cpu_count() - 1, kMaxWorkers);
}

converted_source::converted_source(std::unique_ptr<byte_source> inner, form_plan plan,
                                   size_t block_size, unsigned workers)
    : inner_(std::move(inner)),
      utf8_(plan.utf8),
      lf_(plan.lf),
      block_size_(std::max(block_size, kMinBlockSize)),
      input_(block_size_ + kHeadSize + 1),
      workers_(workers) {
  record_->form.utf8 = utf8_ == form_choice::yes;
  record_->form.lf_line_ends = lf_ == form_choice::yes;
}

converted_source::converted_source(std::unique_ptr<byte_source> inner, form_conversion conversion,
                                   size_t block_size, unsigned workers)
    : converted_source(std::move(inner),
                       form_plan{choice(conversion.from_utf8), choice(conversion.lf_to_crlf)},
                       block_size, workers) {}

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
  // A block may hold the rest of the file and more than the window: the file goes on after it.
  bool goes_on = !input_ends || available > high + kHeadSize;
  utf8_ = choice(bom || utf8_window(bytes.substr(high, kHeadSize), goes_on));
}

// Converts the next block of the input into `b`, whose output begins at `output_start`. A block
// converts at most block_size_ bytes, also when more were read to decide UTF-8 (those are
// carried into the blocks after it): so the blocks begin where they begin when the form is known
// from the start, as after a move back, and the 〓 of each are counted once.
void converted_source::convert_block(bool lf_to_crlf, uint64_t output_start, block& b) {
  block_start start{output_start, next_input_};  // before `b`, perhaps the held block, changes
  size_t want = block_size_ - std::min(carried_, block_size_);
  read_result got;
  if (want > 0) got = inner_->read_at(start.input + carried_, input_.data() + carried_, want);
  size_t available = carried_ + got.size;
  bool failed = got.failed;
  bool input_ends = !failed && got.size < want;
  if (utf8_ == form_choice::undecided) decide_utf8(start.input, available, input_ends, failed);
  size_t length = failed ? available : std::min(available, block_size_);
  input_ends = input_ends && length == available;
  if (b.output.size() < input_.size() * kMaxFormGrowth) {
    b.output.resize(input_.size() * kMaxFormGrowth);
  }
  form_conversion conversion{utf8_ == form_choice::yes, lf_to_crlf};
  form_step step =
      convert_to_cp932_form(conversion, input_.data(), length, input_ends, b.output.data());
  b.size = step.produced;
  b.start = start;
  b.next_input = start.input + step.consumed;
  b.replaced = step.replaced;
  b.input_ended = input_ends;
  b.failed = failed;
  b.utf8 = utf8_;
  next_input_ = b.next_input;
  carried_ = available - step.consumed;
  std::memmove(input_.data(), input_.data() + step.consumed, carried_);
}

// Holds `b` (trading buffers with the block held before).
void converted_source::hold(block& b) {
  std::swap(held_, b);
  held_changed();
}

// Notes the block now held: its 〓 when its input is converted for the first time.
void converted_source::held_changed() {
  if (held_.start.input == counted_input_) {
    record_->replaced += held_.replaced;
    counted_input_ = held_.next_input;
  }
  if (held_.utf8 != form_choice::undecided) record_->form.utf8 = held_.utf8 == form_choice::yes;
  failed_ = held_.failed;
}

// Converts the head of the file without the LF rule, decides the rule from it and holds the
// head in its final form as the first block.
void converted_source::decide_lf() {
  std::vector<unsigned char> head;
  uint64_t replaced = 0;
  bool ended = false;
  bool failed = false;
  while (head.size() < kHeadSize && !ended && !failed) {
    convert_block(false, 0, spare_);
    head.insert(head.end(), spare_.output.begin(), spare_.output.begin() + spare_.size);
    replaced += spare_.replaced;
    ended = spare_.input_ended;
    failed = spare_.failed;
  }
  bool lf = lf_head(std::string_view(reinterpret_cast<const char*>(head.data()),
                                     std::min(head.size(), kHeadSize)));
  lf_ = choice(lf);
  record_->form.lf_line_ends = lf;
  if (spare_.output.size() < head.size() * kMaxFormGrowth) {
    spare_.output.resize(head.size() * kMaxFormGrowth);
  }
  form_step step =
      convert_to_cp932_form({false, lf}, head.data(), head.size(), true, spare_.output.data());
  spare_.size = step.produced;
  spare_.start = {0, 0};
  spare_.next_input = next_input_;
  spare_.replaced = replaced;
  spare_.input_ended = ended;
  spare_.failed = failed;
  spare_.utf8 = utf8_;
  hold(spare_);
}

// Converts the block after the held one in its place: one buffer, which stays in the cache.
// After the first block of a decided form, the workers convert the rest ahead.
void converted_source::next_block() {
  bool decided = utf8_ != form_choice::undecided && lf_ != form_choice::undecided;
  // The workers start once the bytes carried are no more than those of a cut sequence.
  bool carried_cut = carried_ <= conversion_pipeline::kMaxCarried;
  if (pipeline_ == nullptr && workers_ > 0 && decided && carried_cut && held_.next_input > 0) {
    std::string_view carried(reinterpret_cast<const char*>(input_.data()), carried_);
    pipeline_ = std::make_unique<conversion_pipeline>(
        *inner_, form_conversion{utf8_ == form_choice::yes, lf_ == form_choice::yes}, block_size_,
        workers_, next_input_, carried);
    if (!pipeline_->running()) {  // no thread could be started: the reader converts
      pipeline_.reset();
      workers_ = 0;
    }
  }
  if (pipeline_ != nullptr) {
    take_from_pipeline();
  } else {
    convert_block(lf_ == form_choice::yes, held_end(), held_);
  }
  held_changed();
}

void converted_source::take_from_pipeline() {
  uint64_t output_start = held_end();
  conversion_pipeline::block b = pipeline_->take(held_.output);
  held_.size = b.size;
  held_.start = {output_start, b.input};
  held_.next_input = b.next_input;
  held_.replaced = b.replaced;
  held_.input_ended = b.input_ended;
  held_.failed = b.failed;
  held_.utf8 = utf8_;
  next_input_ = b.next_input;
  carried_ = 0;
}

void converted_source::start_block_at(const block_start& start) {
  pipeline_.reset();
  held_.start = start;
  held_.size = 0;
  held_.next_input = start.input;
  held_.input_ended = false;
  next_input_ = start.input;
  carried_ = 0;
}

// Before a read at `offset`: a read before the held block converts again from the start of the
// file (the settings reader's rewind; the scan reads the log forward).
void converted_source::reposition(uint64_t offset) {
  if (offset < held_.start.output) start_block_at({0, 0});
}

read_result converted_source::read_at(uint64_t offset, unsigned char* dst, size_t size) {
  read_result result;
  if (lf_ == form_choice::undecided) decide_lf();
  if (!failed_) reposition(offset);
  while (result.size < size) {
    uint64_t at = offset + result.size;
    if (at >= held_.start.output && at < held_end()) {
      size_t n = static_cast<size_t>(std::min<uint64_t>(held_end() - at, size - result.size));
      std::memcpy(dst + result.size, held_.output.data() + (at - held_.start.output), n);
      result.size += n;
      continue;
    }
    if (failed_) {
      result.failed = true;
      break;
    }
    if (held_.input_ended) break;
    next_block();
  }
  return result;
}

}  // namespace zepra
