// The buffered input stream that every reading stage works on, through its input_reader.
//
// An input_stream reads one byte_source through a few fixed windows of memory, so its memory
// stays bounded whatever the size of the file, and single-byte reads, short reads and short
// moves are inline and cheap. Positions are absolute byte offsets. The position may be moved
// anywhere at or after byte 0, also past the end of the file; a read there delivers nothing.
// A read that delivers fewer bytes than asked for has met the end of the file, or a read error:
// once the source has reported one, failed() is true and the stream delivers nothing more
// (every read, fill and get behaves as at the end of the file, wherever the position is), so
// every loop over it ends; the stage then tells the error from the end of the file by
// failed(). Returning to a saved position far back refills a window from
// the source; the windows are kept in least-recently-used order, so a scan that alternates
// between two distant places keeps both in memory.
//
// Scanners may work on the window directly: fill(n) makes up to n bytes at the position
// contiguous in memory and returns how many are there, data() points at them, and advance(k)
// moves over k of them. fill() also leaves at least kKeepBehind bytes before the position in
// the window (whether it refilled or not), so a scanner may look back that far from data() when
// the position is at least that far from the start of the file.
//
// A refill takes the bytes it needs that some window already holds from that window, and asks
// the source only for the rest, so a source that can only be read forward (a pipe) serves a
// scan that reads forward with short moves back; a move back further than the windows hold is
// a read error of such a source (forward_source.h).
#ifndef ZEPRA_PLATFORM_INPUT_STREAM_H_
#define ZEPRA_PLATFORM_INPUT_STREAM_H_

#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/byte_source.h"

namespace zepra {

class input_stream {
 public:
  static constexpr size_t kDefaultWindowSize = 256 * 1024;
  static constexpr size_t kMinWindowSize = 512;
  static constexpr size_t kKeepBehind = 256;
  static constexpr size_t kWindowCount = 4;
  static constexpr int kEof = -1;

  input_stream() = default;
  ~input_stream() { close(); }
  input_stream(const input_stream&) = delete;
  input_stream& operator=(const input_stream&) = delete;

  // Starts reading `source` at byte 0. `window_size` is the size of each window (at least
  // kMinWindowSize); small sizes let tests exercise the refills.
  void open(std::unique_ptr<byte_source> source, size_t window_size = kDefaultWindowSize);
  void close();
  bool is_open() const { return source_ != nullptr; }
  // True once the source has reported a read error; cleared by open() and close().
  bool failed() const { return failed_; }

  uint64_t tell() const { return pos_; }
  void seek(uint64_t position) { pos_ = position; }
  void rewind() { pos_ = 0; }
  // Moves forward by `count` bytes; never fails.
  void skip(uint64_t count) { pos_ += count; }
  // Moves by a signed offset. A move to before byte 0 fails and leaves the position unchanged;
  // a caller that cannot know the position in advance must look at the result.
  [[nodiscard]] bool move(int64_t offset) {
    // Computed unsigned, so that the size of every negative offset, INT64_MIN too, is exact.
    uint64_t step = static_cast<uint64_t>(offset);
    if (offset < 0 && 0 - step > pos_) return false;
    pos_ += step;
    return true;
  }

  // One byte, or kEof.
  int get() {
    uint64_t off = pos_ - cur_start_;
    if (off < cur_len_) {
      ++pos_;
      return cur_data_[off];
    }
    return get_slow();
  }

  // Reads up to `size` bytes; returns how many were delivered (short: end of file or failed()).
  size_t read(void* dst, size_t size);

  // Reads a line as fgets does with a buffer of `size` bytes: at most size - 1 bytes, ending
  // after the first LF (which is kept) or at the end of the file, then a NUL. Returns the number
  // of bytes taken, NULs among them included. size must be at least 1.
  size_t read_line(char* dst, size_t size);

  // Makes up to `want` bytes at the position contiguous (at most window_size - kKeepBehind) and
  // returns how many bytes from the position the window now holds: fewer than `want` only when
  // the file ends first (or after a read error), 0 at the end of the file.
  size_t fill(size_t want) {
    uint64_t off = pos_ - cur_start_;
    if (off < cur_len_ && cur_len_ - off >= want && (off >= kKeepBehind || cur_start_ == 0)) {
      return cur_len_ - static_cast<size_t>(off);
    }
    return fill_slow(want);
  }
  // The bytes at the position; valid after fill() returned more than 0, until the next call
  // that may refill (fill, get, read, read_line).
  const unsigned char* data() const { return cur_data_ + (pos_ - cur_start_); }
  // Moves forward over `n` bytes that fill() made available.
  void advance(size_t n) { pos_ += n; }
  // The largest number of bytes fill() can make contiguous.
  size_t max_fill() const { return window_size_ - kKeepBehind; }

 private:
  struct window {
    std::unique_ptr<unsigned char[]> data;
    uint64_t start = 0;
    size_t length = 0;
    uint64_t last_use = 0;
  };

  int get_slow();
  size_t fill_slow(size_t want);
  window* window_holding(size_t want);
  window& victim();
  void refill();
  void fail();
  size_t copy_held(uint64_t start, unsigned char* dst) const;
  void use(window& w);

  std::unique_ptr<byte_source> source_;
  size_t window_size_ = kDefaultWindowSize;
  window windows_[kWindowCount];
  // The buffer a refill builds the new window in; it then trades places with the victim's.
  std::unique_ptr<unsigned char[]> spare_;
  uint64_t use_clock_ = 0;
  // The window in use, cached for the inline paths.
  const unsigned char* cur_data_ = nullptr;
  uint64_t cur_start_ = 0;
  size_t cur_len_ = 0;
  uint64_t pos_ = 0;
  // Where the source first delivered less than asked; UINT64_MAX while unknown, 0 after a read
  // error.
  uint64_t known_end_ = UINT64_MAX;
  bool failed_ = false;
};

}  // namespace zepra

#endif  // ZEPRA_PLATFORM_INPUT_STREAM_H_
