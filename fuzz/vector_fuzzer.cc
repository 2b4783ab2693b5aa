// Fuzz target: the vector kernels at every level this CPU runs against byte-by-byte references,
// and the exact youbun test against a walk of the table.
// Input: a byte for the string filter's prefix bytes, a byte for the byte pair,
// a byte for the number of strings, that many strings each as a length byte and its bytes, then
// the text. Every level must give the scalar level's CP932 CR LF form of the text (the form run
// kernels, in each conversion), the reference's pair bitmap, the reference's line ends and line
// start marks (the tests made from the table's first strings of one and two bytes), candidates that
// hold every occurrence, equal the scalar kernel's and are exactly what the filter's tables allow,
// and the youbun matcher the reference's first string at every position.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "reader/cp932_form.h"
#include "scan/youbun_matcher.h"
#include "support/string_filter_probe.h"
#include "vector/byte_pairs.h"
#include "vector/line_starts.h"
#include "vector/string_filter.h"
#include "vector/vector_level.h"

namespace {

void check(bool ok) {
  if (!ok) __builtin_trap();
}

// The first string of the table that occurs at text[at], within the text.
int reference_first(const std::vector<std::string_view>& table, std::string_view text, size_t at,
                    size_t max_length) {
  for (size_t k = 0; k < table.size() && k < zepra::string_filter::kMaxStrings; ++k) {
    std::string_view s = table[k];
    if (!s.empty() && s.size() <= max_length && text.substr(at).starts_with(s)) {
      return static_cast<int>(k);
    }
  }
  return -1;
}

void check_pairs(zepra::byte_pair pair, const unsigned char* p, size_t n) {
  for (size_t positions : {n, n / 2}) {
    std::vector<uint64_t> bits((positions + 63) / 64 + 1, 0x5a5a5a5a5a5a5a5a);
    zepra::byte_pair_bits(pair, p, positions, n, bits.data());
    check(bits.back() == 0x5a5a5a5a5a5a5a5a);
    for (size_t i = 0; i < positions; ++i) {
      bool stands = i + 1 < n && p[i] == pair.first && p[i + 1] == pair.second;
      check(((bits[i / 64] >> (i % 64)) & 1) == stands);
    }
    if (positions % 64 != 0) check(bits[positions / 64] >> (positions % 64) == 0);
  }
}

// Line start tests from the table: a string of one byte is a byte test, a longer one a pair test
// of its first two bytes, at a column by its place in the table.
zepra::start_tests tests_of(const std::vector<std::string_view>& table) {
  zepra::start_tests tests;
  for (size_t k = 0; k < table.size(); ++k) {
    const auto* s = reinterpret_cast<const unsigned char*>(table[k].data());
    if (table[k].size() == 1 && tests.byte_count < zepra::kMaxStartBytes) {
      tests.bytes[tests.byte_count++] = {static_cast<unsigned char>(k % zepra::kStartColumns),
                                         s[0]};
    } else if (table[k].size() >= 2 && tests.pair_count < zepra::kMaxStartPairs) {
      tests.pairs[tests.pair_count++] = {static_cast<unsigned char>(k % (zepra::kStartColumns - 1)),
                                         s[0], s[1]};
    }
  }
  return tests;
}

void check_line_starts(const zepra::start_tests& tests, const unsigned char* p, size_t n) {
  auto at = [&](size_t i) { return i < n ? p[i] : 0; };  // a test reads zeros past the text
  for (size_t positions : {n, n / 2}) {
    const size_t words = (positions + 63) / 64;
    std::vector<uint64_t> ends(words + 1, 0x5a5a5a5a5a5a5a5a),
        marked(words + 1, 0x5a5a5a5a5a5a5a5a);
    zepra::line_start_bits(tests, p, positions, n, ends.data(), marked.data());
    check(ends.back() == 0x5a5a5a5a5a5a5a5a && marked.back() == 0x5a5a5a5a5a5a5a5a);
    for (size_t i = 0; i < words * 64; ++i) {
      const bool end = i < positions && i + 1 < n && p[i] == '\r' && p[i + 1] == '\n';
      bool picked = false;
      for (size_t t = 0; t < tests.byte_count; ++t) {
        picked |= at(i + 2 + tests.bytes[t].column) == tests.bytes[t].byte;
      }
      for (size_t t = 0; t < tests.pair_count; ++t) {
        const zepra::start_pair& s = tests.pairs[t];
        picked |= at(i + 2 + s.column) == s.first && at(i + 3 + s.column) == s.second;
      }
      check(((ends[i / 64] >> (i % 64)) & 1) == end);
      check(((marked[i / 64] >> (i % 64)) & 1) == (end && picked));
    }
  }
}

void check_filter(const zepra::string_filter& filter, const std::vector<std::string_view>& table,
                  const unsigned char* p, size_t n, const std::vector<uint64_t>& scalar) {
  const zepra::string_filter_probe probe(filter);
  std::vector<uint64_t> bits((n + 63) / 64 + 1);
  filter.candidates(p, n, bits.data());
  for (size_t w = 0; w < (n + 63) / 64; ++w) check(bits[w] == scalar[w]);
  std::string_view text(reinterpret_cast<const char*>(p), n);
  for (size_t i = 0; i < n; ++i) {
    bool candidate = (bits[i / 64] >> (i % 64)) & 1;
    check(candidate ==
          (probe.buckets_at(p + i, n - i) != 0 && probe.first_bytes_allow(p + i, n - i)));
    if (reference_first(table, text, i, zepra::string_filter::kMaxLength) >= 0) check(candidate);
  }
}

// The matcher reads kReadLength bytes at a position: the text gets that many bytes of padding,
// a byte that the strings may hold too.
void check_matcher(const std::vector<std::string_view>& table, const unsigned char* p, size_t n) {
  std::vector<std::string_view> usable;  // as youbun_index gives them: 1..18 bytes, or empty
  for (std::string_view s : table) {
    bool ok = !s.empty() && s.size() <= zepra::youbun_matcher::kReadLength;
    usable.push_back(ok ? s : std::string_view());
  }
  zepra::youbun_matcher matcher(usable);
  std::string padded(reinterpret_cast<const char*>(p), n);
  padded.append(zepra::youbun_matcher::kReadLength, '\0');
  const auto* q = reinterpret_cast<const unsigned char*>(padded.data());
  for (size_t i = 0; i < n; ++i) {
    int k = reference_first(usable, padded, i, zepra::youbun_matcher::kReadLength);
    check(matcher.first_occurrence(q + i) == (k < 0 ? zepra::youbun_matcher::kNone : k));
  }
}

// The text in each conversion at this level against the scalar level's.
void check_forms(const unsigned char* p, size_t n, const std::string (&scalar)[3]) {
  std::string_view text(reinterpret_cast<const char*>(p), n);
  const zepra::form_conversion conversions[3] = {{true, false}, {false, true}, {true, true}};
  for (int c = 0; c < 3; ++c) check(zepra::cp932_form_of(conversions[c], text) == scalar[c]);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  int prefix = data[0] % 9;  // 0: chosen from the table
  zepra::byte_pair pair = {'\r', '\n'};
  if (data[1] & 0x80) pair = {static_cast<unsigned char>(data[1] & 0x7f), data[1]};
  size_t count = data[2];
  size_t at = 3;
  std::vector<std::string_view> table;
  for (size_t k = 0; k < count && at < size; ++k) {
    size_t length = std::min<size_t>(data[at] % 24, size - at - 1);
    table.emplace_back(reinterpret_cast<const char*>(data + at + 1), length);
    at += 1 + length;
  }
  // The text in a block of its own size, so that a read past it is a fault.
  size_t n = size - at;
  auto text = std::make_unique<unsigned char[]>(n == 0 ? 1 : n);
  std::memcpy(text.get(), data + at, n);
  if (n > 0 && (data[1] & 0x40)) pair.first = text[0], pair.second = text[n - 1];
  zepra::string_filter filter(table, prefix);
  const zepra::start_tests starts = tests_of(table);
  std::vector<uint64_t> scalar((n + 63) / 64 + 1);
  zepra::force_vector_level(zepra::vector_level::scalar);
  filter.candidates(text.get(), n, scalar.data());
  std::string_view view(reinterpret_cast<const char*>(text.get()), n);
  const std::string scalar_forms[3] = {zepra::cp932_form_of({true, false}, view),
                                       zepra::cp932_form_of({false, true}, view),
                                       zepra::cp932_form_of({true, true}, view)};
  for (zepra::vector_level level : zepra::kAllVectorLevels) {
    if (!zepra::force_vector_level(level)) continue;
    check_forms(text.get(), n, scalar_forms);
    check_pairs(pair, text.get(), n);
    check_line_starts(starts, text.get(), n);
    check_filter(filter, table, text.get(), n, scalar);
  }
  zepra::force_vector_level(zepra::best_vector_level());
  check_matcher(table, text.get(), n);
  return 0;
}
