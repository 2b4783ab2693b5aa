// The conversion ahead on worker threads: one reads the next block in file order, each
// converts the block it read, the reader takes them in order.
#include "reader/conversion_pipeline.h"

#include <algorithm>
#include <cstring>
#include <system_error>
#include <utility>

namespace zepra {

conversion_pipeline::conversion_pipeline(byte_source& inner, form_conversion conversion,
                                         size_t block_size, unsigned workers, uint64_t input,
                                         std::string_view carried)
    : inner_(inner),
      conversion_(conversion),
      block_size_(block_size),
      next_input_(input),
      carried_size_(std::min(carried.size(), sizeof carried_)) {
  std::memcpy(carried_, carried.data(), carried_size_);
  workers = std::max(workers, 1u);
  // Two blocks more than workers: one taken while every worker converts, one read ahead.
  slots_.resize(workers + 2);
  for (slot& s : slots_) s.input.resize(block_size_);
  workers_.reserve(workers);
  try {
    for (unsigned i = 0; i < workers; ++i) workers_.emplace_back([this] { work(); });
  } catch (const std::system_error&) {
    // The workers started go on alone.
  }
}

conversion_pipeline::~conversion_pipeline() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  space_.notify_all();
  for (std::thread& worker : workers_) worker.join();
}

void conversion_pipeline::work() {
  while (slot* s = read_next()) convert(*s);
}

// Waits for a free slot and reads the next block of the input into it; null when the input is
// over or the workers stop.
conversion_pipeline::slot* conversion_pipeline::read_next() {
  std::lock_guard read_lock(read_mutex_);
  slot* s = nullptr;
  {
    std::unique_lock lock(mutex_);
    space_.wait(lock,
                [this] { return stopping_ || input_over_ || issued_ - taken_ < slots_.size(); });
    if (stopping_ || input_over_) return nullptr;
    s = &slots_[issued_++ % slots_.size()];
  }
  std::memcpy(s->input.data(), carried_, carried_size_);
  size_t want = block_size_ - carried_size_;
  read_result got =
      inner_.read_at(next_input_ + carried_size_, s->input.data() + carried_size_, want);
  size_t available = carried_size_ + got.size;
  bool input_ends = !got.failed && got.size < want;
  size_t kept = input_ends ? 0 : cp932_form_kept_back(conversion_, s->input.data(), available);
  s->length = available - kept;
  s->done.input = next_input_;
  s->done.next_input = next_input_ + s->length;
  s->done.input_ended = input_ends;
  s->done.failed = got.failed;
  next_input_ += s->length;
  carried_size_ = kept;
  std::memcpy(carried_, s->input.data() + s->length, kept);
  if (input_ends || got.failed) {
    std::lock_guard lock(mutex_);
    input_over_ = true;
  }
  return s;
}

// The block cut before any sequence it cuts converts as a whole input.
void conversion_pipeline::convert(slot& s) {
  size_t room = std::max<size_t>(s.length, 1) * kMaxFormGrowth;
  if (s.output.size() < room) s.output.resize(room);
  form_step step =
      convert_to_cp932_form(conversion_, s.input.data(), s.length, true, s.output.data());
  s.done.size = step.produced;
  s.done.replaced = step.replaced;
  {
    std::lock_guard lock(mutex_);
    s.ready = true;
  }
  ready_.notify_one();
}

conversion_pipeline::block conversion_pipeline::take(std::vector<unsigned char>& output) {
  block taken;
  {
    std::unique_lock lock(mutex_);
    slot& s = slots_[taken_ % slots_.size()];
    ready_.wait(lock, [&s] { return s.ready; });
    s.ready = false;
    std::swap(output, s.output);
    taken = s.done;
    ++taken_;
  }
  space_.notify_one();
  return taken;
}

}  // namespace zepra
