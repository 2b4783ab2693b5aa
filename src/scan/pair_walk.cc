// The youbun walk by the byte-pair filter.
#include "scan/pair_walk.h"

#include <algorithm>
#include <bit>

namespace zepra {

pair_walk::pair_walk(std::span<const std::string_view> strings, const youbun_matcher& matcher)
    : matcher_(matcher) {
  const size_t count = std::min<size_t>(strings.size(), kMaxYoubunStrings);
  size_t shortest = kMaxYoubunLength;
  for (size_t k = 0; k < count; ++k) {
    if (!strings[k].empty()) shortest = std::min(shortest, strings[k].size());
  }
  stride_ = std::clamp<size_t>(shortest - 1, 1, kMaxStride);
  // Sets `flags` for every pair that has `byte` at index `at`.
  auto set_all = [this](unsigned char byte, int at, uint8_t flags) {
    for (unsigned other = 0; other < 256; ++other) {
      unsigned char pair[2] = {byte, byte};
      pair[1 - at] = static_cast<unsigned char>(other);
      filter_[filter_key(pair)] |= flags;
    }
  };
  // A CR LF at c covers the pairs at c - 1 (x CR), c (CR LF) and c + 1 (LF x).
  set_all('\r', 0, kLookedUp);
  set_all('\r', 1, kLookedUp);
  set_all('\n', 0, kLookedUp);
  for (size_t k = 0; k < count; ++k) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(strings[k].data());
    size_t length = strings[k].size();
    if (length == 1) {
      set_all(bytes[0], 0, kLookedUp | kBegins);
      continue;
    }
    if (length == 0) continue;
    filter_[filter_key(bytes)] |= kBegins;
    for (size_t offset = 0; offset < stride_ && offset + 1 < length; ++offset) {
      filter_[filter_key(bytes + offset)] |= kLookedUp;
    }
  }
}

namespace {

// The first position from `at` on, stepping by kStride, below `end` whose pair is in the
// filter; `end` or beyond when there is none.
template <size_t kStride>
const unsigned char* next_filter_hit(const uint8_t* filter, const unsigned char* at,
                                     const unsigned char* end) {
  auto hit = [filter](const unsigned char* bytes) {
    uint16_t key;
    std::memcpy(&key, bytes, sizeof key);
    return filter[key];
  };
  // Four pairs are looked up before each test, so that most of the walk takes one branch per
  // 4 * kStride bytes; the first of the four that hit is picked without a branch.
  for (; at + 3 * kStride < end; at += 4 * kStride) {
    unsigned hits = unsigned{hit(at) != 0} | unsigned{hit(at + kStride) != 0} << 1 |
                    unsigned{hit(at + 2 * kStride) != 0} << 2 |
                    unsigned{hit(at + 3 * kStride) != 0} << 3;
    if (hits != 0) return at + kStride * static_cast<size_t>(std::countr_zero(hits));
  }
  for (; at < end; at += kStride) {
    if (hit(at) != 0) break;
  }
  return at;
}

}  // namespace

// The walk for one stride, a constant so that the filter loop stays in registers.
template <size_t kStride>
youbun_walk::walk_end pair_walk::walk_with_stride(const unsigned char* bytes, size_t from,
                                                  size_t limit, uint64_t& found) const {
  const uint8_t* filter = filter_;
  // Every position below limit where a string occurs or a CR LF stands covers a looked-up pair
  // before limit + kStride - 1: the looked-up pairs are kStride apart, a string covers pairs
  // at its first kStride positions, a CR LF at c those at c - 1, c and c + 1.
  const size_t end = limit + kStride - 1;
  size_t at = from;  // the walk's position: every position in [from, at) is passed
  size_t j = from;   // the next pair looked up
  while (at < limit) {
    j = static_cast<size_t>(next_filter_hit<kStride>(filter, bytes + j, bytes + end) - bytes);
    if (j >= end) break;
    // The positions that the pair at j may point at: an occurrence that covers it begins at
    // j - kStride + 1 or later, a CR LF that covers it has its CR at j - 1, j or j + 1.
    size_t c = std::max(at, j + 1 >= kStride ? j + 1 - kStride : 0);
    size_t last = std::min(j + 1, limit - 1);
    int k = youbun_matcher::kNone;
    for (; c <= last; ++c) {
      if ((filter[filter_key(bytes + c)] & kBegins) != 0) {
        k = matcher_.first_occurrence(bytes + c);
        if (k != youbun_matcher::kNone) break;
      }
      if (bytes[c] == '\r' && bytes[c + 1] == '\n') return {c, true};
    }
    if (k == youbun_matcher::kNone) {
      at = std::max(at, last + 1);
      j += kStride;
      continue;
    }
    ++found;
    at = c + matcher_.length(k);
    j = at;
  }
  return {std::max(at, limit), false};
}

youbun_walk::walk_end pair_walk::walk(window_marks& marks, size_t from, size_t limit,
                                      uint64_t& found) const {
  const unsigned char* bytes = marks.bytes();
  switch (stride_) {
    case 1:
      return walk_with_stride<1>(bytes, from, limit, found);
    case 2:
      return walk_with_stride<2>(bytes, from, limit, found);
    default:
      return walk_with_stride<3>(bytes, from, limit, found);
  }
}

}  // namespace zepra
