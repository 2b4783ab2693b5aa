// The string filter: buckets, nibble tables, the exact first bytes, and the candidate search
// over the kernel of the active level.
#include "vector/string_filter.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

#include "vector/kernel_table.h"

namespace zepra {
namespace {

constexpr int kMaxPrefix = nibble_masks::kMaxPrefix;

// The members of a 16-bit set (std::popcount is a library call where the build may not assume
// the instruction).
int members(uint16_t set) {
  int n = 0;
  for (; set != 0; set &= static_cast<uint16_t>(set - 1)) ++n;
  return n;
}

// The nibbles a group of strings may have at each prefix byte, as 16-bit sets.
struct nibble_sets {
  uint16_t low[kMaxPrefix];
  uint16_t high[kMaxPrefix];

  nibble_sets merged(const nibble_sets& other, int prefix) const {
    nibble_sets m = *this;
    for (int j = 0; j < prefix; ++j) {
      m.low[j] |= other.low[j];
      m.high[j] |= other.high[j];
    }
    return m;
  }
  // The share of all byte strings of `prefix` bytes that pass these sets: a bucket's share of
  // positions on bytes of no particular kind.
  double share(int prefix) const {
    double s = 1;
    for (int j = 0; j < prefix; ++j) {
      s *= members(low[j]) * members(high[j]) / 256.0;
    }
    return s;
  }
};

// Greedy merge of groups into `buckets` groups: each step merges the two whose merged share
// grows least over their own shares. Row minima keep each step linear in the groups.
std::vector<int> merge_groups(std::vector<nibble_sets> groups, int prefix, int buckets) {
  const size_t n = groups.size();
  std::vector<int> owner(n);  // the group each initial group went into
  for (size_t i = 0; i < n; ++i) owner[i] = static_cast<int>(i);
  std::vector<bool> alive(n, true);
  std::vector<double> share(n);
  for (size_t i = 0; i < n; ++i) share[i] = groups[i].share(prefix);
  auto growth = [&](size_t a, size_t b) {
    return groups[a].merged(groups[b], prefix).share(prefix) - share[a] - share[b];
  };
  std::vector<size_t> best(n, 0);
  std::vector<double> best_growth(n, 0);
  auto find_best = [&](size_t a) {
    best_growth[a] = 1e300;
    for (size_t b = 0; b < n; ++b) {
      if (b == a || !alive[b]) continue;
      double g = growth(a, b);
      if (g < best_growth[a]) {
        best_growth[a] = g;
        best[a] = b;
      }
    }
  };
  for (size_t a = 0; a < n; ++a) find_best(a);
  for (size_t left = n; left > static_cast<size_t>(buckets); --left) {
    size_t a = n;
    for (size_t i = 0; i < n; ++i) {
      if (alive[i] && (a == n || best_growth[i] < best_growth[a])) a = i;
    }
    size_t b = best[a];
    groups[a] = groups[a].merged(groups[b], prefix);
    share[a] = groups[a].share(prefix);
    alive[b] = false;
    for (size_t i = 0; i < n; ++i) {
      if (owner[i] == static_cast<int>(b)) owner[i] = static_cast<int>(a);
    }
    for (size_t i = 0; i < n; ++i) {
      if (!alive[i]) continue;
      if (i == a || best[i] == a || best[i] == b) {
        find_best(i);
      } else if (double g = growth(i, a); g < best_growth[i]) {
        best_growth[i] = g;
        best[i] = a;
      }
    }
  }
  // Number the groups left 0, 1, ... in order of their first initial group.
  std::vector<int> number(n, -1);
  int next = 0;
  for (size_t i = 0; i < n; ++i) {
    if (number[owner[i]] < 0) number[owner[i]] = next++;
    owner[i] = number[owner[i]];
  }
  return owner;
}

}  // namespace

string_filter::string_filter(std::span<const std::string_view> strings, int prefix_bytes) {
  count_ = static_cast<int>(std::min<size_t>(strings.size(), kMaxStrings));
  size_t longest = 1;
  int short_strings = 0;
  for (int k = 0; k < count_; ++k) {
    std::string_view s = strings[k];
    if (s.empty() || s.size() > kMaxLength) continue;
    lengths_[k] = static_cast<uint8_t>(s.size());
    std::memcpy(bytes_[k], s.data(), s.size());
    longest = std::max(longest, s.size());
    short_strings += s.size() < 4;
  }
  // Up to 16 strings, each bucket holds a few kinds of first bytes; more, and the exact first
  // bytes pay for themselves.
  keep_first_bytes_ = count_ > 2 * kBuckets;
  if (prefix_bytes == kChosenPrefix) {
    if (!keep_first_bytes_) {
      prefix_bytes = static_cast<int>(std::min<size_t>(longest, 6));
    } else {
      prefix_bytes = short_strings >= kBuckets ? 4 : kMaxPrefix;
    }
  }
  masks_.prefix = std::clamp(prefix_bytes, 1, kMaxPrefix);
  assign_buckets();
  build_masks();
  if (keep_first_bytes_) build_first_bytes();
}

// Strings with the same first bytes (as far as the prefix looks) start in one group; the
// groups are then merged down to the buckets.
void string_filter::assign_buckets() {
  const int prefix = masks_.prefix;
  std::vector<nibble_sets> groups;
  std::vector<int> group_of(kMaxStrings, -1);
  std::vector<int> first_of;  // a string of each group
  for (int k = 0; k < count_; ++k) {
    if (lengths_[k] == 0) continue;
    nibble_sets sets = {};
    for (int j = 0; j < prefix; ++j) {
      bool open = j >= lengths_[k];
      sets.low[j] = open ? 0xffff : static_cast<uint16_t>(1u << (bytes_[k][j] & 15));
      sets.high[j] = open ? 0xffff : static_cast<uint16_t>(1u << (bytes_[k][j] >> 4));
    }
    size_t key = std::min<size_t>(lengths_[k], static_cast<size_t>(prefix));
    for (size_t g = 0; g < groups.size() && group_of[k] < 0; ++g) {
      int other = first_of[g];
      size_t other_key = std::min<size_t>(lengths_[other], static_cast<size_t>(prefix));
      if (key == other_key && std::memcmp(bytes_[k], bytes_[other], key) == 0) {
        group_of[k] = static_cast<int>(g);
      }
    }
    if (group_of[k] < 0) {
      group_of[k] = static_cast<int>(groups.size());
      groups.push_back(sets);
      first_of.push_back(k);
    }
  }
  std::vector<int> bucket_of_group = merge_groups(groups, prefix, kBuckets);
  for (int k = 0; k < count_; ++k) {
    if (group_of[k] >= 0) buckets_[k] = static_cast<uint8_t>(bucket_of_group[group_of[k]]);
  }
}

void string_filter::build_masks() {
  for (int k = 0; k < count_; ++k) {
    if (lengths_[k] == 0) continue;
    const auto bit = static_cast<uint8_t>(1u << buckets_[k]);
    for (int j = 0; j < masks_.prefix; ++j) {
      for (int lane = 0; lane < 32; lane += 16) {
        if (j < lengths_[k]) {
          unsigned char byte = bytes_[k][j];
          masks_.low[j][lane + (byte & 15)] |= bit;
          masks_.high[j][lane + (byte >> 4)] |= bit;
          continue;
        }
        for (int e = 0; e < 16; ++e) {  // past the string's end every byte will do
          masks_.low[j][lane + e] |= bit;
          masks_.high[j][lane + e] |= bit;
        }
      }
    }
  }
}

unsigned string_filter::quad_slot(const unsigned char* p) {
  uint32_t word = uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 |
                  uint32_t{p[3]} << 24;
  return (word * 0x9e3779b1u) >> (32 - kQuadBits);
}

void string_filter::build_first_bytes() {
  for (int k = 0; k < count_; ++k) {
    const unsigned char* b = bytes_[k];
    if (lengths_[k] == 0) continue;
    if (lengths_[k] >= 4) {
      unsigned slot = quad_slot(b);
      quads_[slot / 64] |= uint64_t{1} << (slot % 64);
      continue;
    }
    unsigned first = unsigned{b[0]} << 8;
    unsigned count = 256;
    if (lengths_[k] > 1) {
      first |= b[1];
      count = 1;
    }
    for (unsigned pair = first; pair < first + count; ++pair) {
      pairs_[pair / 64] |= uint64_t{1} << (pair % 64);
    }
  }
}

bool string_filter::first_bytes_allow(const unsigned char* p, size_t available) const {
  if (!keep_first_bytes_ || available < 4) return true;
  unsigned pair = unsigned{p[0]} << 8 | p[1];
  unsigned slot = quad_slot(p);
  return ((pairs_[pair / 64] >> (pair % 64)) & 1) != 0 ||
         ((quads_[slot / 64] >> (slot % 64)) & 1) != 0;
}

// Clears the candidates that the exact first bytes rule out, without a branch per candidate.
void string_filter::refine(const unsigned char* p, size_t positions, size_t readable,
                           uint64_t* bits) const {
  const size_t words = (positions + 63) / 64;
  // Positions with four readable bytes; the few after them keep their bits.
  const size_t checked = std::min(positions, readable >= 4 ? readable - 3 : 0);
  for (size_t w = 0; w < words && 64 * w < checked; ++w) {
    uint64_t mask = checked - 64 * w >= 64 ? ~uint64_t{0}
                                           : (uint64_t{1} << (checked - 64 * w)) - 1;
    uint64_t kept = bits[w] & ~mask;
    const unsigned char* base = p + 64 * w;
    for (uint64_t word = bits[w] & mask; word != 0; word &= word - 1) {
      unsigned i = static_cast<unsigned>(std::countr_zero(word));
      const unsigned char* at = base + i;
      unsigned pair = unsigned{at[0]} << 8 | at[1];
      unsigned slot = quad_slot(at);
      uint64_t allow = ((pairs_[pair / 64] >> (pair % 64)) | (quads_[slot / 64] >> (slot % 64))) & 1;
      kept |= allow << i;
    }
    bits[w] = kept;
  }
}

void string_filter::candidates(const unsigned char* p, size_t positions, size_t readable,
                               uint64_t* bits) const {
  if (positions == 0) return;
  const vector_kernels::candidates_fn kernel = vector_kernels::active().candidates;
  const size_t reach = static_cast<size_t>(masks_.prefix) - 1;
  const size_t blocks = (positions + 63) / 64;
  // Whole blocks whose look-ups stay in the readable bytes, then each other block in a
  // zero-padded copy of what is readable of it.
  size_t whole = readable >= reach ? std::min(blocks, (readable - reach) / 64) : 0;
  if (whole > 0) kernel(masks_, p, whole, bits);
  for (size_t b = whole; b < blocks; ++b) {
    unsigned char padded[64 + kMaxPrefix] = {};
    std::memcpy(padded, p + 64 * b, std::min(readable - 64 * b, sizeof padded));
    kernel(masks_, padded, 1, bits + b);
  }
  if (positions % 64 != 0) bits[blocks - 1] &= (uint64_t{1} << (positions % 64)) - 1;
  if (keep_first_bytes_) refine(p, positions, readable, bits);
}

unsigned string_filter::buckets_at(const unsigned char* p, size_t available) const {
  unsigned shared = 0xff;
  for (int j = 0; j < masks_.prefix; ++j) {
    unsigned char byte = static_cast<size_t>(j) < available ? p[j] : 0;
    shared &= masks_.low[j][byte & 15] & masks_.high[j][byte >> 4];
  }
  return shared;
}

bool string_filter::has_vector_kernel() { return vector_kernels::active().shuffles; }

}  // namespace zepra
