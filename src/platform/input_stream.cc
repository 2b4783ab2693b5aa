// The input stream's windows: refilled from the source as reads reach them, the least recently
// used one given up first, and a read error kept once met.
#include "platform/input_stream.h"

#include <algorithm>
#include <cstring>

namespace zepra {

void input_stream::open(std::unique_ptr<byte_source> source, size_t window_size) {
  close();
  source_ = std::move(source);
  window_size_ = std::max(window_size, kMinWindowSize);
}

void input_stream::close() {
  for (window& w : windows_) {
    w.data.reset();
    w.start = 0;
    w.length = 0;
    w.last_use = 0;
  }
  source_.reset();
  spare_.reset();
  use_clock_ = 0;
  cur_data_ = nullptr;
  cur_start_ = 0;
  cur_len_ = 0;
  pos_ = 0;
  known_end_ = UINT64_MAX;
  failed_ = false;
}

void input_stream::use(window& w) {
  w.last_use = ++use_clock_;
  cur_data_ = w.data.get();
  cur_start_ = w.start;
  cur_len_ = w.length;
}

int input_stream::get_slow() {
  if (fill_slow(1) == 0) return kEof;
  return cur_data_[pos_++ - cur_start_];
}

size_t input_stream::fill_slow(size_t want) {
  if (source_ == nullptr) return 0;
  want = std::min(want, max_fill());
  if (pos_ >= known_end_) return 0;
  if (known_end_ != UINT64_MAX) want = std::min<uint64_t>(want, known_end_ - pos_);
  window* w = window_holding(want);
  if (w == nullptr) {
    refill();
    if (failed_) return 0;
    w = window_holding(0);
    if (w == nullptr) return 0;  // the file ends before the position
  }
  use(*w);
  return w->length - static_cast<size_t>(pos_ - w->start);
}

// The window holding the most bytes at the position, at least `want` of them and kKeepBehind
// bytes before it (or all bytes before it, near the start of the file); nullptr when none does.
input_stream::window* input_stream::window_holding(size_t want) {
  window* best = nullptr;
  size_t best_available = 0;
  for (window& w : windows_) {
    uint64_t off = pos_ - w.start;
    if (w.data == nullptr || off >= w.length) continue;
    if (off < kKeepBehind && w.start != 0) continue;
    size_t available = w.length - static_cast<size_t>(off);
    if (available >= want && available > best_available) {
      best = &w;
      best_available = available;
    }
  }
  return best;
}

// The least recently used window, to be refilled.
input_stream::window& input_stream::victim() {
  window* oldest = &windows_[0];
  for (window& w : windows_) {
    if (w.last_use < oldest->last_use) oldest = &w;
  }
  return *oldest;
}

// Refills the least recently used window so that it starts kKeepBehind bytes before the
// position (or at byte 0).
void input_stream::refill() {
  window* victim = &this->victim();
  if (spare_ == nullptr) spare_ = std::make_unique<unsigned char[]>(window_size_);
  uint64_t start = pos_ > kKeepBehind ? pos_ - kKeepBehind : 0;
  size_t got = copy_held(start, spare_.get());
  if (got < window_size_) {
    read_result read = source_->read_at(start + got, spare_.get() + got, window_size_ - got);
    if (read.failed) {
      fail();
      return;
    }
    got += read.size;
    if (got < window_size_) known_end_ = std::min(known_end_, start + got);
  }
  std::swap(victim->data, spare_);
  victim->start = start;
  victim->length = got;
  victim->last_use = ++use_clock_;
}

// After a read error nothing more is delivered: no position lies before the end, and the
// inline paths find no byte in the cached window.
void input_stream::fail() {
  failed_ = true;
  known_end_ = 0;
  cur_len_ = 0;
}

// Copies into dst the bytes from `start` on that the windows hold without a gap (at most one
// window's size) and returns how many.
size_t input_stream::copy_held(uint64_t start, unsigned char* dst) const {
  size_t done = 0;
  while (done < window_size_) {
    uint64_t at = start + done;
    const window* from = nullptr;
    size_t from_available = 0;
    for (const window& w : windows_) {
      uint64_t off = at - w.start;
      if (w.data == nullptr || off >= w.length) continue;
      size_t available = w.length - static_cast<size_t>(off);
      if (available > from_available) {
        from = &w;
        from_available = available;
      }
    }
    if (from == nullptr) break;
    size_t n = std::min(from_available, window_size_ - done);
    std::memcpy(dst + done, from->data.get() + (at - from->start), n);
    done += n;
  }
  return done;
}

size_t input_stream::read(void* dst, size_t size) {
  auto* out = static_cast<unsigned char*>(dst);
  size_t done = 0;
  while (done < size) {
    size_t available = fill(std::min(size - done, max_fill()));
    if (available == 0) break;
    size_t n = std::min(available, size - done);
    std::memcpy(out + done, data(), n);
    advance(n);
    done += n;
  }
  return done;
}

size_t input_stream::read_line(char* dst, size_t size) {
  size_t limit = size - 1;
  size_t done = 0;
  while (done < limit) {
    size_t available = fill(std::min(limit - done, max_fill()));
    if (available == 0) break;
    size_t n = std::min(available, limit - done);
    const unsigned char* p = data();
    const void* lf = std::memchr(p, '\n', n);
    if (lf != nullptr) n = static_cast<size_t>(static_cast<const unsigned char*>(lf) - p) + 1;
    std::memcpy(dst + done, p, n);
    advance(n);
    done += n;
    if (lf != nullptr) break;
  }
  dst[done] = '\0';
  return done;
}

}  // namespace zepra
