// tally_settings: the settings of zepra.dat as a run uses them.
//
// read_settings fills them once, before the scan; every later stage reads them only. A
// value-initialized value is the state before the read: every table empty, rank_limit 10. Each
// text table holds its entries zero-filled past their lengths, which may include NULs.
#ifndef ZEPRA_STORE_TALLY_SETTINGS_H_
#define ZEPRA_STORE_TALLY_SETTINGS_H_

#include <cstdint>

#include "store/poster_record.h"

namespace zepra {

inline constexpr int kMaxSkipSections = 256;
inline constexpr int kMaxSkipIds = 256;
inline constexpr int kMaxYoubunStrings = 256;
inline constexpr int kMaxYoubunLength = 18;
inline constexpr int kMaxInyouPrefixes = 128;
inline constexpr int kMaxInyouLength = 8;

struct tally_settings {
  uint8_t skip_sections[kMaxSkipSections] = {};
  uint16_t skip_section_count = 0;
  char skip_ids[kMaxSkipIds][kIdLength + 1] = {};
  uint16_t skip_id_count = 0;
  char youbun_strings[kMaxYoubunStrings][kMaxYoubunLength + 3] = {};
  uint16_t youbun_lengths[kMaxYoubunStrings] = {};
  uint16_t youbun_string_count = 0;
  char inyou_prefixes[kMaxInyouPrefixes][kMaxInyouLength + 3] = {};
  uint16_t inyou_lengths[kMaxInyouPrefixes] = {};
  uint16_t inyou_count = 0;
  int16_t rank_limit = 10;  // compared as unsigned 16-bit, echoed signed
};

inline int bounded_skip_section_count(const tally_settings& s) {
  return bounded_count(s.skip_section_count, kMaxSkipSections);
}
inline int bounded_skip_id_count(const tally_settings& s) {
  return bounded_count(s.skip_id_count, kMaxSkipIds);
}
inline int bounded_youbun_string_count(const tally_settings& s) {
  return bounded_count(s.youbun_string_count, kMaxYoubunStrings);
}
inline int bounded_inyou_count(const tally_settings& s) {
  return bounded_count(s.inyou_count, kMaxInyouPrefixes);
}

}  // namespace zepra

#endif  // ZEPRA_STORE_TALLY_SETTINGS_H_
