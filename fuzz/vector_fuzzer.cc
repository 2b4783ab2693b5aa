// Fuzz target: the vector kernels at every level this CPU runs against byte-by-byte references.
// Input: a byte for the string filter's prefix bytes, a byte for the number of strings, that
// many strings each as a length byte and its bytes, then the text. Every level must give the
// reference's CR LF bitmap and first CR LF, candidates that hold every occurrence and equal the
// scalar kernel's, and the reference's first string at every position.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

#include "vector/line_ends.h"
#include "vector/string_filter.h"
#include "vector/vector_level.h"

namespace {

void check(bool ok) {
  if (!ok) __builtin_trap();
}

// The first string of the table that occurs at text[at], within the text.
int reference_first(const std::vector<std::string_view>& table, std::string_view text, size_t at) {
  for (size_t k = 0; k < table.size() && k < zepra::string_filter::kMaxStrings; ++k) {
    std::string_view s = table[k];
    if (!s.empty() && s.size() <= zepra::string_filter::kMaxLength &&
        text.substr(at).starts_with(s)) {
      return static_cast<int>(k);
    }
  }
  return zepra::string_filter::kNone;
}

void check_line_ends(const unsigned char* p, size_t n) {
  std::vector<uint64_t> bits((n + 63) / 64 + 1);
  zepra::crlf_bits(p, n, bits.data());
  size_t first = zepra::kNoCrLf;
  for (size_t i = 0; i < n; ++i) {
    bool pair = i + 1 < n && p[i] == '\r' && p[i + 1] == '\n';
    check(((bits[i / 64] >> (i % 64)) & 1) == pair);
    if (pair && first == zepra::kNoCrLf) first = i;
  }
  if (n % 64 != 0) check(bits[n / 64] >> (n % 64) == 0);
  check(zepra::find_crlf(p, n) == first);
}

void check_filter(const zepra::string_filter& filter, const std::vector<std::string_view>& table,
                  const unsigned char* p, size_t n, const std::vector<uint64_t>& scalar) {
  std::vector<uint64_t> bits((n + 63) / 64 + 1);
  filter.candidates(p, n, bits.data());
  for (size_t w = 0; w < (n + 63) / 64; ++w) check(bits[w] == scalar[w]);
  std::string_view text(reinterpret_cast<const char*>(p), n);
  for (size_t i = 0; i < n; ++i) {
    int k = reference_first(table, text, i);
    check(filter.first_match(p + i, n - i) == k);
    if (k != zepra::string_filter::kNone) check((bits[i / 64] >> (i % 64)) & 1);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  int prefix = data[0] % 9;  // 0: chosen from the table
  size_t count = data[1];
  size_t at = 2;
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
  zepra::string_filter filter(table, prefix);
  std::vector<uint64_t> scalar((n + 63) / 64 + 1);
  zepra::force_vector_level(zepra::vector_level::scalar);
  filter.candidates(text.get(), n, scalar.data());
  for (zepra::vector_level level : zepra::kAllVectorLevels) {
    if (!zepra::force_vector_level(level)) continue;
    check_line_ends(text.get(), n);
    check_filter(filter, table, text.get(), n, scalar);
  }
  zepra::force_vector_level(zepra::best_vector_level());
  return 0;
}
