// The converting byte source: every read, in any order and through small blocks, gives the bytes
// of the whole file converted at once; read errors pass through; 〓 is counted once.
#include "reader/converted_source.h"

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/input_stream.h"
#include "reader/cp932_form.h"
#include "support/test_sources.h"

namespace zepra {
namespace {

using testing::bad_sector_file;
using testing::kNeverFails;

constexpr form_conversion kConversions[] = {{true, false}, {false, true}, {true, true}};

// A text of every kind of piece the conversion meets, in an order picked by `seed`: ASCII
// lines, LF and CR LF, kana and kanji, characters that CP932 lacks, tags, stray bytes.
std::string mixed_text(size_t pieces, uint32_t seed) {
  static const char* const kPieces[] = {
      "Message  #1             ID000001 Ann\r\n",
      "body\n",
      "\r\n",
      "\n",
      "\r",
      "\xE3\x81\x82",      // あ
      "\xE6\x9B\xB8",      // 書
      "\xEF\xBD\x9E",      // ～
      "\xC2\xA5",          // ¥
      "\xF0\x9F\x98\x80",  // an emoji: 〓
      "\xC3\xA9",          // é: 〓
      "\xF3\xA0\x81\xA7",  // a tag: nothing
      "\xE3\x81",          // a cut sequence
      "\x8F\x91",          // CP932 bytes
      "\xFF",
      "\xC0\xAF",
      "\xED\xA0\x80",
      "\xEF\xBB\xBF",  // U+FEFF: nothing
      "xyz",
  };
  std::string out;
  uint32_t x = seed * 2654435761u + 7;
  for (size_t i = 0; i < pieces; ++i) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    out += kPieces[x % std::size(kPieces)];
  }
  return out;
}

std::string read_range(byte_source& source, uint64_t offset, size_t size, bool* failed = nullptr) {
  std::string out(size, '\0');
  read_result r = source.read_at(offset, reinterpret_cast<unsigned char*>(out.data()), size);
  out.resize(r.size);
  if (failed != nullptr) *failed = r.failed;
  return out;
}

std::unique_ptr<converted_source> converted(const std::string& file, form_conversion conversion,
                                            size_t block, uint64_t fail_at = kNeverFails) {
  return std::make_unique<converted_source>(bad_sector_file(file, fail_at), conversion, block);
}

TEST(ConvertedSource, ReadsInAnyOrderGiveTheWholeConversion) {
  std::string file = mixed_text(3000, 1);
  for (form_conversion conversion : kConversions) {
    std::string expected = cp932_form_of(conversion, file);
    for (size_t block : {size_t{16}, size_t{17}, size_t{61}, size_t{4096}, size_t{1} << 20}) {
      SCOPED_TRACE(::testing::Message() << "utf8 " << conversion.from_utf8 << " lf "
                                        << conversion.lf_to_crlf << " block " << block);
      auto source = converted(file, conversion, block);
      std::string forward;  // in steps of every size
      for (size_t step = 1; forward.size() < expected.size(); step = step % 97 + 1) {
        forward += read_range(*source, forward.size(), step);
      }
      EXPECT_TRUE(expected == forward);
      uint32_t x = 12345;
      for (int i = 0; i < 400; ++i) {  // back and forth, and past the end
        x = x * 1103515245u + 12345u;
        uint64_t offset = (x >> 8) % (expected.size() + 50);
        size_t size = (x >> 4) % 300;
        bool failed = true;
        std::string got = read_range(*source, offset, size, &failed);
        std::string want = offset < expected.size() ? expected.substr(offset, size) : "";
        ASSERT_EQ(want, got) << "read of " << size << " at " << offset;
        EXPECT_FALSE(failed);
      }
    }
  }
}

TEST(ConvertedSource, AStreamWithSmallWindowsReadsTheConversion) {
  std::string file = mixed_text(20000, 2);
  std::string expected = cp932_form_of({true, true}, file);
  input_stream in;
  in.open(converted(file, {true, true}, 1000), 512);
  std::string got;
  for (int c; (c = in.get()) != input_stream::kEof;) got.push_back(static_cast<char>(c));
  EXPECT_TRUE(expected == got);
  EXPECT_FALSE(in.failed());
  for (uint64_t at : {uint64_t{0}, uint64_t{expected.size() / 3}, uint64_t{100}}) {
    in.seek(at);
    char buffer[600];
    size_t n = in.read(buffer, sizeof buffer);
    EXPECT_EQ(expected.substr(at, sizeof buffer), std::string(buffer, n)) << at;
  }
}

// Read forward, a source that cannot go back is read forward only: the bytes of a sequence that
// a block cuts are carried, never read again.
TEST(ConvertedSource, ReadsAForwardOnlySourceForwardOnly) {
  std::string file = mixed_text(5000, 5);
  for (form_conversion conversion : kConversions) {
    std::string expected = cp932_form_of(conversion, file);
    converted_source source(std::make_unique<testing::chunked_device>(file, 7), conversion, 61);
    std::string got;
    for (size_t step = 1; got.size() < expected.size(); step = step % 89 + 1) {
      std::string piece = read_range(source, got.size(), step);
      if (piece.empty()) break;
      got += piece;
    }
    EXPECT_TRUE(expected == got);
  }
}

TEST(ConvertedSource, TheBomIsDropped) {
  std::string file = "\xEF\xBB\xBF" + mixed_text(200, 3);
  std::string expected = cp932_form_of({true, false}, file.substr(3));
  auto source = converted(file, {true, false}, 64);
  EXPECT_EQ(expected, read_range(*source, 0, expected.size() + 10));
}

// A read error stops the conversion where it happens: what was converted before is delivered,
// then every read that needs more fails, also after a move back.
TEST(ConvertedSource, PassesAReadErrorOn) {
  std::string file = mixed_text(2000, 4);
  for (form_conversion conversion : kConversions) {
    std::string expected = cp932_form_of(conversion, file);
    for (uint64_t fail_at : {uint64_t{0}, uint64_t{1}, uint64_t{100}, uint64_t{file.size() - 1}}) {
      SCOPED_TRACE(::testing::Message() << "fail at " << fail_at);
      auto source = converted(file, conversion, 64, fail_at);
      std::string got;
      bool failed = false;
      while (!failed) {
        std::string piece = read_range(*source, got.size(), 50, &failed);
        if (piece.empty() && !failed) break;
        got += piece;
      }
      EXPECT_TRUE(failed);
      EXPECT_EQ(expected.substr(0, got.size()), got);
      EXPECT_LE(got.size(), cp932_form_of(conversion, file.substr(0, fail_at)).size());
      read_range(*source, 0, 10, &failed);
      EXPECT_TRUE(failed);
    }
  }
}

TEST(ConvertedSource, CountsEachReplacedCharacterOnce) {
  std::string file;
  for (int i = 0; i < 100; ++i) file += "line \xF0\x9F\x98\x80 \xC3\xA9\n";  // 200 characters
  auto source = converted(file, {true, false}, 32);
  std::shared_ptr<const form_record> record = source->record();
  std::string expected = cp932_form_of({true, false}, file);
  for (int pass = 0; pass < 3; ++pass) {
    EXPECT_EQ(expected, read_range(*source, 0, expected.size()));
    EXPECT_EQ(200u, record->replaced) << "pass " << pass;
    read_range(*source, expected.size() / 2, 40);
  }
  source.reset();
  EXPECT_EQ(200u, record->replaced);  // the count outlives the source
}

// What the plan leaves open the source decides where the bytes tell, through blocks of any
// size: UTF-8 at the first byte above 7F, however far in, and LF line ends from the head of the
// CP932 form, also when the reads begin far into the file.
TEST(ConvertedSource, DecidesWhatThePlanLeavesOpen) {
  const std::string utf8_text = "\xE3\x81\x82\xE6\x9B\xB8\xC2\xA5\xEF\xBB\xBFz\n";
  const std::string sjis_text = "\x82\xA0\x8F\x91\xCA\xB2\n";
  struct plan_case {
    const char* name;
    std::string file;
    form_plan plan;
    form_conversion expected;
  };
  constexpr form_choice kOpen = form_choice::undecided;
  const plan_case cases[] = {
      {"UTF-8 after ASCII",
       std::string(70000, 'a') + utf8_text,
       {kOpen, form_choice::no},
       {true, false}},
      {"Shift-JIS after ASCII",
       std::string(70000, 'a') + sjis_text,
       {kOpen, form_choice::yes},
       {false, true}},
      {"ASCII alone", std::string(70000, 'a') + "\n", {kOpen, form_choice::no}, {false, false}},
      {"LF lines of UTF-8",
       "Message  #1\n" + std::string(100, '\n') + utf8_text,
       {form_choice::yes, kOpen},
       {true, true}},
      {"a CR LF in the CP932 head",
       utf8_text + "\r\n" + std::string(70000, '\n'),
       {form_choice::yes, kOpen},
       {true, false}},
      {"both open", std::string(200, '\n') + utf8_text + utf8_text, {kOpen, kOpen}, {true, true}},
  };
  for (const plan_case& c : cases) {
    std::string expected = cp932_form_of(c.expected, c.file);
    for (size_t block :
         {size_t{16}, size_t{61}, size_t{4096}, converted_source::kDefaultBlockSize}) {
      SCOPED_TRACE(::testing::Message() << c.name << " block " << block);
      converted_source source(std::make_unique<testing::chunked_device>(c.file, 7), c.plan, block);
      EXPECT_TRUE(expected == read_range(source, 0, expected.size() + 1));
      EXPECT_EQ(c.expected.from_utf8, source.record()->form.utf8);
      EXPECT_EQ(c.expected.lf_to_crlf, source.record()->form.lf_line_ends);
      converted_source far(bad_sector_file(c.file, kNeverFails), c.plan, block);
      uint64_t at = expected.size() / 2;
      EXPECT_EQ(expected.substr(at), read_range(far, at, expected.size()));
    }
  }
}

// The same file read by the reader alone and with workers converting ahead: every worker
// count, more workers than blocks, blocks that cut sequences.
struct parallel_case {
  form_conversion conversion;
  size_t block;
  unsigned workers;
};

std::vector<parallel_case> parallel_cases() {
  std::vector<parallel_case> cases;
  for (form_conversion conversion : kConversions) {
    for (size_t block : {size_t{16}, size_t{17}, size_t{61}, size_t{4096}}) {
      for (unsigned workers : {1u, 2u, 3u, 8u}) cases.push_back({conversion, block, workers});
    }
  }
  return cases;
}

std::string read_forward(byte_source& source, size_t limit, bool* failed = nullptr) {
  std::string got;
  bool stop = false;
  for (size_t step = 1; got.size() < limit && !stop; step = step % 97 + 1) {
    std::string piece = read_range(source, got.size(), step, &stop);
    if (piece.empty() && !stop) break;
    got += piece;
  }
  if (failed != nullptr) *failed = stop;
  return got;
}

// The conversion in the reader's thread alone.
std::unique_ptr<converted_source> alone(const std::string& file, form_conversion conversion,
                                        size_t block, uint64_t fail_at = kNeverFails) {
  return std::make_unique<converted_source>(bad_sector_file(file, fail_at), conversion, block, 0);
}

std::string trace(const parallel_case& c) {
  return ::testing::PrintToString(c.conversion.from_utf8) + " lf " +
         ::testing::PrintToString(c.conversion.lf_to_crlf) + " block " + std::to_string(c.block) +
         " workers " + std::to_string(c.workers);
}

TEST(ConvertedSourceWorkers, GiveTheBytesOfTheReaderAlone) {
  const std::string files[] = {mixed_text(3000, 11), mixed_text(3, 12), ""};
  for (const std::string& file : files) {
    for (const parallel_case& c : parallel_cases()) {
      SCOPED_TRACE(trace(c) + " file of " + std::to_string(file.size()));
      std::string expected = read_forward(*alone(file, c.conversion, c.block), SIZE_MAX);
      ASSERT_TRUE(cp932_form_of(c.conversion, file) == expected);
      converted_source source(bad_sector_file(file, kNeverFails), c.conversion, c.block, c.workers);
      EXPECT_TRUE(expected == read_forward(source, SIZE_MAX));
    }
  }
}

// Characters of two, three and four bytes, shifted by 0 to 3 bytes: every block boundary cuts
// a sequence somewhere in it, at every place.
TEST(ConvertedSourceWorkers, JoinSequencesCutAtBlockBoundaries) {
  for (const char* character : {"\xC2\xA5", "\xE3\x81\x82", "\xF0\x9F\x98\x80"}) {
    for (size_t shift = 0; shift < 4; ++shift) {
      std::string file(shift, 'a');
      for (int i = 0; i < 300; ++i) file += character + std::string(i % 7 == 0 ? "\n" : "");
      std::string expected = cp932_form_of({true, true}, file);
      for (size_t block : {size_t{16}, size_t{17}, size_t{18}, size_t{19}}) {
        converted_source source(bad_sector_file(file, kNeverFails), {true, true}, block, 3);
        EXPECT_TRUE(expected == read_forward(source, SIZE_MAX)) << block << " " << shift;
        EXPECT_EQ(file.find('\xF0') != std::string::npos ? 300u : 0u, source.record()->replaced);
      }
    }
  }
}

// A read error at any block: the workers deliver the bytes the reader alone delivers, then
// every read fails, also after a move back.
TEST(ConvertedSourceWorkers, PassAReadErrorOnAsTheReaderAloneDoes) {
  std::string file = mixed_text(2000, 13);
  for (const parallel_case& c : parallel_cases()) {
    for (uint64_t fail_at :
         {size_t{0}, c.block - 1, c.block * 3 + 1, file.size() / 2, file.size() - 1}) {
      if (fail_at >= file.size()) continue;
      SCOPED_TRACE(trace(c) + " fail at " + std::to_string(fail_at));
      bool alone_failed = false;
      std::string delivered =
          read_forward(*alone(file, c.conversion, c.block, fail_at), SIZE_MAX, &alone_failed);
      ASSERT_TRUE(alone_failed);
      converted_source source(bad_sector_file(file, fail_at), c.conversion, c.block, c.workers);
      bool failed = false;
      EXPECT_TRUE(delivered == read_forward(source, SIZE_MAX, &failed));
      EXPECT_TRUE(failed);
      read_range(source, 0, delivered.size() + 1, &failed);
      EXPECT_TRUE(failed);
    }
  }
}

// A move back to the start from anywhere in the file stops the workers and converts again;
// each replaced character is still counted once.
TEST(ConvertedSourceWorkers, MoveBackToTheStartFromAnywhere) {
  std::string file;
  for (int i = 0; i < 300; ++i) file += "line \xF0\x9F\x98\x80 \xE3\x81\x82\n";  // 300 〓
  for (const parallel_case& c : parallel_cases()) {
    SCOPED_TRACE(trace(c));
    std::string expected = cp932_form_of(c.conversion, file);
    converted_source source(bad_sector_file(file, kNeverFails), c.conversion, c.block, c.workers);
    for (size_t stop : {expected.size() / 7, expected.size() / 2, expected.size()}) {
      EXPECT_TRUE(expected.substr(0, stop) == read_forward(source, stop).substr(0, stop));
      EXPECT_EQ(expected.substr(0, 100), read_range(source, 0, 100));
    }
    EXPECT_TRUE(expected == read_forward(source, SIZE_MAX));
    EXPECT_EQ(c.conversion.from_utf8 ? 300u : 0u, source.record()->replaced);
  }
}

TEST(ConvertedSourceWorkers, ReadAForwardOnlySourceForwardOnly) {
  std::string file = mixed_text(5000, 14);
  for (const parallel_case& c : parallel_cases()) {
    SCOPED_TRACE(trace(c));
    std::string expected = cp932_form_of(c.conversion, file);
    converted_source source(std::make_unique<testing::chunked_device>(file, 7), c.conversion,
                            c.block, c.workers);
    EXPECT_TRUE(expected == read_forward(source, SIZE_MAX));
  }
}

// A source that notes which threads read it.
class thread_noting_source final : public byte_source {
 public:
  explicit thread_noting_source(std::string bytes) : bytes_(std::move(bytes)) {}
  read_result read_at(uint64_t offset, unsigned char* dst, size_t size) override {
    std::lock_guard lock(mutex_);
    readers_.insert(std::this_thread::get_id());
    return bytes_.read_at(offset, dst, size);
  }
  std::set<std::thread::id> readers() {
    std::lock_guard lock(mutex_);
    return readers_;
  }

 private:
  memory_source bytes_;
  std::mutex mutex_;
  std::set<std::thread::id> readers_;
};

// With workers, the blocks after the first are read on their threads; without, on the
// reader's alone.
TEST(ConvertedSourceWorkers, ReadTheBlocksAfterTheFirst) {
  std::string file = mixed_text(3000, 15);
  for (unsigned workers : {0u, 3u}) {
    auto inner = std::make_unique<thread_noting_source>(file);
    thread_noting_source* noted = inner.get();
    converted_source source(std::move(inner), {true, true}, 64, workers);
    read_forward(source, SIZE_MAX);
    std::set<std::thread::id> readers = noted->readers();
    EXPECT_EQ(workers == 0, readers.size() == 1 && readers.count(std::this_thread::get_id()) == 1)
        << workers;
  }
}

// The form decided by the source itself, from a first byte above 7F anywhere in a block (also
// a block holding the whole file and more than the window after that byte); then moves back
// to the start from anywhere: the same bytes and each replaced character counted once, with
// or without workers.
TEST(ConvertedSourceWorkers, CountReplacedCharactersOnceAfterDecidingTheForm) {
  std::string lines;
  for (int i = 0; i < 9000; ++i) lines += "line \xF0\x9F\x98\x80 \xE3\x81\x82\n";  // 9000 〓
  constexpr form_choice kOpen = form_choice::undecided;
  struct decide_case {
    const char* name;
    std::string file;
    form_plan plan;
    form_conversion expected;
  };
  const decide_case cases[] = {
      {"UTF-8 after ASCII",
       std::string(70000, 'a') + "\n" + lines,
       {kOpen, form_choice::no},
       {true, false}},
      {"UTF-8 at once", lines, {kOpen, form_choice::yes}, {true, true}},
      {"both open", std::string(200, '\n') + lines, {kOpen, kOpen}, {true, true}},
  };
  for (const decide_case& c : cases) {
    std::string whole = cp932_form_of(c.expected, c.file);
    for (size_t block :
         {size_t{16}, size_t{61}, size_t{4096}, converted_source::kDefaultBlockSize}) {
      for (unsigned workers : {0u, 3u}) {
        for (size_t stop : {size_t{1}, whole.size() / 3, whole.size() / 2, whole.size() - 1}) {
          SCOPED_TRACE(::testing::Message() << c.name << " block " << block << " workers "
                                            << workers << " stop " << stop);
          converted_source source(bad_sector_file(c.file, kNeverFails), c.plan, block, workers);
          EXPECT_TRUE(whole.substr(0, stop) == read_forward(source, stop).substr(0, stop));
          EXPECT_TRUE(whole == read_forward(source, SIZE_MAX));
          EXPECT_EQ(9000u, source.record()->replaced);
          converted_source forward(std::make_unique<testing::chunked_device>(c.file, 7), c.plan,
                                   block, workers);
          EXPECT_TRUE(whole == read_forward(forward, SIZE_MAX));
        }
      }
    }
  }
}

}  // namespace
}  // namespace zepra
