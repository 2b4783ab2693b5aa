// The benchmark log: a realistic Shift-JIS (CP932) forum log of a given size, and the settings
// file that goes with it.
//
// A log_generator writes whole messages in the header layout the tool reads, every line ending
// in CR LF (columns are byte offsets):
//   Message  #<number, 7 columns> From: <8-byte ID> <handle>   ID at column 24, then a space
//   Date: yy/mm/dd hh:mm:ss Section nn                          date at 6-13, section at 32-33
//   Subj: [Re: ]<title>                                         "Re:" at 6-8 for a response
//   <empty line>
//   <body>
// Bodies hold 3 to 40 lines of Japanese and ASCII text and quotation lines (">", "> " or "＞"),
// some longer than 79 bytes, with the 16 youbun strings at a few per hundred lines; then the
// poster's signature (none, or 1 or 2 lines) and, in about 3 of 100 messages, a line that
// begins "*CHnn*" (which ends the body for the tool) and one more line. No other body line
// begins with an end-of-body pattern. About 150 posters
// (at most 255) write with very uneven activity; a third of the messages are responses; dates
// run in order from kFirstDay to kLastDay as the log fills; sections are 1 to 20.
//
// The log never exceeds options.size bytes: it ends with the last whole message that fits. The
// same options give the same bytes everywhere (the generator uses its own arithmetic on a
// mt19937_64, whose output the language fixes, and no library distributions).
#ifndef ZEPRA_BENCH_LOG_GENERATOR_H_
#define ZEPRA_BENCH_LOG_GENERATOR_H_

#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace zepra::bench {

inline constexpr std::string_view kFirstDay = "97/03/01";
inline constexpr std::string_view kLastDay = "97/04/30";
inline constexpr int kDefaultPosters = 150;
inline constexpr int kMaxPosters = 255;

// The Japanese text of the bodies. classic: sentences built from nouns, particles and endings,
// kanji-heavy, with the 16 youbun strings of the settings file (the figures before natural
// text came in were taken on it). natural: mostly whole sentences of everyday posts, hiragana
// about half the characters, the particles and endings ("です", "ます", "に", "の"...) at
// the rates of real posts, and less ASCII; it places the strings of both youbun tables.
enum class text_style { classic, natural };

struct log_options {
  uint64_t size = 0;
  uint64_t seed = 1;
  int posters = kDefaultPosters;  // 1 to kMaxPosters
  text_style text = text_style::classic;
};

// What a log holds, counted as it was written.
struct log_summary {
  uint64_t bytes = 0;
  uint64_t messages = 0;
  uint64_t responses = 0;
  uint64_t lines = 0;          // every line of the log
  uint64_t quote_lines = 0;    // body lines that begin with an inyou prefix
  uint64_t long_lines = 0;     // lines of more than 79 bytes before their CR LF
  uint64_t youbun_placed = 0;  // youbun strings put into bodies (quotation lines included)
  int posters = 0;             // posters with at least one message
};

class log_generator {
 public:
  explicit log_generator(const log_options& options);

  // Appends the next message to `out` and returns true; returns false, appending nothing, when
  // that message would take the log past options.size.
  bool next_message(std::string& out);

  const log_summary& summary() const { return summary_; }

 private:
  struct poster {
    std::string id;
    std::string handle;
    double cumulative_weight = 0;
    int signature = 0;    // 0 none, 1 "-- handle", 2 rule line and handle, 3 indented handle
    int rule = 0;         // which rule line a signature of kind 2 draws
    int quote_style = 0;  // 0 ">", 1 "> ", 2 "＞"
    double ascii_share = 0;
    double youbun_rate = 0;
    bool used = false;
  };

  uint64_t below(uint64_t n);  // uniform in [0, n)
  double unit();               // uniform in [0, 1)
  bool chance(double p) { return unit() < p; }

  void make_posters(int count);
  poster& pick_poster();
  void write_header(const poster& p);
  void write_date_line();
  void write_subject_line(bool response);
  void write_body(poster& p, bool response);
  void write_signature(const poster& p);
  void write_trailer();
  void end_line();

  std::string japanese_line(size_t target, size_t limit);
  std::string ascii_line(size_t target, size_t limit);
  std::string text_line(const poster& p, size_t target, size_t limit);
  std::string_view next_japanese_token();
  void build_sentence();
  void build_phrase_sentence();
  std::string_view pick_youbun();

  log_options options_;
  std::mt19937_64 rng_;
  std::vector<poster> posters_;
  std::vector<std::string> recent_titles_;
  std::vector<std::string_view> sentence_;  // tokens of the Japanese sentence in progress
  size_t sentence_next_ = 0;
  uint32_t message_number_ = 1;
  std::string message_;  // the message being built
  uint64_t message_long_lines_ = 0;
  uint64_t message_quote_lines_ = 0;
  uint64_t message_lines_ = 0;
  uint64_t message_youbun_ = 0;
  log_summary summary_;
};

// A whole generated log in memory.
std::string generate_log(const log_options& options, log_summary* summary = nullptr);

// The youbun tables the benchmark measures with.
enum class youbun_table {
  classic,     // the 16 strings of the classic text: faces and marks
  natural,     // 16 strings of which many begin like frequent words ("ですぅ", "にゃ")
  classic256,  // the classic 16, then 240 rare strings
  natural256,  // the natural 16, then 240 rare strings
  short256,    // 256 short strings, about 30 occurrences per KiB of natural text
};

// The table named `name` ("classic", "natural", "classic256", "natural256", "short256"), if
// any.
bool parse_youbun_table(std::string_view name, youbun_table& table);

// The strings of a table, in table order.
std::vector<std::string> table_strings(youbun_table table);

// zepra.dat for the generated logs: a rank limit, the inyou prefixes ">" and "＞", and the
// youbun strings of `table` (by default the classic 16), with CR LF line ends.
std::string benchmark_settings(youbun_table table = youbun_table::classic);

// The strings of `table`, one a line with LF line ends, for grep -F -f.
std::string youbun_pattern_list(youbun_table table = youbun_table::classic);

// The strings of `table` as regular expressions of their bytes, each byte a \xNN escape, one a
// line: ripgrep takes patterns as UTF-8 text, and with Unicode off (--no-unicode) an escape
// matches that raw byte, so CP932 strings are searched byte for byte.
std::string youbun_byte_pattern_list(youbun_table table = youbun_table::classic);

// The first `count` (at most 256) youbun strings: the 16 of the settings file, then rare ones
// made of a noun and a suffix that the generated text never holds.
std::vector<std::string> youbun_strings(int count);

// The same with the natural 16 first.
std::vector<std::string> natural_youbun_strings(int count);

}  // namespace zepra::bench

#endif  // ZEPRA_BENCH_LOG_GENERATOR_H_
