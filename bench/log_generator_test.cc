// The generated benchmark log: the header layout the tool reads, line ends, encoding, bodies
// that end only where intended, the summary, and the shape the figures depend on.
#include "log_generator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <span>
#include <string_view>

#include "cp932_words.h"
#include "platform/cp932_bytes.h"

namespace zepra::bench {
namespace {

// Checks the generator from outside, by parsing the text it returns and comparing it with the
// summary and the word tables. test_log makes one 2 MiB log for each style and keeps it, so the
// layout, shape and text tests read the same bytes; parse cuts such a log into messages whose
// fixed columns are then examined. Tests that need another size, seed or poster count call
// generate_log themselves. The seeds are fixed, so the bounds on rates and counts give the same
// result on every run.
constexpr uint64_t kTestLogSize = 2 << 20;

// lines and line_offsets run in parallel. Index 0 is the header, 1 the date, 2 the subject, 3 the
// empty line, and the body starts at 4.
struct message {
  uint64_t offset = 0;                 // of the header line in the log
  std::vector<uint64_t> line_offsets;  // of each line
  std::vector<std::string> lines;      // without their CR LF
};

// test_log builds its logs in this order and looks them up as index 0 for classic and 1 for the
// other, so the order must stay.
constexpr text_style kStyles[] = {text_style::classic, text_style::natural};

// The test log of each text style, made once.
const std::string& test_log(text_style style, log_summary* summary = nullptr) {
  struct made {
    log_summary summary;
    std::string log;
  };
  // A local static is initialised once, on the first call, and lives to the end of the run, so the
  // returned reference stays valid. The first call makes the logs of both styles, whichever was
  // asked for.
  static const std::vector<made> logs = [] {
    std::vector<made> all;
    for (text_style st : kStyles) {
      log_options options;
      options.size = kTestLogSize;
      options.seed = 7;
      options.text = st;
      made m;
      m.log = generate_log(options, &m.summary);
      all.push_back(std::move(m));
    }
    return all;
  }();
  const made& m = logs[style == text_style::classic ? 0 : 1];
  if (summary != nullptr) *summary = m.summary;
  return m.log;
}

// The tests of the log's layout and shape hold for every text style.
class GeneratedLog : public testing::TestWithParam<text_style> {};

// The last argument names the instances, so a failure reads Classic or Natural instead of an
// index. GoogleTest accepts only letters, digits and underscores there.
INSTANTIATE_TEST_SUITE_P(Styles, GeneratedLog, testing::ValuesIn(kStyles),
                         [](const testing::TestParamInfo<text_style>& info) {
                           return std::string(info.param == text_style::classic ? "Classic"
                                                                                : "Natural");
                         });

// Splits the log at its CR LF pairs into messages, each beginning at a header line.
std::vector<message> parse(const std::string& log) {
  std::vector<message> messages;
  size_t at = 0;
  while (at < log.size()) {
    size_t end = log.find("\r\n", at);
    // Text after the last CR LF is left out of the result.
    if (end == std::string::npos) break;
    std::string line = log.substr(at, end - at);
    // The second condition opens a message for a first line that is not a header, so back() below
    // has an element to return.
    if (line.starts_with("Message  #") || messages.empty()) messages.emplace_back();
    messages.back().line_offsets.push_back(at);
    messages.back().lines.push_back(line);
    at = end + 2;
  }
  for (message& m : messages) m.offset = m.line_offsets.front();
  return messages;
}

// An empty string is refused, so a missing number fails the header checks. all_of alone would
// accept it.
bool digits(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool upper(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

// The tool's end-of-body test at a line start: the six bytes there, running on into the next
// lines, against "Messag", "????: " and "*CH??*".
bool ends_body_at(const std::string& log, uint64_t at) {
  if (at + 6 > log.size()) return false;
  std::string_view six(log.data() + at, 6);
  // The bytes come from the log and not from the split line, because a pattern can lie across a
  // line end: an empty line followed by "ab: " matches, since CR, LF, a and b take the four free
  // places.
  return six == "Messag" || (six[4] == ':' && six[5] == ' ') ||
         (six.starts_with("*CH") && six[5] == '*');
}

size_t count_occurrences(const std::string& text, std::string_view what) {
  size_t n = 0;
  // Moves on by one byte after a hit, so overlapping hits count: "aa" is found twice in "aaa". It
  // compares bytes, so a hit may also begin in the middle of a double-byte character.
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST_P(GeneratedLog, EveryLineEndsInCrLfAndEveryCharacterIsCp932) {
  const std::string& log = test_log(GetParam());
  ASSERT_TRUE(log.ends_with("\r\n"));
  for (size_t i = 0; i < log.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(log[i]);
    if (c == '\r') {
      ASSERT_EQ('\n', log[i + 1]) << "lone CR at " << i;
      // Passes the LF that was just checked. An LF without a CR before it therefore reaches the
      // last branch and fails there.
      ++i;
    } else if (is_cp932_lead_byte(c)) {
      ASSERT_LT(i + 1, log.size());
      unsigned char t = static_cast<unsigned char>(log[i + 1]);
      ASSERT_TRUE(is_cp932_trail_byte(t)) << "bad trail byte at " << i;
      // Passes the trail byte, which could otherwise be taken for a lead byte or for a character
      // of its own.
      ++i;
    } else {
      // A single byte must be printable ASCII or half-width katakana, which CP932 puts at 0xA1 to
      // 0xDF.
      ASSERT_TRUE((c >= 0x20 && c <= 0x7E) || (c >= 0xA1 && c <= 0xDF))
          << "byte " << static_cast<int>(c) << " at " << i;
    }
  }
}

TEST_P(GeneratedLog, HeadersHaveTheColumnsTheToolReads) {
  std::vector<message> messages = parse(test_log(GetParam()));
  ASSERT_GT(messages.size(), 1000u);
  for (const message& m : messages) {
    // Four header lines and a body of at least three. The test must stop here if it fails, because
    // the lines are indexed below.
    ASSERT_GE(m.lines.size(), 7u) << "at " << m.offset;
    const std::string& header = m.lines[0];
    const std::string& date = m.lines[1];
    const std::string& subject = m.lines[2];
    // More than 33 bytes means the handle has at least one byte, and that the columns read below
    // exist.
    ASSERT_GT(header.size(), 33u) << header;
    EXPECT_EQ("Message  #", header.substr(0, 10));
    std::string number = header.substr(10, 7);
    // For a number of all 7 digits find returns npos, and substr then takes the whole field.
    EXPECT_TRUE(digits(number.substr(0, number.find(' ')))) << header;
    EXPECT_EQ(" From: ", header.substr(17, 7)) << header;
    EXPECT_TRUE(upper(header.substr(24, 3)) && digits(header.substr(27, 5))) << header;
    EXPECT_EQ(' ', header[32]) << header;

    ASSERT_GE(date.size(), 34u) << date;
    EXPECT_EQ("Date: ", date.substr(0, 6));
    EXPECT_TRUE(digits(date.substr(6, 2)) && date[8] == '/' && digits(date.substr(9, 2)) &&
                date[11] == '/' && digits(date.substr(12, 2)))
        << date;
    EXPECT_EQ(" Section ", date.substr(23, 9)) << date;
    // stoi skips the space that fills a one-digit section, so " 7" reads as 7.
    int section = std::stoi(date.substr(32, 2));
    EXPECT_TRUE(section >= 1 && section <= 20) << date;

    EXPECT_EQ("Subj: ", subject.substr(0, 6));
    EXPECT_EQ("", m.lines[3]) << "fourth line of the message at " << m.offset;
  }
}

TEST_P(GeneratedLog, DatesRunInOrderOverTheWholePeriod) {
  std::vector<message> messages = parse(test_log(GetParam()));
  std::string previous;
  for (const message& m : messages) {
    std::string stamp = m.lines[1].substr(6, 17);  // yy/mm/dd hh:mm:ss
    // The fields have fixed widths, zero filling and the largest unit first, so comparing the text
    // compares the times. The empty string of the first round sorts before any stamp.
    EXPECT_LE(previous, stamp);
    previous = stamp;
  }
  EXPECT_EQ(kFirstDay, messages.front().lines[1].substr(6, 8));
  // The date follows the bytes already written. One day covers 2097152 / 61, about 34,000 bytes,
  // so the last message, which begins close to the end of the log, falls on the last day.
  EXPECT_EQ(kLastDay, messages.back().lines[1].substr(6, 8));
}

TEST_P(GeneratedLog, BodiesEndOnlyAtTheNextHeaderOrAChannelLine) {
  const std::string& log = test_log(GetParam());
  std::vector<message> messages = parse(log);
  size_t channel_lines = 0;
  for (const message& m : messages) {
    // A body begins at the fourth line for a known poster, at the fifth for a new one.
    for (size_t i = 3; i < m.lines.size(); ++i) {
      // Lines that do not match are the normal case. A match must be a channel line, since the
      // loop stays within one message and does not reach the next header.
      if (!ends_body_at(log, m.line_offsets[i])) continue;
      const std::string& line = m.lines[i];
      ASSERT_TRUE(line.starts_with("*CH") && digits(line.substr(3, 2)) && line[5] == '*')
          << "unintended end of body: " << line;
      // write_trailer puts exactly one line after the channel line, and nothing follows it in the
      // message.
      EXPECT_EQ(m.lines.size() - 2, i) << "a channel line is the last but one of its message";
      ++channel_lines;
    }
  }
  EXPECT_GT(channel_lines, 0u);
  // About 3 in 100 messages get a channel line; 1 in 15 is between 6 and 7 in 100, which leaves
  // room for chance.
  EXPECT_LT(channel_lines, messages.size() / 15);
}

TEST_P(GeneratedLog, SummaryCountsWhatWasWritten) {
  log_summary s;
  const std::string& log = test_log(GetParam(), &s);
  std::vector<message> messages = parse(log);
  uint64_t lines = 0, responses = 0, quotes = 0, long_lines = 0;
  std::set<std::string> ids;
  for (const message& m : messages) {
    lines += m.lines.size();
    responses += m.lines[2].substr(6, 3) == "Re:";
    ids.insert(m.lines[0].substr(24, 8));
    for (size_t i = 0; i < m.lines.size(); ++i) {
      long_lines += m.lines[i].size() > 79;
      if (i >= 4) {
        // The generator counts quotation lines as it writes them, while this goes by their prefix.
        // The two agree as long as no other body line begins with a quotation mark.
        quotes += m.lines[i].starts_with(">") || m.lines[i].starts_with(words::kWideQuote.bytes);
      }
    }
  }
  EXPECT_EQ(log.size(), s.bytes);
  EXPECT_EQ(messages.size(), s.messages);
  EXPECT_EQ(responses, s.responses);
  EXPECT_EQ(lines, s.lines);
  EXPECT_EQ(quotes, s.quote_lines);
  EXPECT_EQ(long_lines, s.long_lines);
  EXPECT_EQ(ids.size(), static_cast<size_t>(s.posters));
}

TEST_P(GeneratedLog, HasTheShapeOfABusyForum) {
  log_summary s;
  const std::string& log = test_log(GetParam(), &s);
  std::vector<message> messages = parse(log);
  std::map<std::string, int> per_poster;
  std::set<int> sections;
  size_t short_bodies = 0, long_bodies = 0;
  bool japanese_handle = false, ascii_handle = false;
  for (const message& m : messages) {
    const std::string& header = m.lines[0];
    ++per_poster[header.substr(24, 8)];
    sections.insert(std::stoi(m.lines[1].substr(32, 2)));
    size_t body = m.lines.size() - 4;
    EXPECT_GE(body, 3u);
    EXPECT_LE(body, 44u);  // 40 lines, a signature of up to 2 and a channel line with 1 more
    short_bodies += body <= 5;
    long_bodies += body >= 30;
    // Column 33 holds the first byte of the handle. A value of 0x80 or more cannot be ASCII, so it
    // marks a Japanese handle.
    unsigned char first = static_cast<unsigned char>(header[33]);
    (first >= 0x80 ? japanese_handle : ascii_handle) = true;
  }
  int most = 0, least = INT32_MAX;
  for (const auto& [id, n] : per_poster) {
    most = std::max(most, n);
    least = std::min(least, n);
  }
  // Not all 150 posters need to appear: the least active has a weight of 1/150 in a sum of about
  // 5.6, or about 1 message in 840.
  EXPECT_GE(s.posters, 120);
  EXPECT_LE(s.posters, 150);
  // The most active poster has a share of 1 / 5.6, about 0.18, well above 1 in 12.
  EXPECT_GT(most, static_cast<int>(messages.size() / 12));
  // per_poster holds only posters that wrote something, so `least` is at least 1.
  EXPECT_GT(most, 20 * least);
  EXPECT_EQ(20u, sections.size());
  EXPECT_GT(short_bodies, messages.size() / 5);
  EXPECT_GT(long_bodies, messages.size() / 50);
  EXPECT_TRUE(japanese_handle && ascii_handle);

  double responses = static_cast<double>(s.responses) / s.messages;
  EXPECT_GT(responses, 0.28);
  EXPECT_LT(responses, 0.38);
  double lines = static_cast<double>(s.lines);
  EXPECT_GT(s.quote_lines / lines, 0.02);
  EXPECT_LT(s.quote_lines / lines, 0.2);
  EXPECT_GT(s.long_lines / lines, 0.01);
  EXPECT_LT(s.long_lines / lines, 0.1);
  EXPECT_GT(count_occurrences(log, ">"), 0u);
  EXPECT_GT(count_occurrences(log, words::kWideQuote.bytes), 0u);

  // A few youbun strings per hundred lines, every one of the 16 among them (natural text:
  // of both tables).
  std::set<std::string_view> placed;
  // A set, so a string that stood in both tables would be searched for and counted once.
  for (const cp932_word& w : words::kYoubunStrings) placed.insert(w.bytes);
  if (GetParam() == text_style::natural) {
    for (const cp932_word& w : words::kNaturalYoubunStrings) placed.insert(w.bytes);
  }
  size_t youbun = 0;
  for (std::string_view w : placed) {
    size_t n = count_occurrences(log, w);
    EXPECT_GT(n, 0u) << std::string(w);
    youbun += n;
  }
  // Not an equality: the search also finds these strings where ordinary text happens to contain
  // them, or where one lies inside another.
  EXPECT_GE(youbun, s.youbun_placed);
  EXPECT_GT(100.0 * s.youbun_placed / lines, 1.0);
  EXPECT_LT(100.0 * s.youbun_placed / lines, 6.0);
}

TEST_P(GeneratedLog, TheSameSeedGivesTheSameBytes) {
  log_options a;
  a.size = 200000;
  a.text = GetParam();
  a.seed = 3;
  log_options b = a;
  b.seed = 4;
  // Each call makes its own generator, so equal results also show that nothing carries over from
  // one log to the next.
  EXPECT_EQ(generate_log(a), generate_log(a));
  EXPECT_NE(generate_log(a), generate_log(b));
}

TEST_P(GeneratedLog, EndsWithTheLastWholeMessageThatFits) {
  // With size 0 a whole message is still built before it is refused, so this also covers the date
  // computation, which must not divide by 0.
  for (uint64_t size : {uint64_t{0}, uint64_t{100}, uint64_t{5000}, uint64_t{123457}}) {
    log_options options;
    options.size = size;
    options.text = GetParam();
    log_summary s;
    std::string log = generate_log(options, &s);
    EXPECT_LE(log.size(), size);
    EXPECT_EQ(log.size(), s.bytes);
    // The difference is unsigned, so a log longer than `size` would wrap to a huge number and fail
    // here as well.
    EXPECT_LT(size - log.size(), 10000u) << size;  // no message is that long
    if (!log.empty()) {
      EXPECT_TRUE(log.ends_with("\r\n"));
    }
    EXPECT_EQ(s.messages, parse(log).size());
  }
}

TEST_P(GeneratedLog, PosterCountIsHeldToTheToolsCapacity) {
  log_options options;
  options.size = 1 << 20;
  options.posters = 1000;
  options.text = GetParam();
  log_summary s;
  generate_log(options, &s);
  EXPECT_LE(s.posters, kMaxPosters);
  // More than the default 150 shows that a request of 1000 is lowered to kMaxPosters and not
  // replaced by the default.
  EXPECT_GT(s.posters, 150);
}

TEST(BenchmarkSettings, RankLimitInyouPrefixesAndTheSixteenYoubunStrings) {
  // The wide quotation mark is spelled as its bytes 0x81 0x84, so the test also holds kWideQuote
  // to that value.
  std::string expected =
      "; zepra settings for the generated benchmark logs\r\n"
      "rank_limit=30\r\n"
      "; quotation prefixes\r\n"
      "inyou=>\r\n"
      "inyou=\x81\x84\r\n"
      "; youbun strings\r\n";
  std::string list;
  for (const cp932_word& w : words::kYoubunStrings) {
    expected += "youbun=" + std::string(w.bytes) + "\r\n";
    list += std::string(w.bytes) + "\n";
  }
  EXPECT_EQ(expected, benchmark_settings());
  EXPECT_EQ(list, youbun_pattern_list());
  // The comment line of the settings says "youbun strings" without an equals sign, so only the
  // entries are counted.
  EXPECT_EQ(16, count_occurrences(benchmark_settings(), "youbun="));
}

TEST(BenchmarkSettings, TwoHundredFiftySixYoubunStringsOfWhichTheRareNeverOccur) {
  std::vector<std::string> strings = youbun_strings(256);
  ASSERT_EQ(256u, strings.size());
  // A set of the same size means that no rare string repeats another or one of the first 16.
  EXPECT_EQ(256u, std::set<std::string>(strings.begin(), strings.end()).size());
  for (size_t i = 0; i < strings.size(); ++i) {
    EXPECT_GE(strings[i].size(), 1u);
    EXPECT_LE(strings[i].size(), 18u);
    if (i < 16) {
      EXPECT_EQ(words::kYoubunStrings[i].bytes, strings[i]);
    } else {
      for (text_style style : kStyles) {
        // The count goes by bytes, so a rare string must not turn up even across character
        // boundaries, where a byte search would find it.
        EXPECT_EQ(0u, count_occurrences(test_log(style), strings[i])) << strings[i];
      }
    }
  }
  EXPECT_EQ(16u, youbun_strings(16).size());
  EXPECT_EQ(0u, youbun_strings(0).size());
}

// Counts the double-byte characters of the log's Japanese text and, of them, the hiragana
// (0x829F to 0x82F1), walking whole characters.
void count_characters(const std::string& log, size_t& wide, size_t& hiragana) {
  wide = hiragana = 0;
  for (size_t i = 0; i + 1 < log.size(); ++i) {
    auto c = static_cast<unsigned char>(log[i]);
    if (!is_cp932_lead_byte(c)) continue;
    auto t = static_cast<unsigned char>(log[i + 1]);
    ++wide;
    // Both bytes decide: 0x82 0xC5 is hiragana, while 0x82 0x60, a full-width letter, has the same
    // lead byte and is not counted.
    hiragana += c == 0x82 && t >= 0x9F && t <= 0xF1;
    ++i;
  }
}

// Occurrences of a double-byte text at character boundaries only.
size_t count_characters_of(const std::string& log, std::string_view what) {
  size_t n = 0;
  for (size_t i = 0; i + what.size() <= log.size(); ++i) {
    if (log.compare(i, what.size(), what) == 0) ++n;
    auto c = static_cast<unsigned char>(log[i]);
    // Steps over the trail byte, so comparisons start at whole characters. Otherwise a trail byte
    // 0x82 followed by a half-width 0xC5 would pass for the character 0x82 0xC5.
    if (is_cp932_lead_byte(c)) ++i;
  }
  return n;
}

TEST(NaturalText, HiraganaAboutHalfAndTheCommonEndingsAtRealRates) {
  const std::string& log = test_log(text_style::natural);
  size_t wide = 0, hiragana = 0;
  count_characters(log, wide, hiragana);
  double share = static_cast<double>(hiragana) / static_cast<double>(wide);
  EXPECT_GT(share, 0.4);
  EXPECT_LT(share, 0.65) << share;
  size_t classic_wide = 0, classic_hiragana = 0;
  count_characters(test_log(text_style::classic), classic_wide, classic_hiragana);
  EXPECT_GT(share, static_cast<double>(classic_hiragana) / static_cast<double>(classic_wide));
  // Per KiB of log: "です" about once per 100 to 250 bytes, the particles far more often.
  double kib = static_cast<double>(log.size()) / 1024;
  double desu = static_cast<double>(count_characters_of(log, "\x82\xC5\x82\xB7")) / kib;
  // 4 to 10 per KiB is one in every 256 down to about 102 bytes.
  EXPECT_GT(desu, 4.0);
  EXPECT_LT(desu, 10.0) << desu;
  for (std::string_view particle : {"\x82\xC9", "\x82\xCC", "\x82\xCD", "\x82\xAA", "\x82\xF0",
                                    "\x82\xC5", "\x82\xC8", "\x82\xDC\x82\xB7"}) {
    // A particle is also counted inside longer words: 0x82 0xC5 is found in each "です" as well.
    EXPECT_GT(static_cast<double>(count_characters_of(log, particle)) / kib, 2.0)
        << std::string(particle);
  }
}

// The short table holds strings that natural text is full of: counted as the youbun walk counts
// (the first string in table order at each byte, going on after it), about 30 per KiB, and
// strings of every kind among them.
TEST(NaturalText, TheShortTableOccursAboutThirtyTimesPerKib) {
  const std::string& log = test_log(text_style::natural);
  std::vector<std::string> table = table_strings(youbun_table::short256);
  size_t found = 0;
  std::set<size_t> lengths;
  for (size_t i = 0; i < log.size();) {
    // Takes the first match in table order and not the longest, so a short string hides a longer
    // one after it that begins the same way.
    auto s = std::find_if(table.begin(), table.end(),
                          [&](const std::string& t) { return log.compare(i, t.size(), t) == 0; });
    if (s == table.end()) {
      ++i;
      continue;
    }
    ++found;
    lengths.insert(s->size());
    // Goes on behind the match, so hits do not overlap. This needs strings that are not empty, or
    // i would stand still.
    i += s->size();
  }
  double per_kib = static_cast<double>(found) / (static_cast<double>(log.size()) / 1024);
  EXPECT_GT(per_kib, 20.0);
  EXPECT_LT(per_kib, 45.0) << per_kib;
  EXPECT_TRUE(lengths.contains(2) && lengths.contains(4) && lengths.contains(10));
}

TEST(BenchmarkSettings, TheTablesByName) {
  struct case_ {
    std::string_view name;
    size_t size;
    std::span<const cp932_word> first;
  } cases[] = {
      {"classic", 16, words::kYoubunStrings},
      {"natural", 16, words::kNaturalYoubunStrings},
      {"classic256", 256, words::kYoubunStrings},
      {"natural256", 256, words::kNaturalYoubunStrings},
      {"short256", 256, words::kShortYoubunStrings},
  };
  for (const case_& c : cases) {
    youbun_table table;
    // Must stop the test on failure, because `table` has no value until the name is found.
    ASSERT_TRUE(parse_youbun_table(c.name, table)) << c.name;
    std::vector<std::string> strings = table_strings(table);
    ASSERT_EQ(c.size, strings.size()) << c.name;
    EXPECT_EQ(c.size, std::set<std::string>(strings.begin(), strings.end()).size()) << c.name;
    // Compares the first 16 only: in classic256 and natural256 the rest are built from nouns and
    // suffixes and are not in `first`.
    for (size_t i = 0; i < 16; ++i) EXPECT_EQ(c.first[i].bytes, strings[i]) << c.name;
    EXPECT_EQ(c.size, count_occurrences(benchmark_settings(table), "youbun=")) << c.name;
    EXPECT_EQ(c.size, count_occurrences(youbun_pattern_list(table), "\n")) << c.name;
  }
  youbun_table table;
  // The name begins with a valid one, so this shows that a prefix is not enough.
  EXPECT_FALSE(parse_youbun_table("natural16", table));
}

TEST(BenchmarkSettings, BytePatternsEscapeEveryByte) {
  std::string patterns = youbun_byte_pattern_list(youbun_table::natural);
  std::string expected;
  // "ですぅ" and "にゃ", the first two strings of the natural table.
  EXPECT_TRUE(patterns.starts_with("\\x82\\xC5\\x82\\xB7\\x82\\xA3\n\\x82\\xC9\\x82\\xE1\n"))
      << patterns.substr(0, 60);
  // ASCII bytes are escaped too. Left as they are, the parentheses and carets of this string would
  // act as regular expression operators.
  EXPECT_TRUE(patterns.find("\\x28\\x5E\\x5E\\x29\n") != std::string::npos);  // (^^)
  for (char c : patterns) {
    EXPECT_TRUE(c == '\\' || c == 'x' || c == '\n' || (c >= '0' && c <= '9') ||
                (c >= 'A' && c <= 'F'));
  }
}

}  // namespace
}  // namespace zepra::bench
