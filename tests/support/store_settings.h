// Test support: settings tables filled straight from a list, each entry zero-filled past its
// length, as read_settings would leave them.
#ifndef ZEPRA_TESTS_SUPPORT_STORE_SETTINGS_H_
#define ZEPRA_TESTS_SUPPORT_STORE_SETTINGS_H_

#include <cstring>
#include <string>
#include <vector>

#include "store/tally_store.h"

namespace zepra::testing {

inline void set_inyou(tally_store& store, const std::vector<std::string>& prefixes) {
  store.inyou_count = static_cast<uint16_t>(prefixes.size());
  for (size_t k = 0; k < prefixes.size(); ++k) {
    std::memset(store.inyou_prefixes[k], 0, sizeof store.inyou_prefixes[k]);
    std::memcpy(store.inyou_prefixes[k], prefixes[k].data(), prefixes[k].size());
    store.inyou_lengths[k] = static_cast<uint16_t>(prefixes[k].size());
  }
}

inline void set_youbun(tally_store& store, const std::vector<std::string>& strings) {
  store.youbun_string_count = static_cast<uint16_t>(strings.size());
  for (size_t k = 0; k < strings.size(); ++k) {
    std::memset(store.youbun_strings[k], 0, sizeof store.youbun_strings[k]);
    std::memcpy(store.youbun_strings[k], strings[k].data(), strings[k].size());
    store.youbun_lengths[k] = static_cast<uint16_t>(strings[k].size());
  }
}

}  // namespace zepra::testing

#endif  // ZEPRA_TESTS_SUPPORT_STORE_SETTINGS_H_
