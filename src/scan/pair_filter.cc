// The pair filter and its walk.
#include "scan/pair_filter.h"

#include <algorithm>
#include <bit>

#include "reader/window_search.h"

namespace zepra {
namespace {

constexpr size_t kWordOffsets[3] = {0, 8, 10};

unsigned pair_of(const unsigned char* bytes) { return (unsigned{bytes[0]} << 8) | bytes[1]; }

}  // namespace

pair_filter::pair_filter(std::span<const std::string_view> strings) {
  std::fill(std::begin(single_), std::end(single_), kMaxYoubunStrings);
  for (size_t k = 0; k < strings.size() && k < kMaxYoubunStrings; ++k) {
    lengths_[k] = static_cast<uint8_t>(strings[k].size());
    if (strings[k].size() == 1)
      add_single(static_cast<int>(k), static_cast<unsigned char>(strings[k][0]));
  }
  add_pair_entries(strings);
  build_filter(strings);
}

void pair_filter::add_single(int k, unsigned char byte) {
  if (single_[byte] != kMaxYoubunStrings) return;  // an earlier string is the same byte
  single_[byte] = static_cast<uint16_t>(k);
}

void pair_filter::add_pair_entries(std::span<const std::string_view> strings) {
  unsigned pairs[kMaxYoubunStrings];
  int n = 0;
  for (int k = 0; k < static_cast<int>(strings.size()) && k < kMaxYoubunStrings; ++k) {
    if (lengths_[k] < 2) continue;
    unsigned char padded[kMaxYoubunLength] = {};
    unsigned char mask[kMaxYoubunLength] = {};
    std::memcpy(padded, strings[k].data(), lengths_[k]);
    std::memset(mask, 0xff, lengths_[k]);
    pair_entry e = {};
    for (int w = 0; w < 3; ++w) {
      e.words[w] = load_word(padded + kWordOffsets[w]);
      e.masks[w] = load_word(mask + kWordOffsets[w]);
    }
    e.string = static_cast<uint16_t>(k);
    // Insertion keeps equal pairs in table order, since k grows.
    unsigned pair = pair_of(padded);
    int at = n++;
    for (; at > 0 && pairs[at - 1] > pair; --at) {
      pairs[at] = pairs[at - 1];
      entries_[at] = entries_[at - 1];
    }
    pairs[at] = pair;
    entries_[at] = e;
    set_bit(pair_bits_, pair);
  }
  int distinct = 0;
  for (int i = 0; i < n; ++i) {
    if (i == 0 || pairs[i] != pairs[i - 1]) pair_begin_[distinct++] = static_cast<uint16_t>(i);
  }
  pair_begin_[distinct] = static_cast<uint16_t>(n);
  int rank = 0;
  for (int w = 0; w < kBitWords; ++w) {
    pair_rank_[w] = static_cast<uint16_t>(rank);
    rank += std::popcount(pair_bits_[w]);
  }
}

bool pair_filter::matches(const pair_entry& e, const unsigned char* bytes) {
  uint64_t differ = 0;
  for (int w = 0; w < 3; ++w) {
    differ |= (load_word(bytes + kWordOffsets[w]) ^ e.words[w]) & e.masks[w];
  }
  return differ == 0;
}

int pair_filter::first_occurrence(const unsigned char* bytes) const {
  int best = single_[bytes[0]];
  unsigned pair = pair_of(bytes);
  uint64_t word = pair_bits_[pair >> 6];
  uint64_t bit = uint64_t{1} << (pair & 63);
  if ((word & bit) != 0) {
    int r = pair_rank_[pair >> 6] + std::popcount(word & (bit - 1));
    for (int i = pair_begin_[r]; i < pair_begin_[r + 1]; ++i) {
      const pair_entry& e = entries_[i];
      if (e.string >= best) break;
      if (matches(e, bytes)) return e.string;
    }
  }
  return best < kMaxYoubunStrings ? best : kNone;
}

void pair_filter::build_filter(std::span<const std::string_view> strings) {
  const int count = static_cast<int>(std::min<size_t>(strings.size(), kMaxYoubunStrings));
  size_t shortest = kMaxYoubunLength;
  for (int k = 0; k < count; ++k) {
    if (lengths_[k] != 0) shortest = std::min<size_t>(shortest, lengths_[k]);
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
  for (int k = 0; k < count; ++k) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(strings[k].data());
    if (lengths_[k] == 1) {
      set_all(bytes[0], 0, kLookedUp | kBegins);
      continue;
    }
    if (lengths_[k] == 0) continue;
    filter_[filter_key(bytes)] |= kBegins;
    for (size_t offset = 0; offset < stride_ && offset + 1 < lengths_[k]; ++offset) {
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
pair_filter::walk_end pair_filter::walk_with_stride(const unsigned char* bytes, size_t from,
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
    int k = kNone;
    for (; c <= last; ++c) {
      if ((filter[filter_key(bytes + c)] & kBegins) != 0) {
        k = first_occurrence(bytes + c);
        if (k != kNone) break;
      }
      if (bytes[c] == '\r' && bytes[c + 1] == '\n') return {c, true};
    }
    if (k == kNone) {
      at = std::max(at, last + 1);
      j += kStride;
      continue;
    }
    ++found;
    at = c + lengths_[k];
    j = at;
  }
  return {std::max(at, limit), false};
}

pair_filter::walk_end pair_filter::walk(const unsigned char* bytes, size_t from, size_t limit,
                                        uint64_t& found) const {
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
