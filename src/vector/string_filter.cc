// The string filter: buckets, nibble tables, the exact first bytes, and the candidate search
// over the kernel of the active level.
#include "vector/string_filter.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <vector>

#include "vector/kernel_table.h"

namespace zepra {
namespace {

constexpr int kMaxPrefix = nibble_masks::kMaxPrefix;

// The members of a 16-bit set, by a table of the bytes' bit counts (std::popcount is a library
// call where the build may not assume the instruction, and the greedy merge counts often).
constexpr auto kByteBits = [] {
  std::array<uint8_t, 256> bits = {};
  for (int b = 0; b < 256; ++b) bits[b] = static_cast<uint8_t>((b & 1) + bits[b >> 1]);
  return bits;
}();
int members(uint16_t set) { return kByteBits[set & 0xff] + kByteBits[set >> 8]; }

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
// grows least over their own shares. The growth of each two groups is kept in a matrix, so that
// a step computes only the merged group's row again; row minima keep the search for the least
// one linear in the groups.
std::vector<int> merge_groups(std::vector<nibble_sets> groups, int prefix, int buckets) {
  const size_t n = groups.size();
  std::vector<int> owner(n);  // the group each initial group went into
  for (size_t i = 0; i < n; ++i) owner[i] = static_cast<int>(i);
  std::vector<bool> alive(n, true);
  std::vector<double> share(n);
  for (size_t i = 0; i < n; ++i) share[i] = groups[i].share(prefix);
  std::vector<double> growth(n * n, 0);
  auto compute = [&](size_t a, size_t b) {
    double g = groups[a].merged(groups[b], prefix).share(prefix) - share[a] - share[b];
    growth[a * n + b] = growth[b * n + a] = g;
  };
  for (size_t a = 0; a < n; ++a) {
    for (size_t b = a + 1; b < n; ++b) compute(a, b);
  }
  std::vector<size_t> best(n, 0);
  std::vector<double> best_growth(n, 0);
  auto find_best = [&](size_t a) {
    best_growth[a] = 1e300;
    for (size_t b = 0; b < n; ++b) {
      if (b == a || !alive[b]) continue;
      if (growth[a * n + b] < best_growth[a]) {
        best_growth[a] = growth[a * n + b];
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
      if (alive[i] && i != a) compute(a, i);
    }
    for (size_t i = 0; i < n; ++i) {
      if (!alive[i]) continue;
      if (i == a || best[i] == a || best[i] == b) {
        find_best(i);
      } else if (growth[i * n + a] < best_growth[i]) {
        best_growth[i] = growth[i * n + a];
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
  for (int k = 0; k < count_; ++k) {
    std::string_view s = strings[k];
    if (s.empty() || s.size() > kMaxLength) continue;
    lengths_[k] = static_cast<uint8_t>(s.size());
    std::memcpy(bytes_[k], s.data(), s.size());
  }
  plan_sets(prefix_bytes);
  build_masks();
  if (keep_first_bytes_) build_first_bytes();
  if (prefix_bytes == kChosenPrefix && !keep_first_bytes_) build_shorter_sets();
}

// The sets of each prefix length shorter than the one planned, each with its own buckets; the
// planned set and its buckets stay as they were.
void string_filter::build_shorter_sets() {
  const nibble_masks planned = sets_[0];
  uint8_t planned_buckets[kMaxStrings];
  std::memcpy(planned_buckets, buckets_, sizeof buckets_);
  int all[kMaxStrings];
  int n = 0;
  for (int k = 0; k < count_; ++k) {
    if (lengths_[k] != 0) all[n++] = k;
  }
  for (int prefix = 1; prefix < planned.prefix; ++prefix) {
    sets_[0] = nibble_masks{};
    sets_[0].prefix = prefix;
    assign_buckets(0, 1, all, n);
    build_masks();
    shorter_.push_back(sets_[0]);
  }
  sets_[0] = planned;
  std::memcpy(buckets_, planned_buckets, sizeof buckets_);
}

// Chooses the sets and their prefix bytes, and puts each string into a bucket of its set.
void string_filter::plan_sets(int prefix_bytes) {
  int all[kMaxStrings];
  int shorter[kMaxStrings];  // of one or two bytes
  int longer[kMaxStrings];
  int n = 0, n_short = 0, n_long = 0;
  size_t longest = 1;
  for (int k = 0; k < count_; ++k) {
    if (lengths_[k] == 0) continue;
    all[n++] = k;
    (lengths_[k] <= 2 ? shorter[n_short++] : longer[n_long++]) = k;
    longest = std::max<size_t>(longest, lengths_[k]);
  }
  keep_first_bytes_ = prefix_bytes == kChosenPrefix && n > 2 * kBucketsPerSet;
  if (prefix_bytes != kChosenPrefix || n <= 2 * kBucketsPerSet) {
    // One set; for a small table as many bytes as its strings fill, up to 6, which tell most
    // words apart.
    if (prefix_bytes == kChosenPrefix)
      prefix_bytes = static_cast<int>(std::min<size_t>(longest, 6));
    set_count_ = 1;
    sets_[0].prefix = std::clamp(prefix_bytes, 1, kMaxPrefix);
    assign_buckets(0, 1, all, n);
    return;
  }
  if (n_short < kBucketsPerSet) {
    set_count_ = 1;
    sets_[0].prefix = kMaxPrefix;
    assign_buckets(0, 1, all, n);
    return;
  }
  set_count_ = n_long > 0 ? 3 : 1;
  sets_[0].prefix = 2;
  assign_buckets(0, 1, shorter, n_short);
  if (n_long > 0) {
    sets_[1].prefix = sets_[2].prefix = 4;
    assign_buckets(1, 2, longer, n_long);
  }
}

// Puts the `count` strings `members` into the buckets of `sets` sets from `first_set` on, which
// share one prefix length: strings with the same first bytes (as far as the prefix looks) start in
// one group, and the groups are merged down to the buckets.
void string_filter::assign_buckets(int first_set, int sets, const int* members, int count) {
  const int prefix = sets_[first_set].prefix;
  std::vector<nibble_sets> groups;
  std::vector<int> group_of(static_cast<size_t>(count), -1);
  std::vector<int> first_of;  // a string of each group
  for (int m = 0; m < count; ++m) {
    const int k = members[m];
    size_t key = std::min<size_t>(lengths_[k], static_cast<size_t>(prefix));
    for (size_t g = 0; g < groups.size() && group_of[m] < 0; ++g) {
      int other = first_of[g];
      size_t other_key = std::min<size_t>(lengths_[other], static_cast<size_t>(prefix));
      if (key == other_key && std::memcmp(bytes_[k], bytes_[other], key) == 0) {
        group_of[m] = static_cast<int>(g);
      }
    }
    if (group_of[m] >= 0) continue;
    nibble_sets sets_of = {};
    for (int j = 0; j < prefix; ++j) {
      bool open = static_cast<size_t>(j) >= key;
      sets_of.low[j] = open ? 0xffff : static_cast<uint16_t>(1u << (bytes_[k][j] & 15));
      sets_of.high[j] = open ? 0xffff : static_cast<uint16_t>(1u << (bytes_[k][j] >> 4));
    }
    group_of[m] = static_cast<int>(groups.size());
    groups.push_back(sets_of);
    first_of.push_back(k);
  }
  std::vector<int> bucket = merge_groups(groups, prefix, sets * kBucketsPerSet);
  for (int m = 0; m < count; ++m) {
    buckets_[members[m]] =
        static_cast<uint8_t>(first_set * kBucketsPerSet + bucket[static_cast<size_t>(group_of[m])]);
  }
}

void string_filter::build_masks() {
  for (int k = 0; k < count_; ++k) {
    if (lengths_[k] == 0) continue;
    nibble_masks& masks = sets_[buckets_[k] / kBucketsPerSet];
    const auto bit = static_cast<uint8_t>(1u << (buckets_[k] % kBucketsPerSet));
    for (int j = 0; j < masks.prefix; ++j) {
      for (int lane = 0; lane < 64; lane += 16) {
        if (j < lengths_[k]) {
          unsigned char byte = bytes_[k][j];
          masks.low[j][lane + (byte & 15)] |= bit;
          masks.high[j][lane + (byte >> 4)] |= bit;
          continue;
        }
        for (int e = 0; e < 16; ++e) {  // past the string's end every byte will do
          masks.low[j][lane + e] |= bit;
          masks.high[j][lane + e] |= bit;
        }
      }
    }
  }
  for (int set = 0; set < set_count_; ++set) build_two_byte_starts(sets_[set]);
}

void string_filter::build_two_byte_starts(nibble_masks& masks) {
  for (unsigned a = 0; a < 256; ++a) {
    const unsigned first = masks.low[0][a & 15] & masks.high[0][a >> 4];
    for (unsigned b = 0; b < 256; ++b) {
      const unsigned second =
          masks.prefix > 1 ? masks.low[1][b & 15] & masks.high[1][b >> 4] : 0xff;
      const unsigned key = a | b << 8;
      if ((first & second) != 0) masks.two_byte_starts[key / 64] |= uint64_t{1} << (key % 64);
    }
  }
}

// The keys of the exact first bytes: the first two, and a hash of the first four, each read in
// the machine's byte order (the tables are made with the same keys, so the order does not
// matter).
unsigned string_filter::two_byte_key(const unsigned char* p) {
  uint16_t two;
  std::memcpy(&two, p, sizeof two);
  return two;
}

unsigned string_filter::four_byte_slot(const unsigned char* p) {
  uint32_t word;
  std::memcpy(&word, p, sizeof word);
  return (word * 0x9e3779b1u) >> (32 - kLongStartBits);
}

// The hashed tables' bits (kernel_table.h's start_hits_fn has the same hashes): of the first two
// bytes a, b of a short string, where for a given a each b has a bit of its own, and the top of
// the first four's slot for a long one, so that a long string's slot in long_starts_ always has
// its bit in the hashed table.
unsigned string_filter::short_hash(const unsigned char* p) {
  const unsigned a = p[0], b = p[1];
  return ((a ^ b << 1) & 0x7f) << 3 | (b >> 6) | (a >> 5 & 4);
}

unsigned string_filter::long_hash(const unsigned char* p) {
  return four_byte_slot(p) >> (kLongStartBits - 10);
}

void string_filter::build_first_bytes() {
  for (int k = 0; k < count_; ++k) {
    const unsigned char* b = bytes_[k];
    if (lengths_[k] == 0) continue;
    if (lengths_[k] >= 4) {
      unsigned slot = four_byte_slot(b);
      long_starts_[slot / 64] |= uint64_t{1} << (slot % 64);
      unsigned hash = long_hash(b);
      hashed_starts_[1][hash >> 3] |= static_cast<uint8_t>(1u << (hash & 7));
      continue;
    }
    for (unsigned second = 0; second < 256; ++second) {
      unsigned char two[2] = {b[0], static_cast<unsigned char>(second)};
      if (lengths_[k] > 1 && two[1] != b[1]) continue;  // a string of one byte: any byte after
      unsigned key = two_byte_key(two);
      short_starts_[key / 64] |= uint64_t{1} << (key % 64);
      unsigned hash = short_hash(two);
      hashed_starts_[0][hash >> 3] |= static_cast<uint8_t>(1u << (hash & 7));
    }
  }
}

// Clears the candidates that the exact first bytes rule out, without a branch per candidate.
// Where the active level has a vector look-up of the hashed tables, it clears most of them
// first, 64 positions at a time, in the words whose look-ups stay in the readable bytes: every
// position that the exact tables let through has its bit in a hashed table.
void string_filter::refine(const unsigned char* p, size_t positions, size_t readable,
                           uint64_t* bits) const {
  const size_t words = (positions + 63) / 64;
  // Positions with four readable bytes; the few after them keep their bits.
  const size_t checked = std::min(positions, readable >= 4 ? readable - 3 : 0);
  const vector_kernels::start_hits_fn hits = vector_kernels::active().start_hits;
  const size_t hashed = hits == nullptr || readable < 67 ? 0 : (readable - 67) / 64 + 1;
  uint64_t hashed_bits[16];
  for (size_t w = 0; w < words && 64 * w < checked; ++w) {
    uint64_t mask = checked - 64 * w >= 64 ? ~uint64_t{0} : (uint64_t{1} << (checked - 64 * w)) - 1;
    if (w < hashed) {
      if (w % std::size(hashed_bits) == 0) {
        hits(hashed_starts_[0], p + 64 * w, std::min(std::size(hashed_bits), hashed - w),
             hashed_bits);
      }
      bits[w] &= hashed_bits[w % std::size(hashed_bits)] | ~mask;
    }
    uint64_t kept = bits[w] & ~mask;
    const unsigned char* base = p + 64 * w;
    for (uint64_t word = bits[w] & mask; word != 0; word &= word - 1) {
      unsigned i = static_cast<unsigned>(std::countr_zero(word));
      unsigned key = two_byte_key(base + i);
      unsigned slot = four_byte_slot(base + i);
      uint64_t allow =
          (short_starts_[key / 64] >> (key % 64)) | (long_starts_[slot / 64] >> (slot % 64));
      kept |= (allow & 1) << i;
    }
    bits[w] = kept;
  }
}

// The candidates of one set of masks.
void string_filter::set_candidates(const nibble_masks& masks, const unsigned char* p,
                                   size_t positions, size_t readable, uint64_t* bits) const {
  const vector_kernels::candidates_fn kernel = vector_kernels::active().candidates;
  const size_t reach = static_cast<size_t>(masks.prefix) - 1;
  const size_t blocks = (positions + 63) / 64;
  // Whole blocks whose look-ups stay in the readable bytes, then each other block in a
  // zero-padded copy of what is readable of it.
  size_t whole = readable >= reach ? std::min(blocks, (readable - reach) / 64) : 0;
  if (whole > 0) kernel(masks, p, whole, bits);
  for (size_t b = whole; b < blocks; ++b) {
    unsigned char padded[64 + kMaxPrefix] = {};
    std::memcpy(padded, p + 64 * b, std::min(readable - 64 * b, sizeof padded));
    kernel(masks, padded, 1, bits + b);
  }
}

// The set that gives the candidates of the first (for a small table, the only) set: the one kept
// once the prefix is chosen, else the planned one.
const nibble_masks& string_filter::first_set() const {
  return chosen_prefix_ > 0 && chosen_prefix_ < sets_[0].prefix ? shorter_[chosen_prefix_ - 1]
                                                                : sets_[0];
}

// Each prefix length's candidates of the positions, counted; those of the planned set are left in
// bits. Chooses the prefix when enough positions have been seen.
void string_filter::sample_prefixes(const unsigned char* p, size_t positions, size_t readable,
                                    uint64_t* bits) const {
  const size_t words = (positions + 63) / 64;
  const uint64_t last = positions % 64 == 0 ? ~uint64_t{0} : (uint64_t{1} << (positions % 64)) - 1;
  for (int prefix = 1; prefix <= sets_[0].prefix; ++prefix) {
    const bool planned = prefix == sets_[0].prefix;
    set_candidates(planned ? sets_[0] : shorter_[prefix - 1], p, positions, readable, bits);
    bits[words - 1] &= last;
    uint64_t passed = 0;
    for (size_t w = 0; w < words; ++w) passed += static_cast<uint64_t>(std::popcount(bits[w]));
    passed_[prefix - 1] += passed;
  }
  sampled_ += positions;
  if (sampled_ >= kSamplePositions) choose_prefix();
}

// Keeps the prefix length of the least cost on the sample: its candidates, each a test in the
// walk, and its bytes, each a step of the filter at every position, weighed as
// kCandidatesPerPrefixByte candidates per KiB. The shorter one wins a tie.
void string_filter::choose_prefix() const {
  constexpr double kCandidatesPerPrefixByte = 0.5;
  const double kib = static_cast<double>(sampled_) / 1024;
  double least = 0;
  for (int prefix = 1; prefix <= sets_[0].prefix; ++prefix) {
    const double cost =
        static_cast<double>(passed_[prefix - 1]) + prefix * kCandidatesPerPrefixByte * kib;
    if (prefix == 1 || cost < least) {
      least = cost;
      chosen_prefix_ = prefix;
    }
  }
}

void string_filter::candidates(const unsigned char* p, size_t positions, size_t readable,
                               uint64_t* bits) const {
  if (positions == 0) return;
  const size_t blocks = (positions + 63) / 64;
  if (!shorter_.empty() && chosen_prefix_ == 0) {
    sample_prefixes(p, positions, readable, bits);
  } else {
    set_candidates(first_set(), p, positions, readable, bits);
  }
  for (int s = 1; s < set_count_; ++s) {
    uint64_t more[16];
    for (size_t at = 0; at < blocks; at += std::size(more)) {
      size_t n = std::min(std::size(more), blocks - at);
      set_candidates(sets_[s], p + 64 * at, std::min(positions - 64 * at, 64 * n),
                     readable - 64 * at, more);
      for (size_t w = 0; w < n; ++w) bits[at + w] |= more[w];
    }
  }
  if (positions % 64 != 0) bits[blocks - 1] &= (uint64_t{1} << (positions % 64)) - 1;
  if (keep_first_bytes_) refine(p, positions, readable, bits);
}

}  // namespace zepra
