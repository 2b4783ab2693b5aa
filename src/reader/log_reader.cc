// The log reading primitives, working on the stream's window directly.
//
// Each gives the result and the position that its step list (one byte or one line read at a
// time) gives, but tests the bytes where the window holds them: a line end is found with a
// memchr for LF, a fixed-length test compares in the window, and a line read is replaced by
// looking at the piece of at most kPieceLength bytes that it would take.
#include "reader/log_reader.h"

#include <algorithm>
#include <cstring>

#include "reader/line_end_memo.h"

namespace zepra {
namespace {

constexpr size_t kPieceLength = 79;  // a line read takes at most 79 bytes (an 80-byte buffer)
constexpr size_t kQuoteHead = 10;    // a quotation test looks at the first 10 bytes of a piece

// Moves just after the LF of the first CR LF at or after the position and returns true, or to
// the end of the file and returns false.
bool search_line_end(input_stream& in) {
  bool after_cr = false;  // the byte before the window's first byte is a CR of the search
  for (;;) {
    size_t n = in.fill(1);
    if (n == 0) return false;
    const unsigned char* p = in.data();
    const unsigned char* end = p + n;
    if (after_cr && p[0] == '\n') {
      in.advance(1);
      return true;
    }
    for (const unsigned char* q = p + 1; q < end; ++q) {
      q = static_cast<const unsigned char*>(std::memchr(q, '\n', static_cast<size_t>(end - q)));
      if (q == nullptr) break;
      if (q[-1] == '\r') {
        in.advance(static_cast<size_t>(q - p) + 1);
        return true;
      }
    }
    after_cr = end[-1] == '\r';
    in.advance(n);
  }
}

// A fixed-length test of `n` bytes longer than the window can hold: the bytes are compared as
// they pass, and the end of the file anywhere among them wins over a difference.
template <typename Accept>
scan_result test_long(input_stream& in, size_t n, Accept accept) {
  uint64_t start = in.tell();
  bool agree = true;
  for (size_t done = 0; done < n;) {
    size_t got = in.fill(std::min(n - done, in.max_fill()));
    if (got == 0) return end_of_file;
    size_t k = std::min(got, n - done);
    const unsigned char* p = in.data();
    for (size_t i = 0; i < k && agree; ++i) agree = accept(p[i], done + i);
    in.advance(k);
    done += k;
  }
  if (agree) return matched;
  in.seek(start + 1);
  return no_match;
}

// Reads `n` bytes and tests each with accept(byte, index): matched leaves the stream after
// them, no_match one byte after the start, end_of_file (fewer than n bytes left) at the end.
template <typename Accept>
scan_result test_fixed(input_stream& in, size_t n, Accept accept) {
  if (n == 0) return matched;
  if (n > in.max_fill()) return test_long(in, n, accept);
  size_t got = in.fill(n);
  if (got < n) {  // the file ends within the n bytes
    in.advance(got);
    return end_of_file;
  }
  const unsigned char* p = in.data();
  for (size_t i = 0; i < n; ++i) {
    if (!accept(p[i], i)) {
      in.advance(1);
      return no_match;
    }
  }
  in.advance(n);
  return matched;
}

unsigned char lower(unsigned char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c + 0x20) : c;
}

// True when the first `head` bytes at p begin with one of the store's inyou prefixes.
bool begins_with_inyou(const tally_store& store, const unsigned char* p, size_t head) {
  int count = inyou_entries(store);
  for (int k = 0; k < count; ++k) {
    size_t l = store.inyou_lengths[k];
    if (l <= head && std::memcmp(p, store.inyou_prefixes[k], l) == 0) return true;
  }
  return false;
}

// memcmp(a, b, n) == 0 for the few bytes of a candidate, without a call.
bool same_bytes(const unsigned char* a, const unsigned char* b, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    if (a[i] != b[i]) return false;
  }
  return true;
}

// Passes to the end of the file, as a search that never matches does.
scan_result pass_to_end(input_stream& in) {
  for (size_t n; (n = in.fill(1)) > 0;) in.advance(n);
  return end_of_file;
}

// Whether a line read at p takes a whole piece (a LF, or kPieceLength bytes) rather than
// meeting the end of the file, given the n bytes there: all that is left when n is short.
bool piece_is_whole(const unsigned char* p, size_t n) {
  return n >= kPieceLength || std::memchr(p, '\n', n) != nullptr;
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

void open_current_stream(tally_store& store, std::unique_ptr<byte_source> source,
                         size_t window_size) {
  store.current_stream.open(std::move(source), window_size);
  store.line_ends = line_end_memo{};
}

void skip_to_line_end(tally_store& store) {
  input_stream& in = store.current_stream;
  uint64_t from = in.tell();
  uint64_t to = 0;
  if (recall_line_end(store.line_ends, from, to)) {
    in.seek(to);
    return;
  }
  if (search_line_end(in)) remember_line_end(store.line_ends, from, in.tell());
}

scan_result match_pattern(tally_store& store, std::string_view pattern) {
  auto accept = [pattern](unsigned char c, size_t i) {
    return pattern[i] == '?' || static_cast<unsigned char>(pattern[i]) == c;
  };
  return test_fixed(store.current_stream, pattern.size(), accept);
}

scan_result match_text_nocase(tally_store& store, std::string_view text) {
  // A NUL among the bytes read never matches: lowering stops there, so the lowered bytes are
  // fewer than the text's.
  auto accept = [text](unsigned char c, size_t i) {
    return c != 0 && lower(c) == static_cast<unsigned char>(text[i]);
  };
  return test_fixed(store.current_stream, text.size(), accept);
}

scan_result skip_quote_lines(tally_store& store) {
  input_stream& in = store.current_stream;
  for (;;) {
    size_t n = in.fill(kPieceLength);
    if (n == 0) return end_of_file;
    const unsigned char* p = in.data();
    if (!piece_is_whole(p, n)) {
      in.advance(n);  // the line read meets the end of the file
      return end_of_file;
    }
    size_t head = std::min(n, kQuoteHead);
    const void* lf = std::memchr(p, '\n', head);
    if (lf != nullptr) head = static_cast<size_t>(static_cast<const unsigned char*>(lf) - p) + 1;
    if (!begins_with_inyou(store, p, head)) return no_match;
    skip_to_line_end(store);
  }
}

scan_result find_line_prefix(tally_store& store, std::string_view text) {
  input_stream& in = store.current_stream;
  if (text.empty()) {  // every whole piece begins with it: the first one is the answer
    size_t n = in.fill(kPieceLength);
    if (n == 0) return end_of_file;
    if (piece_is_whole(in.data(), n)) return matched;
    in.advance(n);
    return end_of_file;
  }
  // A text longer than a piece, or with a LF before its last byte, begins no piece.
  if (text.size() > kPieceLength || text.substr(0, text.size() - 1).find('\n') != text.npos) {
    return pass_to_end(in);
  }
  return prefix_search(in, text).run();
}

}  // namespace zepra
