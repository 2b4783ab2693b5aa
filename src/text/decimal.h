// Decimal conversion as the tool reads numbers everywhere: command-line dates, settings values,
// log fields and rank file fields.
//
// Leading blanks (0x20) and tabs (0x09) are skipped, an optional '+' or '-' is taken, then digits
// up to the first other byte (a NUL included); no digit gives 0. The value is kept modulo 2^32;
// callers narrow it to the width they store.
#ifndef ZEPRA_TEXT_DECIMAL_H_
#define ZEPRA_TEXT_DECIMAL_H_

#include <cstdint>
#include <string_view>

namespace zepra {

uint32_t decimal_value(std::string_view text);

// The yymmdd rule: below 800000 (unsigned) the year is 20yy, otherwise 19yy.
inline uint32_t date_from_yymmdd(uint32_t yymmdd) {
  return yymmdd < 800000u ? yymmdd + 20000000u : yymmdd + 19000000u;
}

}  // namespace zepra

#endif  // ZEPRA_TEXT_DECIMAL_H_
