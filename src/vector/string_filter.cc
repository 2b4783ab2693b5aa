// The string filter: buckets, nibble tables, and the candidate search over the active kernel.
#include "vector/string_filter.h"

#include <algorithm>
#include <cstring>

#include "vector/string_filter_kernels.h"
#include "vector/vector_level.h"

namespace zepra {
namespace {

using vector_kernels::candidate_bits_fn;

candidate_bits_fn active_kernel() {
#if defined(__x86_64__)
  switch (active_vector_level()) {
    case vector_level::avx2:
      return vector_kernels::candidate_bits_avx2;
    case vector_level::ssse3:
      return vector_kernels::candidate_bits_ssse3;
    case vector_level::sse2:
    case vector_level::scalar:
      break;
  }
#endif
  return vector_kernels::candidate_bits_scalar;
}

}  // namespace

string_filter::string_filter(std::span<const std::string_view> strings, int prefix_bytes) {
  count_ = static_cast<int>(std::min<size_t>(strings.size(), kMaxStrings));
  for (int k = 0; k < count_; ++k) {
    std::string_view s = strings[k];
    if (s.empty() || s.size() > kMaxLength) continue;
    lengths_[k] = static_cast<uint8_t>(s.size());
    std::memcpy(bytes_[k], s.data(), s.size());
  }
  if (prefix_bytes == kChosenPrefix) prefix_bytes = count_ <= 64 ? 4 : 8;
  masks_.prefix = std::clamp(prefix_bytes, 1, nibble_masks::kMaxPrefix);
  assign_buckets();
  build_masks();
  build_entries();
}

// Strings shorter than the prefix get a bucket per length, when there is room beside one
// bucket for the rest; the others are ordered by their first bytes and cut into runs of about
// as many distinct first bytes each, one run a bucket.
void string_filter::assign_buckets() {
  const size_t prefix = static_cast<size_t>(masks_.prefix);
  int short_bucket[nibble_masks::kMaxPrefix] = {};  // by length, for lengths below the prefix
  int next = kBuckets;
  for (size_t length = 1; length < prefix; ++length) {
    bool present = false;
    for (int k = 0; k < count_; ++k) present |= lengths_[k] == length;
    if (present && next > 1) short_bucket[length] = --next;
  }
  // The strings of full prefix (and short ones without a bucket of their own), by key.
  uint16_t sorted[kMaxStrings];
  int n = 0;
  for (int k = 0; k < count_; ++k) {
    if (lengths_[k] == 0) continue;
    if (lengths_[k] < prefix && short_bucket[lengths_[k]] != 0) {
      buckets_[k] = static_cast<uint8_t>(short_bucket[lengths_[k]]);
      continue;
    }
    sorted[n++] = static_cast<uint16_t>(k);
  }
  auto key_less = [&](uint16_t a, uint16_t b) {
    size_t la = std::min<size_t>(lengths_[a], prefix);
    size_t lb = std::min<size_t>(lengths_[b], prefix);
    int c = std::memcmp(bytes_[a], bytes_[b], std::min(la, lb));
    return c != 0 ? c < 0 : la < lb;
  };
  std::stable_sort(sorted, sorted + n, key_less);
  int keys = 0;
  for (int i = 0; i < n; ++i) keys += i == 0 || key_less(sorted[i - 1], sorted[i]);
  int key = -1;
  for (int i = 0; i < n; ++i) {
    key += i == 0 || key_less(sorted[i - 1], sorted[i]);
    buckets_[sorted[i]] = static_cast<uint8_t>(key * next / keys);
  }
}

void string_filter::build_masks() {
  for (int k = 0; k < count_; ++k) {
    if (lengths_[k] == 0) continue;
    auto bit = static_cast<uint8_t>(1u << buckets_[k]);
    for (int j = 0; j < masks_.prefix; ++j) {
      for (int lane = 0; lane < 32; lane += 16) {
        if (j < lengths_[k]) {
          unsigned char byte = bytes_[k][j];
          masks_.low[j][lane + (byte & 15)] |= bit;
          masks_.high[j][lane + (byte >> 4)] |= bit;
          continue;
        }
        // Past the string's end every byte will do.
        for (int e = 0; e < 16; ++e) {
          masks_.low[j][lane + e] |= bit;
          masks_.high[j][lane + e] |= bit;
        }
      }
    }
  }
}

void string_filter::build_entries() {
  std::fill(std::begin(single_), std::end(single_), kMaxStrings);
  int n = 0;
  for (int slot = 0; slot < kSlots; ++slot) {
    slot_begin_[slot] = static_cast<uint16_t>(n);
    for (int k = 0; k < count_; ++k) {
      if (lengths_[k] < 2 || static_cast<int>(slot_of(pair_of(bytes_[k]))) != slot) continue;
      unsigned char mask[8] = {};
      std::memset(mask, 0xff, std::min<size_t>(lengths_[k], 8));
      entry& e = entries_[n++];
      std::memcpy(&e.word, bytes_[k], 8);
      std::memcpy(&e.mask, mask, 8);
      e.pair = static_cast<uint16_t>(pair_of(bytes_[k]));
      e.string = static_cast<uint16_t>(k);
    }
  }
  slot_begin_[kSlots] = static_cast<uint16_t>(n);
  for (int k = count_ - 1; k >= 0; --k) {
    if (lengths_[k] == 1) single_[bytes_[k][0]] = static_cast<uint16_t>(k);
  }
}

void string_filter::candidates(const unsigned char* p, size_t positions, size_t readable,
                               uint64_t* bits) const {
  if (positions == 0) return;
  candidate_bits_fn kernel = active_kernel();
  const size_t reach = static_cast<size_t>(masks_.prefix) - 1;
  const size_t blocks = (positions + 63) / 64;
  // Whole blocks whose look-ups stay in the readable bytes, then each other block in a
  // zero-padded copy of what is readable of it.
  size_t whole = readable >= reach ? std::min(blocks, (readable - reach) / 64) : 0;
  if (whole > 0) kernel(masks_, p, whole, bits);
  for (size_t b = whole; b < blocks; ++b) {
    unsigned char padded[64 + nibble_masks::kMaxPrefix] = {};
    std::memcpy(padded, p + 64 * b, std::min(readable - 64 * b, sizeof padded));
    kernel(masks_, padded, 1, bits + b);
  }
  if (positions % 64 != 0) bits[blocks - 1] &= (uint64_t{1} << (positions % 64)) - 1;
}

unsigned string_filter::buckets_at(const unsigned char* p, size_t available) const {
  unsigned shared = 0xff;
  for (int j = 0; j < masks_.prefix; ++j) {
    unsigned char byte = static_cast<size_t>(j) < available ? p[j] : 0;
    shared &= masks_.low[j][byte & 15] & masks_.high[j][byte >> 4];
  }
  return shared;
}

}  // namespace zepra
