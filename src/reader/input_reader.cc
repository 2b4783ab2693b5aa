// The reading primitives, working on the stream's window directly.
//
// Each gives the result and the position that its step list (one byte or one line read at a
// time) gives, but tests the bytes where the window holds them: a line end is found by the
// line-end search, a fixed-length test compares in the window, and a line read is replaced by
// looking at the piece of at most kPieceLength bytes that it would take.
#include "reader/input_reader.h"

#include <algorithm>
#include <cstring>

#include "reader/fixed_length_match.h"
#include "reader/line_end_search.h"
#include "reader/line_read.h"

namespace zepra {
namespace {

unsigned char lower(unsigned char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c + 0x20) : c;
}

// memcmp(a, b, n) == 0 for the few bytes of a candidate, without a call.
bool same_bytes(const unsigned char* a, const unsigned char* b, size_t n) {
  size_t i = 0;
  for (; i + 8 <= n; i += 8) {  // eight bytes at a time
    uint64_t x;
    uint64_t y;
    std::memcpy(&x, a + i, 8);
    std::memcpy(&y, b + i, 8);
    if (x != y) return false;
  }
  for (; i < n; ++i) {
    if (a[i] != b[i]) return false;
  }
  return true;
}

// Passes to the end of the file, as a search that never matches does.
scan_result pass_to_end(input_stream& in) {
  for (size_t n; (n = in.fill(1)) > 0;) in.advance(n);
  return end_of_file;
}

// The search of find_line_prefix for a text of 1 to kPieceLength bytes with no LF before its
// last byte. It looks for the text's last byte with memchr and tests a candidate only where
// the text would begin a piece. Pieces begin where the search began, after every LF, and every
// kPieceLength bytes within a line, counted from the line's start (or from where the search
// began). `line_start` is the start of the last line begun before `known`, the position up to
// which every LF has been seen; each byte is looked at a bounded number of times.
class prefix_search {
 public:
  prefix_search(input_stream& in, std::string_view text)
      : in_(in),
        text_(reinterpret_cast<const unsigned char*>(text.data())),
        length_(text.size()),
        last_(text_[length_ - 1]),
        line_start_(in.tell()),
        known_(in.tell()) {}

  scan_result run();

 private:
  // Accounts for the LFs in window offsets [from, to) of the window beginning at base_.
  void see(const unsigned char* p, size_t from, size_t to) {
    for (size_t j = to; j > from; --j) {
      if (p[j - 1] == '\n') {
        line_start_ = base_ + j;
        return;
      }
    }
  }
  bool begins_piece(uint64_t at) const { return (at - line_start_) % kPieceLength == 0; }

  input_stream& in_;
  const unsigned char* text_;
  size_t length_;
  unsigned char last_;
  uint64_t line_start_;
  uint64_t known_;
  uint64_t base_ = 0;
};

scan_result prefix_search::run() {
  const size_t want = kPieceLength + 1;
  for (;;) {
    in_.seek(known_);
    base_ = known_;
    size_t n = in_.fill(want);
    bool file_ends = n < want;  // the window holds the rest of the file
    if (n == 0) return end_of_file;
    const unsigned char* p = in_.data();
    size_t seen = 0;  // the LFs before this offset are accounted for
    bool decide_later = false;
    for (size_t from; (from = seen + length_ - 1) < n;) {
      const void* hit = std::memchr(p + from, last_, n - from);
      if (hit == nullptr) break;
      size_t at = static_cast<size_t>(static_cast<const unsigned char*>(hit) - p) - (length_ - 1);
      see(p, seen, at);
      seen = at;
      if (begins_piece(base_ + at) && same_bytes(p + at, text_, length_ - 1)) {
        if (at + kPieceLength > n && !file_ends) {  // the piece runs past this window
          decide_later = true;
          break;
        }
        if (!piece_is_whole(p + at, n - at)) {
          in_.advance(n);  // the line read there meets the end of the file
          return end_of_file;
        }
        in_.advance(at);
        return matched;
      }
      see(p, at, at + 1);
      seen = at + 1;
    }
    if (decide_later) {  // at > 0 here, since a window that does not end the file holds want
      known_ = base_ + seen;
      continue;
    }
    if (file_ends) {
      in_.advance(n);
      return end_of_file;
    }
    // No candidate has its last byte in this window; the next one begins at n - (length - 1)
    // or later.
    size_t next = std::max(seen, n - (length_ - 1));
    see(p, seen, next);
    known_ = base_ + next;
  }
}

}  // namespace

void input_reader::open(std::unique_ptr<byte_source> source, size_t window_size) {
  stream_.open(std::move(source), window_size);
  line_ends_ = line_end_memo{};
}

void input_reader::skip_to_line_end() {
  uint64_t from = stream_.tell();
  uint64_t to = 0;
  if (recall_line_end(line_ends_, from, to)) {
    stream_.seek(to);
    return;
  }
  if (pass_line_end(stream_).ended) remember_line_end(line_ends_, from, stream_.tell());
}

scan_result input_reader::match_text_nocase(std::string_view text) {
  // A NUL among the bytes read never matches: lowering stops there, so the lowered bytes are
  // fewer than the text's.
  auto accept = [text](unsigned char c, size_t i) {
    return c != 0 && lower(c) == static_cast<unsigned char>(text[i]);
  };
  return match_fixed(stream_, text.size(), accept);
}

line_prefix::line_prefix(std::string_view text)
    : text_(text),
      can_begin_piece_(text.size() <= kPieceLength &&
                       text.substr(0, text.empty() ? 0 : text.size() - 1).find('\n') == text.npos) {
}

scan_result input_reader::find_line_prefix(const line_prefix& prefix) {
  input_stream& in = stream_;
  std::string_view text = prefix.text();
  if (text.empty()) {  // every whole piece begins with it: the first one is the answer
    size_t n = in.fill(kPieceLength);
    if (n == 0) return end_of_file;
    if (piece_is_whole(in.data(), n)) return matched;
    in.advance(n);
    return end_of_file;
  }
  if (!prefix.can_begin_piece()) return pass_to_end(in);
  return prefix_search(in, text).run();
}

}  // namespace zepra
