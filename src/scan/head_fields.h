// head_fields: where a message head's fields stand and how each is read, for both head reads.
//
// A head is the header line (kHeaderText at its start, the ID from column 24 to the next
// space, then the handle to the line end), the date line (yy, mm and dd at columns 6, 9 and 12,
// the section at columns 32 and 33) and the subject line ("Re:" at column 6 for a response).
// The date line is the one after the first CR LF of the header line; the subject line the one
// after the first CR LF at or after column 34 of the date line.
#ifndef ZEPRA_SCAN_HEAD_FIELDS_H_
#define ZEPRA_SCAN_HEAD_FIELDS_H_

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "store/run_period.h"
#include "store/tally_settings.h"
#include "text/decimal.h"

namespace zepra {

inline constexpr size_t kIdColumn = 24;       // of the header line
inline constexpr size_t kDateFieldsEnd = 15;  // the column after dd and its separator
inline constexpr size_t kSectionColumn = 32;  // of the date line
inline constexpr size_t kSectionSize = 2;
inline constexpr size_t kDateLineReach = kSectionColumn + kSectionSize;  // the bytes it needs
inline constexpr size_t kResponseColumn = 6;                             // of the subject line
inline constexpr std::string_view kResponseText = "Re:";

// The message date from the first kDateFieldsEnd bytes of the date line: yy, mm and dd joined
// by position into one text and read by the yymmdd rule.
inline uint32_t message_date(const unsigned char* line) {
  const char text[6] = {static_cast<char>(line[6]),  static_cast<char>(line[7]),
                        static_cast<char>(line[9]),  static_cast<char>(line[10]),
                        static_cast<char>(line[12]), static_cast<char>(line[13])};
  return date_from_yymmdd(decimal_value(std::string_view(text, sizeof text)));
}

// The section number from its two bytes, as a signed 16-bit number.
inline int16_t message_section(const unsigned char* field) {
  return static_cast<int16_t>(
      decimal_value(std::string_view(reinterpret_cast<const char*>(field), kSectionSize)));
}

// Whether the kResponseText.size() bytes at `field` are kResponseText, tested without a branch
// per byte: about one message in three is a response, so a branch would often guess wrong.
inline bool is_response(const unsigned char* field) {
  bool same = true;
  for (size_t i = 0; i < kResponseText.size(); ++i) {
    same &= field[i] == static_cast<unsigned char>(kResponseText[i]);
  }
  return same;
}

inline bool outside_period(const run_period& period, uint32_t date) {
  return date > period.end_date || date < period.start_date;
}

// Each skip entry is an unsigned byte, so only sections 0 to 255 can be skipped.
inline bool section_skipped(const tally_settings& settings, int16_t section) {
  for (int k = 0; k < settings.skip_section_count; ++k) {
    if (section == settings.skip_sections[k]) return true;
  }
  return false;
}

}  // namespace zepra

#endif  // ZEPRA_SCAN_HEAD_FIELDS_H_
