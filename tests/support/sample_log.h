// Test support: small logs of new posts, and the progress bytes of a run over them.
//
// posts_log(n, date) holds one new post by each of n members, ID000001 upwards (handle "Ann"),
// on `date` (yy/mm/dd) in section 1, each with a one-line body: one_post(1..n, date). progress(n)
// is what a run that counts n messages writes to its console; sample_period_message() is the
// period message of the runs over them, 97/03/26 to 97/04/05.
#ifndef ZEPRA_TESTS_SUPPORT_SAMPLE_LOG_H_
#define ZEPRA_TESTS_SUPPORT_SAMPLE_LOG_H_

#include <string>
#include <string_view>

#include "support/format_text.h"
#include "text/texts.h"

namespace zepra::testing {

// Message i: a new post by ID00000i (six digits), "Ann", on `date`.
inline std::string one_post(int i, std::string_view date = "97/03/30") {
  std::string number = std::to_string(i);
  std::string id = "ID" + std::string(6 - number.size(), '0') + number;
  std::string head = "Message  #" + number;
  return head + std::string(24 - head.size(), ' ') + id + " Ann\r\n" + "      " +
         std::string(date) + "                  01\r\n      Hello\r\n\r\nbody\r\n";
}

inline std::string posts_log(int posters, std::string_view date = "97/03/30") {
  std::string log;
  for (int i = 1; i <= posters; ++i) log += one_post(i, date);
  return log;
}

inline std::string progress(int n) {
  std::string bytes;
  for (int i = 1; i <= n; ++i) bytes.append("\r").append(std::to_string(i));
  return bytes.append("\r").append(std::to_string(n)).append("\r\n");
}

inline std::string sample_period_message() {
  using sv = std::string_view;
  return format_text(texts::kPeriod,
                     {int16_t{1997}, sv("03"), sv("26"), int16_t{1997}, sv("04"), sv("05")});
}

}  // namespace zepra::testing

#endif  // ZEPRA_TESTS_SUPPORT_SAMPLE_LOG_H_
