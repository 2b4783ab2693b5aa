// The body measures: counts, results and stream positions, for the fast measures and for the
// walk made one primitive test at a time, and a seeded cross-check of the two.
#include "scan/body_measures.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "support/literal_measures.h"
#include "support/reader_bytes.h"
#include "support/store_builder.h"
#include "support/vector_levels.h"

namespace zepra {
namespace {

using testing::literal_measure_bytes;
using testing::literal_measure_youbun;
using testing::open_bytes;
using testing::set_inyou;
using testing::set_youbun;

using measure_fn = scan_result (*)(testing::test_store& store, input_reader& reader, int poster);

// Where a fast measure stopped, in the words of the literal walk's primitives.
scan_result result_of(body_stop stop) {
  return stop == body_stop::end_line ? matched : end_of_file;
}

// The fast measures with the index and prefixes prepared from the store, as the scan does.
scan_result fast_youbun(testing::test_store& store, input_reader& reader, int poster) {
  auto index = std::make_unique<youbun_index>(store);
  auto context = std::make_unique<body_measure_context>(store, index.get());
  return result_of(measure_youbun(store, reader.stream(), poster, *context));
}

scan_result fast_bytes(testing::test_store& store, input_reader& reader, int poster) {
  auto context = std::make_unique<body_measure_context>(store, nullptr);
  return result_of(measure_bytes(store, reader.stream(), poster, *context));
}

struct implementation {
  const char* name;
  measure_fn bytes;
  measure_fn youbun;
};

const implementation kFast = {"Fast", fast_bytes, fast_youbun};
const implementation kLiteral = {"Literal", literal_measure_bytes, literal_measure_youbun};

// The three lines that every measure passes before the body.
const std::string kHead = "Message  #1 AB012345 Night Owl\r\n97/04/02\r\nsubject\r\n";
// A next header line, long enough that a youbun window fits at the CR LF before it.
const std::string kNext = "Message  #2 CD678901 Early Bird\r\n";
// The same followed by enough lines that every body line before it has the bytes that the
// measures look at in one go.
const std::string kNextAndMore = kNext + std::string(100, 'z') + "\r\n";
const std::string kMarkNext = "\r\nMessage  #2";

struct body_case {
  const char* name;
  std::vector<std::string> strings;   // youbun strings, for the youbun cases
  std::vector<std::string> prefixes;  // inyou prefixes
  std::string body;                   // what follows kHead
  // matched when set: the stream must stand at the first byte of this text in the log (the CR
  // of the CR LF before the line that ends the body). Otherwise end_of_file at the log's end.
  std::string ends_at;
  uint32_t count;
};

constexpr int kPoster = 3;

// Runs one case with counts already in the records, so that adding (not setting) is checked.
void check_case(const body_case& c, measure_fn measure, bool youbun, size_t window) {
  auto store = std::make_unique<testing::test_store>();
  set_youbun(*store, c.strings);
  set_inyou(*store, c.prefixes);
  uint64_t post_counts::*count = youbun ? &post_counts::youbun_count : &post_counts::byte_count;
  uint64_t post_counts::*other = youbun ? &post_counts::byte_count : &post_counts::youbun_count;
  store->totals.*count = 40;
  store->posters[kPoster - 1].*count = 5;
  store->posters[kPoster].*count = 7;
  std::string log = kHead + c.body;
  input_reader reader;
  open_bytes(reader, log, window);

  scan_result r = measure(*store, reader, kPoster);

  SCOPED_TRACE(::testing::Message() << c.name << ", window " << window);
  if (c.ends_at.empty()) {
    EXPECT_EQ(end_of_file, r);
    EXPECT_EQ(log.size(), reader.stream().tell());
  } else {
    size_t at = log.find(c.ends_at, kHead.size());
    ASSERT_NE(std::string::npos, at);
    EXPECT_EQ(matched, r);
    EXPECT_EQ(at, reader.stream().tell());
  }
  EXPECT_EQ(7 + c.count, store->posters[kPoster].*count);
  EXPECT_EQ(40 + c.count, store->totals.*count);
  EXPECT_EQ(5u, store->posters[kPoster - 1].*count);
  for (int i = 0; i < kMaxPosters; ++i) EXPECT_EQ(0u, store->posters[i].*other) << i;
  EXPECT_EQ(0u, store->totals.*other);
}

const std::string kLong100(100, 'x');

const body_case kBytesCases[] = {
    {"QuotationLineLeftOut", {}, {">"}, "abc\r\n> quoted\r\nde\r\n" + kNext, kMarkNext, 5},
    {"NoPrefixesCountsEveryLine", {}, {}, "abc\r\n> q\r\nde\r\n" + kNext, kMarkNext, 8},
    {"FirstCrOfCrCrLfCounts", {}, {">"}, "ab\r\r\n" + kNext, kMarkNext, 3},
    {"LoneCrAndLoneLfCount", {}, {">"}, "a\rb\nc\r\n" + kNext, kMarkNext, 5},
    {"OnlyEmptyLines", {}, {">"}, "\r\n\r\n\r\n" + kNext, kMarkNext, 0},
    {"TwoDoubleByteCharactersThenColonBlank",
     {},
     {">"},
     "abc\r\n\x82\xa0\x82\xa2: x\r\nmore\r\n" + kNext,
     "\r\n\x82\xa0\x82\xa2",
     3},
    {"AnyFourBytesThenColonBlank", {}, {">"}, "abc\r\nfour: x\r\nmore\r\n", "\r\nfour", 3},
    {"EmptyLineBeforeColonBlankAtColumnsTwoAndThree",
     {},
     {">"},
     "abc\r\n\r\nab: cd\r\nmore\r\n" + kNext,
     "\r\n\r\nab: ",
     3},
    {"MessagLineThatIsNoHeader",
     {},
     {">"},
     "abc\r\nMessages pile up\r\nxyz\r\n",
     "\r\nMessages",
     3},
    {"AsteriskChPattern", {}, {">"}, "abc\r\n*CH01* x\r\n", "\r\n*CH01*", 3},
    {"LowerCaseChIsNoPattern", {}, {">"}, "abc\r\n*ch01* x\r\n" + kNext, kMarkNext, 11},
    {"AsteriskCxIsNoPattern", {}, {">"}, "abc\r\n*CX01* x\r\n" + kNext, kMarkNext, 11},
    {"PatternsInsideLinesAndQuotedPatternLines",
     {},
     {">", "*"},
     "x Message  #9 here\r\n*CH01* quoted\r\n>abc: quoted\r\n>Message\r\nok\r\n" + kNext,
     kMarkNext,
     20},
    {"FiveBytesLeftAtLineStart", {}, {">"}, "ab\r\nxyz\r\n", "", 2},
    {"CrLfLeftAtLineStart", {}, {">"}, "ab\r\n\r\n", "", 2},
    {"ShortLastLineWithoutCrLfNotMeasured", {}, {">"}, "ab\r\nlast line", "", 2},
    {"LastLineOf78BytesWithoutCrLfNotMeasured", {}, {">"}, "ab\r\n" + std::string(78, 'x'), "", 2},
    {"LastLineOf79BytesWithoutCrLfMeasured", {}, {">"}, "ab\r\n" + std::string(79, 'x'), "", 80},
    {"LongLastLineWithoutCrLfUpToLastButOneByte", {}, {">"}, "ab\r\n" + kLong100, "", 101},
    {"LastBodyMeasuredToTheEnd", {}, {">"}, "ab\r\ncdefgh\r\n", "", 8},
    {"QuotationLineAtTheEnd", {}, {">"}, "ab\r\n> q\r\n", "", 2},
    {"LongQuotationLinePassedWhole",
     {},
     {">"},
     "> " + kLong100 + "\r\nde\r\n" + kNext,
     kMarkNext,
     2},
    {"LineOverTheWindowSize", {}, {">"}, std::string(1500, 'y') + "\r\n" + kNext, kMarkNext, 1500},
    {"EmptyPrefixPassesEveryLine", {}, {">", ""}, "abc\r\nde\r\n" + kNext, "", 0},
    {"NoBodyLines", {}, {">"}, "", "", 0},
    {"OneBytePrefixFollowedByFF",
     {},
     {">"},
     "ab\r\n>\xFF quoted\r\n\xFF>\r\n" + kNext,
     kMarkNext,
     4},
};

const body_case kYoubunCases[] = {
    {"QuotationLinesNotCounted",
     {"ab"},
     {">"},
     "ab ab\r\n> ab ab\r\nxab\r\n" + kNext,
     kMarkNext,
     3},
    {"FirstInTableOrderThenResumesAfterIt",
     {"ab", "abc", "cd"},
     {},
     "abcd\r\n" + kNext,
     kMarkNext,
     2},
    {"LongerFirstInTableOrder", {"abc", "ab", "cd"}, {}, "abcd\r\n" + kNext, kMarkNext, 1},
    {"SingleByteStringBeforeLongerOne", {"bc", "a", "abc"}, {}, "abc\r\n" + kNext, kMarkNext, 2},
    {"NoOverlapInFourBytes", {"aa"}, {}, "aaaa\r\n" + kNext, kMarkNext, 2},
    {"NoOverlapInThreeBytes", {"aa"}, {}, "aaa\r\n" + kNext, kMarkNext, 1},
    {"SecondByteOfDoubleByteCharacter",
     {"\xa0\x82"},
     {},
     "\x82\xa0\x82\xa2\r\n" + kNext,
     kMarkNext,
     1},
    {"NulInTheLogNeverMatches",
     {std::string("a\0", 2), "b"},
     {},
     std::string("a\0b\0\r\n", 6) + kNext,
     kMarkNext,
     1},
    {"EmptyStringNeverCounted", {"", "ab"}, {}, "ab\r\n" + kNext, kMarkNext, 1},
    {"CaseMatters", {"Ab"}, {}, "ab AB Ab\r\n" + kNext, kMarkNext, 1},
    {"EighteenByteStringComparedWhole",
     {"abcdefghijklmnopqr"},
     {},
     "abcdefghijklmnopqX abcdefghijklmnopXr abcdefghijklmnopqr\r\n" + kNext,
     kMarkNext,
     1},
    {"OccurrenceWithFullWindowCounted",
     {"ab"},
     {},
     "xy\r\nab" + std::string(16, 'c') + "\r\n",
     "",
     1},
    {"OccurrenceLessThanTwentyBytesBeforeEnd",
     {"ab"},
     {},
     "xy\r\nab" + std::string(15, 'c') + "\r\n",
     "",
     0},
    {"FiveBytesLeftAtLineStart", {"ab"}, {}, "ab\r\n", "", 0},
    {"LastLineWithoutCrLf",
     {"ab"},
     {},
     std::string(50, 'x') + "ab" + std::string(30, 'x') + "ab" + std::string(10, 'x'),
     "",
     1},
    {"StringEndingInCrTakesTheLineEnd",
     {"b\r"},
     {},
     "ab\r\n" + kNext + "more\r\nMessage  #3 EF234567 Late Owl\r\n",
     "\r\nMessage  #3",
     1},
    {"CrLfAloneEndsTheLine",
     {"x"},
     {},
     "axb\r\nMessage  #2 x\r\n" + std::string(20, 'z'),
     kMarkNext,
     1},
    {"CrAloneTakesEveryLineEndWithAFullWindow", {"\r"}, {}, "ab\r\ncd\r\n" + kNext, "", 2},
    // Strings just before the CR LF at every offset that a walk looking at every second or
    // third pair of bytes can meet them.
    {"ThreeByteStringAtEachOffsetBeforeTheLineEnd",
     {"xyz"},
     {">"},
     "xyz\r\naxyz\r\naaxyz\r\naaaxyz\r\nabc\r\n> xyz\r\nabcd\r\n> xyz\r\n" + kNextAndMore,
     kMarkNext,
     4},
    {"FourByteStringAtEachOffsetBeforeTheLineEnd",
     {"wxyz"},
     {">"},
     "wxyz\r\nawxyz\r\naawxyz\r\naaawxyz\r\nabcd\r\n> wxyz\r\nabcde\r\n> wxyz\r\nabcdef\r\n"
     "> wxyz\r\n" +
         kNextAndMore,
     kMarkNext,
     4},
    {"LoneLfAndLoneCrEndNoLine", {"ab"}, {}, "a\nab\rab\r\n" + kNextAndMore, kMarkNext, 2},
    {"OneBytePrefixFollowedByFF",
     {"ab"},
     {">"},
     "ab\r\n>\xFF"
     "ab ab\r\n\xFF"
     "ab\r\n" +
         kNextAndMore,
     kMarkNext,
     2},
    {"LineOverTheWindowSize",
     {"yz", "z"},
     {},
     std::string(1500, 'y') + "z\r\n" + kNext,
     kMarkNext,
     1},
};

class BodyMeasureTest : public ::testing::TestWithParam<implementation> {};

TEST_P(BodyMeasureTest, BytesCases) {
  for (const body_case& c : kBytesCases) {
    for (size_t window : {input_stream::kMinWindowSize, input_stream::kDefaultWindowSize}) {
      check_case(c, GetParam().bytes, false, window);
    }
  }
}

TEST_P(BodyMeasureTest, YoubunCases) {
  for (const body_case& c : kYoubunCases) {
    for (size_t window : {input_stream::kMinWindowSize, input_stream::kDefaultWindowSize}) {
      check_case(c, GetParam().youbun, true, window);
    }
  }
}

// The first poster's record and the last one's: each count goes to that record and to the
// totals, and to no other record.
TEST_P(BodyMeasureTest, CountsAddToThePosterAndTheTotals) {
  struct {
    bool youbun;
    int poster;
    uint32_t count;
  } cases[] = {
      {false, 0, 4}, {false, kMaxPosters - 1, 4}, {true, 0, 2}, {true, kMaxPosters - 1, 2}};
  for (const auto& c : cases) {
    auto store = std::make_unique<testing::test_store>();
    set_youbun(*store, {"ab"});
    input_reader reader;
    open_bytes(reader, kHead + "abab\r\n" + kNext);
    scan_result r = (c.youbun ? GetParam().youbun : GetParam().bytes)(*store, reader, c.poster);
    uint64_t post_counts::*count = c.youbun ? &post_counts::youbun_count : &post_counts::byte_count;
    EXPECT_EQ(matched, r);
    EXPECT_EQ(c.count, store->totals.*count) << c.youbun << c.poster;
    for (int i = 0; i < kMaxPosters; ++i) {
      EXPECT_EQ(i == c.poster ? c.count : 0u, store->posters[i].*count) << c.youbun << i;
    }
  }
}

// Counts are 64-bit: a poster's count and the total just below 2^32 go past it without
// wrapping.
TEST_P(BodyMeasureTest, CountsGoPastThirtyTwoBits) {
  for (bool youbun : {false, true}) {
    auto store = std::make_unique<testing::test_store>();
    set_youbun(*store, {"ab"});
    uint64_t post_counts::*count = youbun ? &post_counts::youbun_count : &post_counts::byte_count;
    store->totals.*count = UINT32_MAX - 1;
    store->posters[1].*count = UINT32_MAX;
    input_reader reader;
    open_bytes(reader, kHead + "abab\r\n" + kNext);
    EXPECT_EQ(matched, (youbun ? GetParam().youbun : GetParam().bytes)(*store, reader, 1));
    uint64_t added = youbun ? 2 : 4;
    EXPECT_EQ(uint64_t{UINT32_MAX} - 1 + added, store->totals.*count) << youbun;
    EXPECT_EQ(uint64_t{UINT32_MAX} + added, store->posters[1].*count) << youbun;
  }
}

// Called on the header line just after the ID (a known poster), the measure passes the rest of
// that line and the date and subject lines; a line end missing there is taken from the body.
TEST_P(BodyMeasureTest, StartsThreeLineEndsAfterTheCall) {
  struct {
    std::string log;
    size_t start;
    scan_result result;
    uint32_t bytes;
  } cases[] = {
      {"Message  #1 AB012345 Night Owl\r\n97/04/02\r\nsubject\r\nfour\r\n" + kNext, 21, matched, 4},
      {"Message  #1 AB012345 Night Owl\r\n97/04/02\r\nsubject\r\nfour\r\n" + kNext, 0, matched, 4},
      {"Message  #1\r\n97/04/02\r\r\nsubject\nfour\r\nfive\r\n" + kNext, 0, matched, 4},
      {"Message  #1\r\n97/04/02\r\n", 0, end_of_file, 0},
      {"", 0, end_of_file, 0},
  };
  for (const auto& c : cases) {
    auto store = std::make_unique<testing::test_store>();
    input_reader reader;
    open_bytes(reader, c.log);
    reader.stream().seek(c.start);
    EXPECT_EQ(c.result, GetParam().bytes(*store, reader, 1)) << c.log;
    EXPECT_EQ(c.bytes, store->posters[1].byte_count) << c.log;
    size_t end = c.result == matched ? c.log.find(kMarkNext) : c.log.size();
    EXPECT_EQ(end, reader.stream().tell()) << c.log;
  }
}

INSTANTIATE_TEST_SUITE_P(BothWalks, BodyMeasureTest, ::testing::Values(kFast, kLiteral),
                         [](const ::testing::TestParamInfo<implementation>& info) {
                           return std::string(info.param.name);
                         });

// Seeded random bodies, measured by the fast walk and the literal walk on several window sizes.
class random_body {
 public:
  explicit random_body(uint32_t seed) : rng_(seed) {}

  int below(int n) { return static_cast<int>(rng_() % static_cast<uint32_t>(n)); }
  bool chance(int percent) { return below(100) < percent; }

  std::vector<std::string> prefixes() {
    static const char* const kPool[] = {">",    "> ",   "\x81\x84", "|",  "*",        "Re",
                                        ">\n>", "\r\n", "Mes",      ">>", "\x81\x9a", "\t"};
    std::vector<std::string> out;
    int n = below(4);
    for (int i = 0; i < n; ++i) out.push_back(kPool[below(std::size(kPool))]);
    if (chance(3)) out.push_back("");
    return out;
  }

  std::vector<std::string> strings() {
    int count = chance(15) ? kMaxYoubunStrings : 1 + below(chance(50) ? 4 : 40);
    int style = below(4);
    std::vector<std::string> out;
    for (int k = 0; k < count; ++k) {
      int length = 1 + below(chance(60) ? 4 : kMaxYoubunLength);
      std::string s;
      while (static_cast<int>(s.size()) < length) s += symbol(style);
      s.resize(length);
      if (chance(5)) s.back() = '\r';
      if (chance(2)) s[below(length)] = '\0';
      out.push_back(s);
    }
    return out;
  }

  std::string body(const std::vector<std::string>& strings,
                   const std::vector<std::string>& prefixes) {
    std::string out;
    int lines = 1 + below(40);
    for (int i = 0; i < lines; ++i) {
      out += line(strings, prefixes);
      out += line_end();
    }
    if (chance(50)) out += pattern_line();
    if (chance(60)) out.resize(out.size() - std::min<size_t>(out.size(), below(40)));
    return out;
  }

 private:
  // Bytes from a small alphabet, so that strings and text share their beginnings.
  std::string symbol(int style) {
    static const char* const kDoubleBytes[] = {"\x82\xa0", "\x82\xa2", "\x83\x41", "\x88\xa4",
                                               "\x81\x40", "\x82\x81", "\xa0\x82"};
    switch (style) {
      case 0:
        return std::string(1, "abc"[below(3)]);
      case 1:
        return kDoubleBytes[below(std::size(kDoubleBytes))];
      case 2:
        return std::string(1, static_cast<char>(below(256)));
      default:
        return std::string(1, "ab\r\n:M "[below(7)]);
    }
  }

  std::string pattern_line() {
    // End-of-body patterns, and lines that miss one by a byte.
    static const char* const kLines[] = {"Message  #2 AB012345 Night Owl",
                                         "Messag",
                                         "abcd: x",
                                         "\x82\xa0\x82\xa2: y",
                                         "*CH12* z",
                                         "*CH\r\n*",
                                         "Messa_",
                                         "messag",
                                         "abc: x",
                                         "abcd:x",
                                         "abcd :",
                                         "*CX12*",
                                         "*CH12_",
                                         "-CH12*"};
    return kLines[below(std::size(kLines))] + std::string("\r\n");
  }

  std::string line_end() {
    int r = below(20);
    if (r < 15) return "\r\n";
    if (r == 15) return "\r\r\n";
    if (r == 16) return "\n";
    if (r == 17) return "\r";
    if (r == 18) return "\n\r\n";
    return "";
  }

  std::string line(const std::vector<std::string>& strings,
                   const std::vector<std::string>& prefixes) {
    std::string out;
    int kind = below(10);
    if (kind == 0 && !prefixes.empty()) out = prefixes[below(prefixes.size())];
    if (kind == 1) return pattern_line().substr(0, 6 + below(4));
    size_t length = below(100) < 90 ? below(90) : 80 + below(chance(30) ? 1500 : 150);
    while (out.size() < length) {
      int what = below(10);
      if (what < 4 && !strings.empty()) {
        out += strings[below(strings.size())];
        // Now and then a near miss: the string with one byte changed.
        if (chance(20)) out[out.size() - 1 - below(std::min<size_t>(out.size(), 18))] ^= 1;
      } else if (what < 6) {
        out += symbol(below(4));
      } else if (what == 6) {
        out += "\r\n"[below(2)];
      } else {
        out += static_cast<char>(' ' + below(95));
      }
    }
    return out;
  }

  std::mt19937 rng_;
};

struct measure_outcome {
  scan_result result;
  uint64_t position;
  uint64_t slot;
  uint64_t totals;

  bool operator==(const measure_outcome&) const = default;
};

void PrintTo(const measure_outcome& o, std::ostream* os) {
  *os << "{result " << o.result << ", at " << o.position << ", slot " << o.slot << ", totals "
      << o.totals << "}";
}

// Runs the measure as the scan would, from `start`, again from where each matched left the
// stream, until end_of_file.
std::vector<measure_outcome> run_all(measure_fn measure, bool youbun, const std::string& log,
                                     const std::vector<std::string>& strings,
                                     const std::vector<std::string>& prefixes, size_t window,
                                     uint64_t start) {
  auto store = std::make_unique<testing::test_store>();
  set_youbun(*store, strings);
  set_inyou(*store, prefixes);
  input_reader reader;
  open_bytes(reader, log, window);
  reader.stream().seek(start);
  uint64_t post_counts::*count = youbun ? &post_counts::youbun_count : &post_counts::byte_count;
  std::vector<measure_outcome> out;
  for (int call = 0; call < 200; ++call) {
    scan_result r = measure(*store, reader, 2);
    out.push_back({r, reader.stream().tell(), store->posters[2].*count, store->totals.*count});
    if (r != matched) break;
  }
  return out;
}

TEST(BodyMeasureCrossCheck, FastWalksAgreeWithLiteralWalks) {
  const size_t windows[] = {input_stream::kMinWindowSize, 4096, input_stream::kDefaultWindowSize};
  testing::for_each_vector_level([&] {
    for (uint32_t seed = 1; seed <= 600; ++seed) {
      random_body gen(seed);
      std::vector<std::string> prefixes = gen.prefixes();
      std::vector<std::string> strings = gen.strings();
      std::string log = kHead + gen.body(strings, prefixes);
      uint64_t start = gen.chance(70) ? 0 : gen.below(static_cast<int>(log.size()) + 1);
      for (size_t window : windows) {
        SCOPED_TRACE(::testing::Message() << "seed " << seed << ", window " << window);
        ASSERT_EQ(run_all(literal_measure_bytes, false, log, strings, prefixes, window, start),
                  run_all(fast_bytes, false, log, strings, prefixes, window, start));
        ASSERT_EQ(run_all(literal_measure_youbun, true, log, strings, prefixes, window, start),
                  run_all(fast_youbun, true, log, strings, prefixes, window, start));
      }
    }
  });
}

// A string, a line end and a quotation line at every offset of the 64-byte blocks and of the
// 512-byte chunks that the walks take their bitmaps in, and across the window's end.
TEST(BodyMeasureCrossCheck, StringsAndLineEndsAtEveryOffset) {
  const std::vector<std::string> strings = {"abc", "ab", "b\r", "\x82\xa0", "aa"};
  const std::vector<std::string> prefixes = {">"};
  testing::for_each_vector_level([&] {
    for (size_t offset = 0; offset < 600; ++offset) {
      std::string body = std::string(offset, '.') + "ab\r\n" + std::string(offset % 70, 'x') +
                         "abc\x82\xa0"
                         "aaaa\r\n> ab\r\n" +
                         std::string(offset, 'y') + "b\r\n";
      std::string log = kHead + body + body + kNext;
      for (size_t window : {input_stream::kMinWindowSize, size_t{1024}}) {
        SCOPED_TRACE(::testing::Message() << "offset " << offset << ", window " << window);
        ASSERT_EQ(run_all(literal_measure_bytes, false, log, strings, prefixes, window, 0),
                  run_all(fast_bytes, false, log, strings, prefixes, window, 0));
        ASSERT_EQ(run_all(literal_measure_youbun, true, log, strings, prefixes, window, 0),
                  run_all(fast_youbun, true, log, strings, prefixes, window, 0));
      }
    }
  });
}

// The last lines of a body as the end of the log or a window's end cuts them: each shape is cut
// after every one of its first 70 bytes at the end of the log, and is moved by every offset up
// to 70 against the windows' ends with the next message after it.
TEST(BodyMeasureCrossCheck, BodiesCutAtEveryLengthByTheLogsEndAndTheWindowsEnds) {
  const std::vector<std::string> strings = {"ab", "abc", "b\r", "\x82\xa0"};
  const std::vector<std::string> prefixes = {">", "\x81\x84"};
  const std::string shapes[] = {
      "ab\r\n> q ab\r\nMessage  #2 AB012345 x\r\n",
      "abc\r\r\n\r\nxyzw: z\r\nab\r\n",
      "> a quoted line ab\r\n> and one cut ab",
      "x" + std::string(30, 'c') + "ab\rab\nab\r\n\r\n",
      "*CH01* x\r\nab\r\n*CH0",
      "\x82\xa0\x82\xa0" + std::string(70, 'd') + "ab" + std::string(20, 'e'),
      "\r\n\r\n\r\n\r\nab\r\nMessa",
      // Lines longer than the smallest window, whose CR LF a window's end may split.
      "> " + std::string(600, 'q') + "ab\r\nab\r\n",
      "ab" + std::string(600, 'c') + "ab\r\nab\r\n",
  };
  // Lines before the shape, so that the log's end falls after a few windows of the smallest size.
  std::string filler;
  for (int i = 0; filler.size() < 700; ++i) filler += std::string(i % 37, 'f') + "ab\r\n";
  const size_t windows[] = {input_stream::kMinWindowSize, 1024, input_stream::kDefaultWindowSize};
  auto check = [&](const std::string& log, size_t window) {
    ASSERT_EQ(run_all(literal_measure_bytes, false, log, strings, prefixes, window, 0),
              run_all(fast_bytes, false, log, strings, prefixes, window, 0));
    ASSERT_EQ(run_all(literal_measure_youbun, true, log, strings, prefixes, window, 0),
              run_all(fast_youbun, true, log, strings, prefixes, window, 0));
  };
  testing::for_each_vector_level([&] {
    for (const std::string& shape : shapes) {
      for (size_t length = 0; length <= std::min<size_t>(70, shape.size()); ++length) {
        for (size_t window : windows) {
          SCOPED_TRACE(::testing::Message() << ::testing::PrintToString(shape) << " cut to "
                                            << length << ", window " << window);
          check(kHead + shape.substr(0, length), window);
          check(kHead + filler + shape.substr(0, length), window);
        }
      }
      // (The default window holds each of these logs whole, up to the log's end.) A line longer
      // than the smallest window's reach meets its end at every offset of it.
      const bool long_shape = shape.size() > 256;
      for (size_t offset = 0; offset <= (long_shape ? 260 : 70); ++offset) {
        for (size_t window : {input_stream::kMinWindowSize, size_t{1024}}) {
          if (long_shape && window != input_stream::kMinWindowSize) continue;
          SCOPED_TRACE(::testing::Message() << ::testing::PrintToString(shape) << " at offset "
                                            << offset << ", window " << window);
          check(kHead + filler + std::string(offset, '.') + "\r\n" + shape + kNextAndMore, window);
        }
      }
    }
  });
}

}  // namespace
}  // namespace zepra
