// The linear-time case: a log whose header lines all stand in one long line.
//
// The log is: a lead message of the poster `id`, so that the tool knows the poster; then one
// line made of 33-byte units, each "Message  #" + a 7-column number + " From: " + the 8-byte
// ID + a space, as many as fit in the size; then an ordinary date line in the period of the
// benchmark logs and a subject line. Every unit is a header whose ID ends at the start of the
// next unit, so a search that resumes just after the ID finds the next header at once, while
// each header's date line lies at the far end of the long line.
#ifndef ZEPRA_BENCH_LONG_LINE_LOG_H_
#define ZEPRA_BENCH_LONG_LINE_LOG_H_

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

namespace zepra::bench {

inline constexpr size_t kLongLineUnit = 33;
inline constexpr std::string_view kLongLineId = "LNG00001";
inline constexpr std::string_view kLongLineDay = "97/04/01";

// The lead message, CR LF ended.
std::string long_line_lead(std::string_view id);
// The unit of header number `number` (1 to 9999999; the lead message has number 1).
std::string long_line_unit(uint32_t number, std::string_view id);
// The CR LF that ends the long line, the date line and the subject line.
std::string long_line_tail();
// How many units a log of at most `size` bytes holds (0 when even one does not fit).
uint64_t long_line_units(uint64_t size, std::string_view id);
// Writes the whole log to `out`.
void write_long_line_log(uint64_t size, std::string_view id, std::ostream& out);
// The whole log in memory.
std::string long_line_log(uint64_t size, std::string_view id);

}  // namespace zepra::bench

#endif  // ZEPRA_BENCH_LONG_LINE_LOG_H_
