// The period's two days as the arguments of a period text.
#include "store/period_text.h"

#include <algorithm>

#include "text/text_format.h"

namespace zepra {
namespace {

// The characters typed for a month or a day: the bytes before the NUL that ends them.
template <size_t N>
std::string_view typed(const char (&text)[N]) {
  return std::string_view(text, std::find(text, text + N, '\0') - text);
}

}  // namespace

void append_period(std::string& out, std::string_view format, const run_period& period) {
  append_text(out, format,
              {period.start_year, typed(period.start_month), typed(period.start_day),
               period.end_year, typed(period.end_month), typed(period.end_day)});
}

}  // namespace zepra
