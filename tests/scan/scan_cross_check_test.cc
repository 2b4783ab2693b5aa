// The message scan against the step-by-step scan of test support, on seeded random logs: every
// poster table, the totals, the left-out count, the progress bytes and the error text agree, for
// each tally and for windows small enough that heads and bodies cross window edges.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "scan/scan_messages.h"
#include "support/literal_scan.h"
#include "support/reader_bytes.h"
#include "support/test_sources.h"
#include "support/vector_levels.h"

namespace zepra {
namespace {

class random_log {
 public:
  explicit random_log(uint32_t seed) : rng_(seed) {}

  // Long lines of `size` bytes and runs of headers within one header line.
  void make_lines_long(size_t size) {
    long_ = size;
    runs_ = true;
  }
  bool lines_are_long() const { return runs_; }
  // Date lines that reach the section column.
  void keep_dates_whole() { whole_dates_ = true; }

  int below(int n) { return static_cast<int>(rng_() % static_cast<uint32_t>(n)); }
  bool chance(int percent) { return below(100) < percent; }

  // IDs of up to 8 bytes, some longer; a few hundred of them when the poster table is to fill.
  std::vector<std::string> ids(bool many) {
    std::vector<std::string> out;
    fill_ = many;
    int n = many ? 300 : 1 + below(12);
    for (int i = 0; i < n; ++i) {
      std::string id("ID");
      id += std::to_string(i);
      if (chance(10)) id += "LONGER";  // cut to 8 bytes: may meet another ID
      if (chance(3)) id = "";
      out.push_back(id);
    }
    return out;
  }

  std::string log(const std::vector<std::string>& ids, const std::vector<std::string>& strings,
                  const std::vector<std::string>& prefixes, int messages) {
    std::string out;
    if (chance(20)) out += noise_line();
    for (int i = 0; i < messages; ++i) out += message(ids, strings, prefixes);
    if (chance(40)) out.resize(out.size() - std::min<size_t>(out.size(), below(120)));
    return out;
  }

  std::string line_end() {
    int r = below(40);
    if (r < 34) return "\r\n";
    if (r < 36) return "\r\r\n";
    if (r < 38) return "\n";
    return "\r";
  }

 private:
  std::string pick(const std::vector<std::string>& from) {
    return from[static_cast<size_t>(below(static_cast<int>(from.size())))];
  }

  std::string message(const std::vector<std::string>& ids, const std::vector<std::string>& strings,
                      const std::vector<std::string>& prefixes) {
    std::string out = header_line(ids);
    if (chance(3)) return out;  // a header with nothing after it
    out += date_line();
    out += subject_line();
    if (chance(5)) return out;  // no fourth line: the next header is passed over
    out += chance(80) ? "\r\n" : body_line(strings, prefixes);
    int lines = below(8);
    for (int i = 0; i < lines; ++i) out += body_line(strings, prefixes);
    if (chance(5)) out += "*CH12*\r\nafter the end of the body\r\n";
    return out;
  }

  std::string header_line(const std::vector<std::string>& ids) {
    std::string out;
    if (chance(3)) out += std::string(79, 'x');  // the header text begins a line's second piece
    out += chance(95) ? "Message  #" : "Message #.";
    out += std::string(14, '.');
    out += pick(ids);
    if (chance(3)) out += "\r\nrun on";  // the ID runs into the next line
    if (chance(97)) out += ' ';
    std::string handle("H");
    handle += std::to_string(below(1000));
    if (chance(10)) handle += std::string(below(20), 'h');
    if (chance(5)) handle += '\r';
    if (chance(2)) handle += std::string(long_, 'L');  // longer than a head read looks
    out += handle;
    if (runs_ && chance(10)) out += header_run(ids);
    return out + line_end();
  }

  std::string date_line() {
    static const char* const kDates[] = {"97/04/02", "97/03/26", "97/04/05",      "97/03/25",
                                         "97/04/06", "03/01/15", "9 /04/02",      " 7/04/02",
                                         "97-04-02", "97/04/0",  "\x82\xa0/04/02"};
    static const char* const kSections[] = {"01", "07", " 7", "7a", "xx", "09", "-1", "12"};
    std::string out = "Date: ";
    out += fill_ ? "97/04/02" : kDates[below(std::size(kDates))];
    if (chance(5) && !whole_dates_) return out + line_end();  // shorter than the section column
    out += " 12:34:56 Section ";
    out += kSections[below(std::size(kSections))];
    if (chance(3)) out += std::string(long_, 'd');
    return out + line_end();
  }

  std::string subject_line() {
    static const char* const kSubjects[] = {
        "Re: hello", "RE: hello", "re: x", "Re:", " Re: late", "hello", "Re", ""};
    std::string out = "Subj: ";
    out += kSubjects[below(std::size(kSubjects))];
    if (chance(5)) out = "Subj";  // the response field lies in the next line
    if (chance(3)) out += std::string(long_, 's');
    return out + line_end();
  }

  // Headers one after another in the header line, each ID ending where the next header begins,
  // some far into the line, so that the search after each ID finds the next in the same line.
  std::string header_run(const std::vector<std::string>& ids) {
    std::string out = " ";
    int headers = 1 + below(20);
    for (int i = 0; i < headers; ++i) {
      if (chance(20)) out += std::string(below(2) == 0 ? long_ : 79 * (1 + below(3)), 'r');
      out += "Message  #";
      out += std::string(14, '.');
      out += pick(ids);
      out += ' ';
    }
    return out;
  }

  std::string noise_line() {
    static const char* const kLines[] = {"Messag",   "abcd: x",    "*CH1",       "Message  ",
                                         "> quoted", "\x82\xa0: ", "Message  #", ""};
    std::string line = kLines[below(std::size(kLines))];
    return line + line_end();
  }

  std::string body_line(const std::vector<std::string>& strings,
                        const std::vector<std::string>& prefixes) {
    std::string out;
    if (chance(15) && !prefixes.empty()) out += pick(prefixes);
    if (chance(4)) return noise_line();
    int length = chance(90) ? below(70) : 70 + below(300);
    while (static_cast<int>(out.size()) < length) {
      int r = below(10);
      if (r < 3 && !strings.empty()) {
        out += pick(strings);
      } else if (r < 5) {
        out += "\x82\xa0\x82\xa2"[below(4)];
      } else {
        out += static_cast<char>(' ' + below(95));
      }
    }
    return out + line_end();
  }

  std::mt19937 rng_;
  size_t long_ = 600;
  bool runs_ = false;
  bool whole_dates_ = false;
  bool fill_ = false;  // dates within the period, so that the poster table fills
};

struct scan_state {
  std::string tables;  // every table the scan writes, byte for byte
  std::string console;
  std::string err;
  bool operator==(const scan_state&) const = default;
};

void PrintTo(const scan_state& s, std::ostream* os) {
  *os << "console " << ::testing::PrintToString(s.console) << ", err "
      << ::testing::PrintToString(s.err);
}

template <typename T>
void append_bytes(std::string& out, const T& table) {
  out.append(reinterpret_cast<const char*>(&table), sizeof table);
}

void append_counts(std::string& out, const post_counts& c) {
  for (uint64_t post_counts::*count :
       {&post_counts::write_count, &post_counts::response_count, &post_counts::sum_count,
        &post_counts::youbun_count, &post_counts::byte_count}) {
    append_bytes(out, c.*count);
  }
}

struct settings {
  int tally = 0;  // 0 posts only, 1 bytes, 2 youbun
  std::vector<std::string> strings;
  std::vector<std::string> prefixes;
  std::vector<uint8_t> sections;
  std::vector<std::string> skip_ids;
};

void apply(testing::test_store& store, const settings& s) {
  store.start_date = 19970326;
  store.end_date = 19970405;
  if (s.tally == 1) store.command = run_command::bytes;
  if (s.tally == 2) {
    for (const std::string& text : s.strings) {
      int k = store.youbun_string_count++;
      std::memcpy(store.youbun_strings[k], text.data(), text.size());
      store.youbun_lengths[k] = static_cast<uint16_t>(text.size());
    }
  }
  for (const std::string& text : s.prefixes) {
    int k = store.inyou_count++;
    std::memcpy(store.inyou_prefixes[k], text.data(), text.size());
    store.inyou_lengths[k] = static_cast<uint16_t>(text.size());
  }
  for (uint8_t section : s.sections) store.skip_sections[store.skip_section_count++] = section;
  for (const std::string& id : s.skip_ids) {
    char* entry = store.skip_ids[store.skip_id_count++];
    std::memset(entry, ' ', kIdLength);
    std::memcpy(entry, id.data(), std::min<size_t>(id.size(), kIdLength));
  }
}

using scan_fn = void (*)(testing::test_store& store, input_reader& reader, output_sink& console,
                         output_sink& err);

// The scan under test, as the literal one is called.
void real_scan(testing::test_store& store, input_reader& reader, output_sink& console,
               output_sink& err) {
  EXPECT_EQ(read_outcome::complete,
            scan_messages(store, store, tallied(store), store, reader, console, err));
}

// Where the scan reads the log from: bytes served by offset, or a device read forward once.
enum class log_source { by_offset, forward_only };

scan_state run(scan_fn scan, const std::string& log, const settings& s, size_t window,
               log_source from = log_source::by_offset) {
  auto store = std::make_unique<testing::test_store>();
  apply(*store, s);
  input_reader reader;
  if (from == log_source::by_offset) {
    testing::open_bytes(reader, log, window);
  } else {
    reader.open(std::make_unique<testing::chunked_device>(log, 1000), window);
  }
  string_sink console;
  string_sink err;
  scan(*store, reader, console, err);
  scan_state out;
  out.tables.append(std::to_string(store->poster_count)).append(" ");
  out.tables.append(std::to_string(store->overflow_messages)).append(" ");
  // Every record, those past poster_count too, member by member (no padding byte), and the
  // totals.
  for (const poster_record& p : store->posters) {
    append_bytes(out.tables, p.id_number);
    append_bytes(out.tables, p.handle_name);
    append_counts(out.tables, p);
  }
  append_counts(out.tables, store->totals);
  out.console = console.bytes;
  out.err = err.bytes;
  return out;
}

// Random settings for a log of `gen`, and the log.
std::string random_case(random_log& gen, settings& s) {
  s.tally = gen.below(3);
  if (s.tally != 0 && gen.lines_are_long()) gen.keep_dates_whole();
  bool many = gen.chance(5);
  std::vector<std::string> ids = gen.ids(many);
  static const char* const kStrings[] = {"(^^)", "^^;", "ab", "a", "e\r", "\x82\xa0", "xyz"};
  static const char* const kPrefixes[] = {">", "> ", "|", "\x82\xa0", ""};
  int strings = 1 + gen.below(4);
  for (int i = 0; i < strings; ++i) s.strings.push_back(kStrings[gen.below(std::size(kStrings))]);
  int prefixes = gen.below(3);
  for (int i = 0; i < prefixes; ++i) {
    std::string prefix = kPrefixes[gen.below(std::size(kPrefixes))];
    if (!prefix.empty() || gen.chance(10)) s.prefixes.push_back(prefix);
  }
  if (gen.chance(30)) s.sections.push_back(static_cast<uint8_t>(gen.chance(50) ? 7 : 9));
  if (gen.chance(30)) s.skip_ids.push_back(ids[0]);
  return gen.log(ids, s.strings, s.prefixes, many ? 1000 : 1 + gen.below(30));
}

TEST(ScanCrossCheck, FastScanAgreesWithTheStepByStepScan) {
  const size_t windows[] = {input_stream::kMinWindowSize, 700, 4096,
                            input_stream::kDefaultWindowSize};
  for (uint32_t seed = 1; seed <= 400; ++seed) {
    random_log gen(seed);
    settings s;
    std::string log = random_case(gen, s);
    testing::for_each_vector_level([&] {
      for (size_t window : windows) {
        SCOPED_TRACE(::testing::Message()
                     << "seed " << seed << ", tally " << s.tally << ", window " << window);
        ASSERT_EQ(run(testing::literal_scan_messages, log, s, window),
                  run(real_scan, log, s, window));
      }
    });
  }
}

// Lines far longer than the windows hold, and runs of headers in one header line: a source read
// forward once gives what the step-by-step scan gives reading by offset, with windows that
// hold a few KiB; so does reading by offset. With a body measure the date lines reach their
// section column (see long_head.h for a body that would begin before the head is decided).
TEST(ScanCrossCheck, ASourceReadForwardOnceGivesTheSameScanForLinesOfAnyLength) {
  for (uint32_t seed = 1; seed <= 600; ++seed) {
    random_log gen(seed);
    gen.make_lines_long(seed % 3 == 0 ? 79 * 40 : 3000 + 997 * (seed % 5));
    settings s;
    std::string log = random_case(gen, s);
    scan_state expected = run(testing::literal_scan_messages, log, s, input_stream::kMinWindowSize);
    for (size_t window : {input_stream::kMinWindowSize, size_t{700}}) {
      SCOPED_TRACE(::testing::Message()
                   << "seed " << seed << ", tally " << s.tally << ", window " << window);
      ASSERT_EQ(expected, run(real_scan, log, s, window, log_source::forward_only));
      ASSERT_EQ(expected, run(real_scan, log, s, window));
    }
  }
}

// Heads whose line ends stand at every offset from the header's start up to well past its
// first 128 bytes, with the line-end forms a head may hold there, and dates whose fields are
// not all digits.
TEST(ScanCrossCheck, HeadLineEndsAtEveryOffsetAgreeWithTheStepByStepScan) {
  const char* const kEnds[] = {"\r\n", "\r\r\n", "\n\r\n", "\r", "\r\n\n"};
  const char* const kDates[] = {"97/04/02", " 7/04/02", "9 /04/02", "+7/04/02",
                                "97/-4/02", "97/04/0x", "80/04/02", "79/04/02"};
  std::string log;
  int k = 0;
  for (size_t header = 26; header <= 150; ++header) {
    for (const char* end : kEnds) {
      std::string line = "Message  #";
      line += std::to_string(++k);
      line.resize(24, ' ');
      line += k % 7 == 0 ? "ID" + std::to_string(k % 5) : "ID" + std::to_string(k % 9) + "XYZW";
      line += ' ';
      line.resize(std::max(line.size(), header), 'h');
      log += line + end;
      std::string date = "Date: ";
      date += kDates[k % std::size(kDates)];
      date += " 12:34:56 Section 07";
      date.resize(date.size() + k % 41, 'd');  // the subject line's end moves as well
      log += date + kEnds[k % std::size(kEnds)];
      log += k % 2 == 0 ? "Subj: Re: x" : "Subj: hello";
      log += "\r\n\r\nbody line\r\n";
    }
  }
  for (int tally = 0; tally < 3; ++tally) {
    settings s;
    s.tally = tally;
    s.strings = {"x"};
    testing::for_each_vector_level([&] {
      for (size_t window : {input_stream::kMinWindowSize, size_t{700}, size_t{4096},
                            input_stream::kDefaultWindowSize}) {
        SCOPED_TRACE(::testing::Message() << "tally " << tally << ", window " << window);
        ASSERT_EQ(run(testing::literal_scan_messages, log, s, window),
                  run(real_scan, log, s, window));
      }
    });
  }
}

TEST(ScanCrossCheck, EveryCutOfALogEndsTheScanAlike) {
  const std::string body = "\r\nfirst (^^) line\r\n> quoted\r\nlast line\r\n";
  const std::string log =
      "Message  #1            AB012345 Night Owl\r\n"
      "Date: 97/04/02 12:34:56 Section 07\r\nSubj: Re: weekend\r\n" +
      body +
      "Message  #2            CD678901 Early Bird\r\n"
      "Date: 97/04/02 12:34:56 Section 09\r\nSubj: skipped\r\n" +
      body +
      "Message  #3            AB012345 Night Owl\r\n"
      "Date: 97/01/01 12:34:56 Section 07\r\nSubj: too early\r\n" +
      body +
      "Message  #4            AB012345 Night Owl\r\n"
      "Date: 97/04/05 12:34:56 Section 07\r\nSubj: hello\r\n" +
      body;
  for (int tally = 0; tally < 3; ++tally) {
    settings s;
    s.tally = tally;
    s.strings = {"(^^)"};
    s.prefixes = {">"};
    s.sections = {9};
    for (size_t cut = 0; cut <= log.size(); ++cut) {
      for (size_t window : {input_stream::kMinWindowSize, input_stream::kDefaultWindowSize}) {
        SCOPED_TRACE(::testing::Message()
                     << "tally " << tally << ", cut " << cut << ", window " << window);
        std::string head = log.substr(0, cut);
        ASSERT_EQ(run(testing::literal_scan_messages, head, s, window),
                  run(real_scan, head, s, window));
      }
    }
  }
}

}  // namespace
}  // namespace zepra
