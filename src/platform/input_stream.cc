// The windowed input stream.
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
  source_.reset();
  for (window& w : windows_) {
    w.bytes.reset();
    w.start = 0;
    w.length = 0;
    w.last_use = 0;
  }
  use_clock_ = 0;
  cur_data_ = nullptr;
  cur_start_ = 0;
  cur_len_ = 0;
  pos_ = 0;
  known_end_ = UINT64_MAX;
}

void input_stream::use(window& w) {
  w.last_use = ++use_clock_;
  cur_data_ = w.bytes.get();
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

  // A window that already holds enough bytes at the position.
  window* best = nullptr;
  size_t best_available = 0;
  for (window& w : windows_) {
    uint64_t off = pos_ - w.start;
    if (w.bytes == nullptr || off >= w.length) continue;
    size_t available = w.length - static_cast<size_t>(off);
    if (available > best_available) {
      best = &w;
      best_available = available;
    }
  }
  if (best != nullptr && best_available >= want) {
    use(*best);
    return best_available;
  }

  // Refill the least recently used window, keeping some bytes before the position.
  window* victim = &windows_[0];
  for (window& w : windows_) {
    if (w.last_use < victim->last_use) victim = &w;
  }
  if (victim->bytes == nullptr) victim->bytes = std::make_unique<unsigned char[]>(window_size_);
  uint64_t start = pos_ > kKeepBehind ? pos_ - kKeepBehind : 0;
  size_t got = source_->read_at(start, victim->bytes.get(), window_size_);
  if (got < window_size_) known_end_ = std::min(known_end_, start + got);
  victim->start = start;
  victim->length = got;
  use(*victim);
  uint64_t off = pos_ - start;
  return off < got ? got - static_cast<size_t>(off) : 0;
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
