// The benchmark log generator.
#include "log_generator.h"

#include <algorithm>
#include <set>
#include <span>
#include <utility>

#include "cp932_words.h"
#include "text/decimal.h"

namespace zepra::bench {
namespace {

// Builds a forum log message by message from one seeded random generator, and renders the youbun
// tables as settings or pattern text. The constructor draws the posters; next_message then
// assembles header, date, subject and body in message_ and appends them to the caller's buffer if
// they fit. The per-message counters are added to summary_ at that same point, so a message that
// is dropped is not counted. Everything random comes from rng_, so the number and order of draws
// fix the output: one draw added, removed or moved shifts all that is drawn after it.
constexpr std::string_view kCrLf = "\r\n";
constexpr int kPeriodDays = 61;  // 97/03/01 to 97/04/30
constexpr int kSections = 20;
constexpr uint32_t kMaxMessageNumber = 9999999;  // the number field has 7 columns
constexpr size_t kLineLimit = 76;                // an ordinary line stays within this
constexpr size_t kRecentTitles = 32;

// How often each of the 16 youbun strings is chosen, in table order.
constexpr int kYoubunWeights[] = {12, 8, 6, 5, 4, 8, 10, 6, 3, 2, 4, 3, 2, 1, 1, 2};

// Puts `fill` before the digits until they take `width` columns: 7 with width 2 and '0' gives 07.
// A value wider than the field is written whole. The width must not be negative, because the cast
// to size_t would make it huge.
void append_number(std::string& out, uint64_t value, int width, char fill) {
  char digits[zepra::kMaxDecimalDigits];
  size_t n = zepra::decimal_digits(value, digits);
  if (n < static_cast<size_t>(width)) out.append(static_cast<size_t>(width) - n, fill);
  out.append(digits, n);
}

// Month and day of the day `index` of the period (0 is 97/03/01).
void period_day(int index, int& month, int& day) {
  // March has 31 days, so index 30 is 31 March, index 31 gives 31 - 30 = 1 April, and index 60,
  // the last of the period, gives 30 April.
  if (index < 31) {
    month = 3;
    day = index + 1;
  } else {
    month = 4;
    day = index - 30;
  }
}

}  // namespace

// The clamp turns a count of 0 or less into 1, so pick_poster has at least one poster to return.
log_generator::log_generator(const log_options& options) : options_(options), rng_(options.seed) {
  make_posters(std::clamp(options.posters, 1, kMaxPosters));
}

// n must be above 0, since it divides. Each call uses exactly one draw of the generator.
uint64_t log_generator::below(uint64_t n) { return rng_() % n; }

// Keeps the top 53 bits, as many as a double holds exactly, and scales them by 2^-53. The largest
// result is 1 - 2^-53, so 1 itself is not reached.
double log_generator::unit() { return static_cast<double>(rng_() >> 11) * 0x1.0p-53; }

void log_generator::make_posters(int count) {
  std::set<std::string> ids;
  double total = 0;
  for (int i = 0; i < count; ++i) {
    poster p;
    // insert reports false for an ID already taken, and a new one is drawn. The ID is cleared on
    // each try, or the second try would append to the first.
    do {
      p.id.clear();
      for (int k = 0; k < 3; ++k) p.id += static_cast<char>('A' + below(26));
      append_number(p.id, below(100000), 5, '0');
    } while (!ids.insert(p.id).second);
    // Every other poster has a Japanese handle; a handle used up gets a number.
    int base = i / 2;
    if (i % 2 == 0) {
      const auto& handles = words::kHandles;
      p.handle = handles[base % handles.size()].bytes;
      // The first pass through the handles leaves them bare. With 10 handles, base 10 gives 10 /
      // 10 + 1 = 2, so the second user of a handle gets the number 2 and the third gets 3.
      if (base >= static_cast<int>(handles.size()))
        append_number(p.handle, base / handles.size() + 1, 1, ' ');
    } else {
      const auto& handles = words::kAsciiHandles;
      p.handle = handles[base % handles.size()];
      if (base >= static_cast<int>(handles.size())) {
        p.handle += '-';
        append_number(p.handle, base / handles.size() + 1, 1, ' ');
      }
    }
    // Zipf-like activity: the most active poster writes some hundred times more than the least.
    total += 1.0 / (i + 1);
    p.cumulative_weight = total;
    p.signature = static_cast<int>(below(4));
    p.rule = static_cast<int>(below(words::kSignatureRules.size()));
    p.quote_style = static_cast<int>(below(3));
    double kind = unit();
    if (options_.text == text_style::natural) {
      // The mean ASCII share is 0.85 * 0.03 + 0.1 * 0.3 + 0.05 * 0.85, about 0.1; the classic mix
      // below comes to about 0.26.
      p.ascii_share = kind < 0.85 ? 0.03 : kind < 0.95 ? 0.3 : 0.85;
    } else {
      p.ascii_share = kind < 0.7 ? 0.1 : kind < 0.9 ? 0.5 : 0.85;
    }
    // Youbun strings in about 3 of 100 text lines, some posters using them far more.
    double u = unit();
    // u * u averages 1/3, so the factor averages 0.2 + 0.8 = 1 and the mean rate stays 0.03, while
    // single posters range from 0.006 to just under 0.078.
    p.youbun_rate = 0.03 * (0.2 + 2.4 * u * u);
    posters_.push_back(p);
  }
  // Turns the running sums into ascending shares that end at 1, as the binary search in
  // pick_poster needs. Three posters have sums 1, 1.5 and 1.83, which become 0.55, 0.82 and 1.
  for (poster& p : posters_) p.cumulative_weight /= total;
}

// Takes the first poster whose cumulative share is not below u, so each is met in proportion to
// its own weight. The reference stays valid because posters_ does not grow after construction;
// next_message marks the poster as used through it.
log_generator::poster& log_generator::pick_poster() {
  double u = unit();
  auto it = std::lower_bound(posters_.begin(), posters_.end(), u,
                             [](const poster& p, double v) { return p.cumulative_weight < v; });
  // The last share is total / total, which is 1, and u stays below 1, so this is just a guard
  // against dereferencing the end.
  if (it == posters_.end()) --it;
  return *it;
}

// Measures the finished line by looking back to the last LF, or to the start of message_ for the
// header line. The test comes before the CR LF is added, so the line end is not counted. Called
// with nothing written since the last line, it makes an empty line.
void log_generator::end_line() {
  size_t start = message_.rfind('\n');
  start = start == std::string::npos ? 0 : start + 1;
  if (message_.size() - start > 79) ++message_long_lines_;
  message_ += kCrLf;
  ++message_lines_;
}

void log_generator::write_header(const poster& p) {
  message_ += "Message  #";
  size_t at = message_.size();
  append_number(message_, message_number_, 0, ' ');
  // Pads on the right, so that " From: " begins at column 17 and the ID at 24 whatever the number.
  // An eighth digit would make the subtraction wrap to a huge size_t; kMaxMessageNumber prevents
  // that.
  message_.append(7 - (message_.size() - at), ' ');
  message_ += " From: ";
  message_ += p.id;
  message_ += ' ';
  message_ += p.handle;
  end_line();
}

void log_generator::write_date_line() {
  // The date follows the share of the log written so far, so dates run in order.
  uint64_t size = std::max<uint64_t>(options_.size, 1);
  // Holding the bytes to size - 1 keeps the day index at 60 or below even when the log is exactly
  // full. With size 1000 and 500 bytes written, scaled is 30500: index 30 is 31 March, and the
  // remainder 500 gives second 43200, or 12:00:00.
  uint64_t scaled = std::min(summary_.bytes, size - 1) * kPeriodDays;
  int index = static_cast<int>(scaled / size);
  uint64_t second = (scaled % size) * 86400 / size;
  int month = 0;
  int day = 0;
  period_day(index, month, day);
  message_ += "Date: 97/";
  append_number(message_, month, 2, '0');
  message_ += '/';
  append_number(message_, day, 2, '0');
  message_ += ' ';
  append_number(message_, second / 3600, 2, '0');
  message_ += ':';
  append_number(message_, second / 60 % 60, 2, '0');
  message_ += ':';
  append_number(message_, second % 60, 2, '0');
  message_ += " Section ";
  append_number(message_, 1 + below(kSections), 2, ' ');
  end_line();
}

void log_generator::write_subject_line(bool response) {
  message_ += "Subj: ";
  if (response && !recent_titles_.empty()) {
    message_ += "Re: ";
    message_ += recent_titles_[below(recent_titles_.size())];
  } else {
    std::string title;
    if (chance(0.75)) {
      title = words::kNouns[below(words::kNouns.size())].bytes;
      title += words::kTitleEndings[below(words::kTitleEndings.size())].bytes;
    } else {
      title = ascii_line(12 + below(20), 40);
    }
    // A response drawn while no titles are stored gets a title of its own. The pool keeps titles
    // without the prefix, so a later response to this one does not read "Re: Re: ".
    if (response) message_ += "Re: ";
    message_ += title;
    if (recent_titles_.size() < kRecentTitles) {
      recent_titles_.push_back(title);
    } else {
      recent_titles_[below(kRecentTitles)] = title;
    }
  }
  end_line();
}

// Hands out the tokens of sentence_ one by one and builds a new sentence when they run out. A
// sentence left unfinished goes on in the next Japanese line, even if that belongs to another
// message.
std::string_view log_generator::next_japanese_token() {
  while (sentence_next_ >= sentence_.size()) {
    sentence_.clear();
    sentence_next_ = 0;
    // Natural text takes most sentences whole from everyday posts.
    if (options_.text == text_style::natural && chance(0.45)) {
      build_phrase_sentence();
    } else {
      build_sentence();
    }
  }
  return sentence_[sentence_next_++];
}

void log_generator::build_sentence() {
  if (chance(0.08)) {
    sentence_.push_back(words::kInterjections[below(words::kInterjections.size())].bytes);
    sentence_.push_back(chance(0.5) ? words::kFullStop.bytes : words::kExclamation.bytes);
    return;
  }
  if (chance(0.3)) sentence_.push_back(words::kAdverbs[below(words::kAdverbs.size())].bytes);
  int phrases = 1 + static_cast<int>(below(3));
  for (int i = 0; i < phrases; ++i) {
    if (chance(0.05)) {
      sentence_.push_back(words::kHalfWidth[below(words::kHalfWidth.size())].bytes);
    } else {
      sentence_.push_back(words::kNouns[below(words::kNouns.size())].bytes);
    }
    sentence_.push_back(words::kParticles[below(words::kParticles.size())].bytes);
    // The test on i comes first, so the last phrase gets no comma and uses no draw for one.
    if (i + 1 < phrases && chance(0.3)) sentence_.push_back(words::kComma.bytes);
  }
  sentence_.push_back(words::kPredicates[below(words::kPredicates.size())].bytes);
  double end = unit();
  // Of 100 sentences about 80 end in a full stop, 10 in an exclamation mark, 5 in a question mark
  // and 5 in a comma, after which the next sentence reads on.
  sentence_.push_back(end < 0.8    ? words::kFullStop.bytes
                      : end < 0.9  ? words::kExclamation.bytes
                      : end < 0.95 ? words::kQuestion.bytes
                                   : words::kComma.bytes);
}

void log_generator::build_phrase_sentence() {
  std::string_view text = words::kPhrases[below(words::kPhrases.size())].bytes;
  // The phrases of the sentence are its tokens, so that a line breaks between phrases.
  for (size_t at = 0; at <= text.size();) {
    // min turns "not found" into the end of the text. For "ab/cd" the slash is at 2, giving "ab";
    // then at is 3, the end is 5, giving "cd", and at becomes 6, which ends the loop. A slash byte
    // cannot be half of a CP932 character, whose trail bytes begin at 0x40.
    size_t slash = std::min(text.find('/', at), text.size());
    sentence_.push_back(text.substr(at, slash - at));
    at = slash + 1;
  }
  double end = unit();
  sentence_.push_back(end < 0.75  ? words::kFullStop.bytes
                      : end < 0.9 ? words::kExclamation.bytes
                                  : words::kComma.bytes);
}

std::string log_generator::japanese_line(size_t target, size_t limit) {
  std::string line;
  if (chance(0.1)) line += words::kWideSpace.bytes;
  for (;;) {
    std::string_view token = next_japanese_token();
    // Punctuation stays with the word before it, even a little past the target or the limit.
    bool punctuation = token == words::kComma.bytes || token == words::kFullStop.bytes ||
                       token == words::kExclamation.bytes || token == words::kQuestion.bytes;
    // Reaching the target ends the line, and so does a token that would pass the limit. An empty
    // line takes its first token whatever its length, so the limit is not a hard bound.
    bool full = line.size() >= target || (!line.empty() && line.size() + token.size() > limit);
    if (full && !punctuation) {
      // next_japanese_token has just moved past this token, so the index is at least 1 and the
      // token is still in sentence_.
      --sentence_next_;  // the token begins the next line
      break;
    }
    line += token;
  }
  return line;
}

std::string log_generator::ascii_line(size_t target, size_t limit) {
  std::string line;
  bool sentence_start = true;
  while (line.size() < target) {
    std::string word(words::kAsciiWords[below(words::kAsciiWords.size())]);
    if (sentence_start && word[0] >= 'a' && word[0] <= 'z')
      word[0] = static_cast<char>(word[0] - 32);
    sentence_start = chance(0.12);
    // The second chance is drawn only if the first fails, so sentences end about 80 to 10 to 10 in
    // ".", "!" and "?".
    if (sentence_start) word += chance(0.8) ? "." : chance(0.5) ? "!" : "?";
    size_t extra = line.empty() ? 0 : 1;
    // Unlike japanese_line, this never passes the limit: a word that does not fit is dropped, and
    // the line may end short of the target.
    if (line.size() + extra + word.size() > limit) break;
    if (extra) line += ' ';
    line += word;
  }
  return line;
}

std::string log_generator::text_line(const poster& p, size_t target, size_t limit) {
  std::string line =
      chance(p.ascii_share) ? ascii_line(target, limit) : japanese_line(target, limit);
  if (chance(p.youbun_rate)) {
    // At a place where a word ends: the end of the line, or before a space or a full stop.
    size_t at = line.size();
    if (chance(0.4)) {
      // The search may start in the middle of a character, but a space byte is never a CP932 trail
      // byte, so a hit is a real space.
      size_t space = line.find(' ', line.size() / 2);
      size_t stop = line.find(words::kFullStop.bytes);
      // A full stop can only be found at a character boundary: a CP932 trail byte is never
      // followed by the ASCII byte that follows 0x81 in it.
      if (space != std::string::npos) {
        at = space;
      } else if (stop != std::string::npos) {
        at = stop;
      }
    }
    // If no inner place was found, `at` is still the end and this appends. The string comes on top
    // of the limit, so a line of 76 bytes can pass 79; end_line measures it afterwards and counts
    // it.
    line.insert(at, pick_youbun());
    ++message_youbun_;
  }
  return line;
}

std::string_view log_generator::pick_youbun() {
  // Natural text uses the strings of both tables, each string as often as its place says.
  if (options_.text == text_style::natural && chance(0.5)) {
    const auto& strings = words::kNaturalYoubunStrings;
    return strings[below(strings.size())].bytes;
  }
  int total = 0;
  for (int w : kYoubunWeights) total += w;
  int u = static_cast<int>(below(total));
  for (size_t i = 0; i < words::kYoubunStrings.size(); ++i) {
    // Takes off one weight after another until u drops below 0. The weights add up to 77; u = 21
    // goes to 9, 1 and -5, which picks the third string. The weights must match kYoubunStrings in
    // number and order.
    u -= kYoubunWeights[i];
    if (u < 0) return words::kYoubunStrings[i].bytes;
  }
  return words::kYoubunStrings[0].bytes;
}

void log_generator::write_body(poster& p, bool response) {
  // Squaring u favours short bodies: u = 0.5 gives 3 + 9 = 12 lines, and 30 lines need a u of
  // about 0.84.
  double u = unit();
  int lines = 3 + static_cast<int>(38 * u * u);  // 3 to 40, most bodies short
  if (response && lines > 1 && chance(0.75)) {
    // Stopping at lines - 1 leaves the poster at least one line of new text. The empty line below
    // is taken from the same count, and only if another line remains.
    int quoted = std::min(lines - 1, 1 + static_cast<int>(below(5)));
    for (int i = 0; i < quoted; ++i) {
      message_ += p.quote_style == 0 ? ">" : p.quote_style == 1 ? "> " : "";
      if (p.quote_style == 2) message_ += words::kWideQuote.bytes;
      size_t target = chance(0.05) ? 90 + below(60) : 10 + below(50);
      message_ += text_line(p, target, std::max<size_t>(target, 70));
      end_line();
      ++message_quote_lines_;
    }
    lines -= quoted;
    if (lines > 1 && chance(0.6)) {
      end_line();
      --lines;
    }
  }
  for (int i = 0; i < lines; ++i) {
    if (i > 0 && chance(0.08)) {
      end_line();
      continue;
    }
    bool long_line = chance(0.06);
    // An ordinary target is 16 to 76 bytes and a long one 100 to 199. A long line gets its own
    // target as limit, since kLineLimit would cut it.
    size_t target = long_line ? 100 + below(100) : 16 + below(kLineLimit - 15);
    message_ += text_line(p, target, long_line ? target : kLineLimit);
    end_line();
  }
  write_signature(p);
  if (chance(0.03)) write_trailer();
}

void log_generator::write_signature(const poster& p) {
  switch (p.signature) {
    case 1:
      message_ += "-- ";
      message_ += p.handle;
      end_line();
      break;
    case 2:
      message_ += words::kSignatureRules[p.rule].bytes;
      end_line();
      message_ += words::kWideSpace.bytes;
      message_ += words::kWideSpace.bytes;
      message_ += p.handle;
      end_line();
      break;
    case 3:
      for (int i = 0; i < 4; ++i) message_ += words::kWideSpace.bytes;
      message_ += p.handle;
      message_ += " (";
      message_ += p.id;
      message_ += ')';
      end_line();
      break;
    default:
      break;
  }
}

void log_generator::write_trailer() {
  // A channel line ends the body for the tool; the line after it is not measured.
  message_ += "*CH";
  // Two digits with a leading zero keep the second asterisk at byte 5 of the line, as in "*CH07*",
  // where the end-of-body pattern has it.
  append_number(message_, 1 + below(kSections), 2, '0');
  message_ += "* ";
  message_ += japanese_line(20 + below(30), kLineLimit);
  end_line();
  message_ += japanese_line(20 + below(40), kLineLimit);
  end_line();
}

bool log_generator::next_message(std::string& out) {
  message_.clear();
  message_long_lines_ = message_quote_lines_ = message_lines_ = message_youbun_ = 0;
  poster& p = pick_poster();
  bool response = below(3) == 0;
  write_header(p);
  write_date_line();
  write_subject_line(response);
  end_line();
  write_body(p, response);
  // The message is complete before its size is tested, so a refusal has already used draws and may
  // have stored a title. A message that fills the log exactly is accepted.
  if (summary_.bytes + message_.size() > options_.size) return false;

  out += message_;
  summary_.bytes += message_.size();
  ++summary_.messages;
  if (response) ++summary_.responses;
  summary_.lines += message_lines_;
  summary_.quote_lines += message_quote_lines_;
  summary_.long_lines += message_long_lines_;
  summary_.youbun_placed += message_youbun_;
  if (!p.used) {
    p.used = true;
    ++summary_.posters;
  }
  // After 9999999 the numbers start again at 1, which keeps the field at 7 columns.
  message_number_ = message_number_ == kMaxMessageNumber ? 1 : message_number_ + 1;
  return true;
}

std::string generate_log(const log_options& options, log_summary* summary) {
  log_generator generator(options);
  std::string log;
  // The log cannot grow past options.size, so this one reservation is enough for all the appends.
  log.reserve(options.size);
  while (generator.next_message(log)) {
  }
  if (summary != nullptr) *summary = generator.summary();
  return log;
}

// The whole name must match, in lower case. On false, `table` keeps the value it had.
bool parse_youbun_table(std::string_view name, youbun_table& table) {
  static constexpr std::pair<std::string_view, youbun_table> kNames[] = {
      {"classic", youbun_table::classic},       {"natural", youbun_table::natural},
      {"classic256", youbun_table::classic256}, {"natural256", youbun_table::natural256},
      {"short256", youbun_table::short256},
  };
  for (const auto& [n, t] : kNames) {
    if (n == name) {
      table = t;
      return true;
    }
  }
  return false;
}

std::vector<std::string> table_strings(youbun_table table) {
  switch (table) {
    case youbun_table::natural:
      return natural_youbun_strings(16);
    case youbun_table::classic256:
      return youbun_strings(256);
    case youbun_table::natural256:
      return natural_youbun_strings(256);
    case youbun_table::short256: {
      std::vector<std::string> strings;
      for (const cp932_word& w : words::kShortYoubunStrings) strings.emplace_back(w.bytes);
      return strings;
    }
    default:
      return youbun_strings(16);
  }
}

std::string benchmark_settings(youbun_table table) {
  std::string s;
  s += "; zepra settings for the generated benchmark logs\r\n";
  s += "rank_limit=30\r\n";
  s += "; quotation prefixes\r\n";
  s += "inyou=>\r\n";
  s += "inyou=";
  s += words::kWideQuote.bytes;
  s += "\r\n";
  s += "; youbun strings\r\n";
  for (const std::string& w : table_strings(table)) {
    s += "youbun=";
    s += w;
    s += "\r\n";
  }
  return s;
}

std::string youbun_pattern_list(youbun_table table) {
  std::string s;
  for (const std::string& w : table_strings(table)) {
    s += w;
    s += '\n';
  }
  return s;
}

std::string youbun_byte_pattern_list(youbun_table table) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string s;
  for (const std::string& w : table_strings(table)) {
    for (char c : w) {
      // Where char is signed, a byte such as 0x82 is negative and would give a negative index into
      // kHex. As unsigned it splits into 8 and 2.
      auto b = static_cast<unsigned char>(c);
      s += "\\x";
      s += kHex[b >> 4];
      s += kHex[b & 15];
    }
    s += '\n';
  }
  return s;
}

namespace {

// The 16 strings of `first`, then rare strings made of a noun and a suffix, up to `count`.
std::vector<std::string> strings_with_rare(std::span<const cp932_word> first, int count) {
  std::vector<std::string> strings;
  for (const cp932_word& w : first) strings.emplace_back(w.bytes);
  size_t nouns = words::kNouns.size();
  for (size_t i = 0;
       strings.size() < static_cast<size_t>(count) && i < nouns * words::kRareSuffixes.size();
       ++i) {
    // The noun changes fastest: all nouns get the first suffix before any gets the second. With
    // 100 nouns, i = 102 is noun 2 with suffix 1.
    std::string s(words::kNouns[i % nouns].bytes);
    s += words::kRareSuffixes[i / nouns].bytes;
    // Longer combinations are passed over without counting, so i may run well beyond `count`.
    if (s.size() <= 18) strings.push_back(s);
  }
  // Cuts the list when `count` is less than the fixed strings already in it. A negative count is a
  // huge size_t in the loop condition above, and ends as an empty list here.
  strings.resize(std::min<size_t>(strings.size(), static_cast<size_t>(std::max(count, 0))));
  return strings;
}

}  // namespace

std::vector<std::string> youbun_strings(int count) {
  return strings_with_rare(words::kYoubunStrings, count);
}

std::vector<std::string> natural_youbun_strings(int count) {
  return strings_with_rare(words::kNaturalYoubunStrings, count);
}

}  // namespace zepra::bench
