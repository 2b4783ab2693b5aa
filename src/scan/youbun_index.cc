// The youbun string index: the strings prepared once for the matcher and the walk.
#include "scan/youbun_index.h"

#include <cstring>
#include <string_view>

namespace zepra {
namespace {

bool can_occur(const char* bytes, size_t length) {
  return length >= 1 && length <= static_cast<size_t>(kMaxYoubunLength) &&
         std::memchr(bytes, '\0', length) == nullptr;
}

}  // namespace

youbun_index::youbun_index(const tally_settings& settings) {
  // A string that cannot occur keeps its place in the table as an empty one, which the walk
  // never finds.
  std::string_view strings[kMaxYoubunStrings];
  int count = bounded_youbun_string_count(settings);
  for (int k = 0; k < count; ++k) {
    size_t length = settings.youbun_lengths[k];
    if (can_occur(settings.youbun_strings[k], length)) {
      strings[k] = std::string_view(settings.youbun_strings[k], length);
    }
  }
  std::span<const std::string_view> table(strings, static_cast<size_t>(count));
  matcher_ = std::make_unique<youbun_matcher>(table);
  walk_ = std::make_unique<youbun_walk>(table, *matcher_);
}

youbun_index::~youbun_index() = default;

}  // namespace zepra
