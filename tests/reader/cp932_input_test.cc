// Opening a file as its CP932 CR LF form: what the head tells, the bytes the reader then gets
// (from memory, from a source that can only be read forward, after a read error), and that
// every file the tool read right before is still read byte for byte.
#include "reader/cp932_input.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/file_system.h"
#include "platform/input_stream.h"
#include "reader/cp932_form.h"
#include "support/program_dir.h"
#include "support/temp_file.h"
#include "support/test_sources.h"

namespace zepra {
namespace {

using testing::bad_sector_file;
using testing::chunked_device;

std::string bytes(std::u8string_view utf8) {
  return std::string(reinterpret_cast<const char*>(utf8.data()), utf8.size());
}

// Everything `source` delivers, read through a stream of small windows.
std::string read_all(std::unique_ptr<byte_source> source, bool* failed = nullptr) {
  input_stream in;
  in.open(std::move(source), 512);
  std::string out;
  for (int c; (c = in.get()) != input_stream::kEof;) out.push_back(static_cast<char>(c));
  if (failed != nullptr) *failed = in.failed();
  return out;
}

// The bytes the file should read as: its CP932 CR LF form, as the whole file converted at once.
std::string expected_form(const std::string& file, bool utf8, bool lf) {
  return cp932_form_of({utf8, lf}, file);
}

// `fill` repeated up to `size` bytes (cut inside `fill` where the size asks).
std::string repeated(std::string_view fill, size_t size) {
  std::string out;
  while (out.size() < size) out.append(fill);
  out.resize(size);
  return out;
}

const std::string kSjisText =
    "Message  #1             PZA00102 \x96\xE9\x8D\x58\x82\xA9\x82\xB5\x94\x4C\r\n"
    "Date: 97/03/30 12:00:00 Section 01\r\n\x82\xB1\x82\xF1\x82\xCE\x82\xF1\x82\xCD\r\n";
const std::string kUtf8Text = bytes(
    u8"Message  #1             PZA00102 夜更かし猫\r\n"
    u8"Date: 97/03/30 12:00:00 Section 01\r\nこんばんは〜😀\r\n");

struct form_case {
  const char* name;
  std::string file;
  input_kind kind;
  bool utf8;
  bool lf;
};

std::vector<form_case> form_cases() {
  const std::string ascii_head = repeated("Message  #1 ID000001 Ann\r\n", kHeadSize);
  // A head of UTF-8 text whose last byte, at offset 65,535, begins あ (E3 81 82).
  const std::string cut_at_limit = bytes(u8"あ") + std::string(kHeadSize - 4, 'x') + "\xE3";
  // Half-width katakana in Shift-JIS: ﾊｲ (CA B2) and ﾏｽ (CF BD) are well-formed two-byte UTF-8.
  const std::string katakana_settings = "youbun=\xCA\xB2\r\nyoubun=\xCF\xBD\r\nrank_limit=5\r\n";
  // LF lines whose CP932 form is two thirds as long: the first CR LF lies past the first
  // 65,536 bytes as stored but within the first 65,536 of the CP932 form.
  const std::string kana_lines = repeated(bytes(u8"あいうえお\n"), kHeadSize + 176);
  const std::string bom = "\xEF\xBB\xBF";
  return {
      {"Shift-JIS with CR LF", kSjisText, input_kind::log, false, false},
      {"empty", "", input_kind::log, false, false},
      {"ASCII alone", "Message  #1\r\nabc\r\n", input_kind::log, false, false},
      {"UTF-8", kUtf8Text, input_kind::log, true, false},
      {"UTF-8 with BOM", bom + kUtf8Text, input_kind::log, true, false},
      {"a BOM decides, Shift-JIS after it", bom + kSjisText, input_kind::log, true, false},
      {"a BOM alone", bom, input_kind::settings, true, false},
      {"UTF-8 files joined, a BOM each", bom + kUtf8Text + bom + kUtf8Text + bom, input_kind::log,
       true, false},
      {"half-width katakana only",
       "\xBA\xDD\xC6\xC1\xCA \xD7\xDD\xB7\xDD\xB8\xDE\xCC\xA7\xB2\xD9 "
       "\xBC\xB8\xBC\xB8 \xB7\xC0\r\n",
       input_kind::log, false, false},
      {"settings of half-width katakana youbun", katakana_settings, input_kind::settings, false,
       false},
      {"one UTF-8 pair decides nothing", "abc \xC2\xA7\r\n", input_kind::log, false, false},
      {"UTF-8 pairs and one three-byte sequence", "\xC2\xA7 \xC3\x97 \xE3\x81\x82\r\n",
       input_kind::log, true, false},
      {"a four-byte sequence decides", "x \xF0\x9F\x98\x80\r\n", input_kind::log, true, false},
      {"CP932 bytes forming one UTF-8 pair at the end of a long file", ascii_head + "\xC2\xA7",
       input_kind::log, false, false},
      {"UTF-8 after 64 KiB of ASCII", ascii_head + "x" + kUtf8Text, input_kind::log, true, false},
      {"Shift-JIS after 64 KiB of ASCII", ascii_head + "x" + kSjisText, input_kind::log, false,
       false},
      {"UTF-8 with LF lines after 64 KiB of ASCII",
       repeated("Message  #1\nbody\n", kHeadSize * 3) + bytes(u8"夜更かし猫\nこんばんは\n"),
       input_kind::log, true, true},
      {"katakana youbun after 64 KiB of ASCII",
       repeated(";\r\n", kHeadSize * 2) + katakana_settings, input_kind::settings, false, false},
      {"the window begins at the first byte above 7F",
       std::string(1000, 'a') + cut_at_limit + "\x81\x82" + std::string(500, 'b') + "\xFF",
       input_kind::log, true, false},
      {"a stray byte at the window's last place",
       std::string(1000, 'a') + bytes(u8"あ") + std::string(kHeadSize - 4, 'x') + "\xFF" + "yy",
       input_kind::log, false, false},
      {"a three-byte start cut by the window counts for nothing",
       "\xC2\xA7" + std::string(kHeadSize - 3, 'x') + "\xE3\x81\x82" + kUtf8Text, input_kind::log,
       false, false},
      {"a UTF-8 sequence cut at byte 65,536", cut_at_limit + "\x81\x82" + kUtf8Text,
       input_kind::log, true, false},
      {"a UTF-8 sequence cut by the end of a file of 65,536 bytes", cut_at_limit, input_kind::log,
       false, false},
      {"an invalid sequence after byte 65,536", cut_at_limit + "\x81\x82\xE3\x81 \xFF\x8F\x91",
       input_kind::log, true, false},
      {"a Shift-JIS byte in UTF-8 text", kUtf8Text + "\x82\xA0", input_kind::log, false, false},
      {"LF lines", "Message  #1\nbody\n", input_kind::log, false, true},
      {"CR LF lines and a few bare LF", "a\r\nb\nc\r\nd\n", input_kind::log, false, false},
      {"a CR alone", "a\rb\r", input_kind::log, false, false},
      {"LF only after the head", ascii_head.substr(0, kHeadSize - 2) + "xx\nyy\n", input_kind::log,
       false, false},
      {"LF in the head, CR LF after it", repeated("line\n", kHeadSize) + "a\r\nb\r\n",
       input_kind::log, false, true},
      {"UTF-8 with LF lines", bom + bytes(u8"夜更かし猫\nこんばんは\n"), input_kind::log, true,
       true},
      {"UTF-8 LF lines, CR LF within the CP932 form's head", kana_lines + "x\r\n" + kana_lines,
       input_kind::log, true, false},
      {"UTF-8 LF lines, CR LF past the CP932 form's head", kana_lines + kana_lines + "x\r\n",
       input_kind::log, true, true},
      {"a CR LF made by dropping a BOM between", bytes(u8"あ\n\r\uFEFF\nい\n"), input_kind::log,
       true, false},
      {"settings with LF lines stay", "youbun=\x97\x64\x95\xAA\nrank_limit=5\n",
       input_kind::settings, false, false},
      {"UTF-8 settings with LF lines", bytes(u8"youbun=妖分\nrank_limit=5\n"), input_kind::settings,
       true, false},
  };
}

TEST(Cp932Input, TheFileTellsItsFormAndTheReaderGetsItsCp932CrLfBytes) {
  for (const form_case& c : form_cases()) {
    SCOPED_TRACE(c.name);
    std::string expected = expected_form(c.file, c.utf8, c.lf);
    cp932_input input = open_cp932_input(std::make_unique<memory_source>(c.file), c.kind);
    EXPECT_TRUE(expected == read_all(std::move(input.source)));
    EXPECT_EQ(c.utf8, input.form().utf8);
    EXPECT_EQ(c.lf, input.form().lf_line_ends);
    // The same from a source that can only be read forward: the head comes again from memory.
    cp932_input piped = open_cp932_input(std::make_unique<chunked_device>(c.file, 1000), c.kind);
    EXPECT_TRUE(expected == read_all(std::move(piped.source)));
    EXPECT_EQ(c.utf8, piped.form().utf8);
  }
}

// A named pipe (as /dev/stdin may be) can be read only once: its head is served again from
// memory, and the rest read forward, in every form.
TEST(Cp932Input, ANamedPipeIsReadOnceInEveryForm) {
  std::string sjis = repeated(kSjisText, 3 * kHeadSize + 17);
  for (const std::string& file :
       {sjis, repeated(kUtf8Text, 3 * kHeadSize + 5), repeated("Message  #1\nbody\n", 200000)}) {
    testing::temp_fifo fifo;
    fifo.feed(file);
    std::unique_ptr<byte_source> pipe = disk_file_system().open_for_reading(fifo.path());
    ASSERT_NE(pipe, nullptr);
    cp932_input input = open_cp932_input(std::move(pipe), input_kind::log);
    bool failed = true;
    std::string got = read_all(std::move(input.source), &failed);
    EXPECT_TRUE(expected_form(file, input.form().utf8, input.form().lf_line_ends) == got);
    EXPECT_FALSE(failed);
  }
}

TEST(Cp932Input, AFileThatNeedsNoConversionIsReadFromItsOwnSource) {
  auto file = std::make_unique<memory_source>(kSjisText);
  const byte_source* own = file.get();
  cp932_input input = open_cp932_input(std::move(file), input_kind::log);
  EXPECT_EQ(own, input.source.get());
  EXPECT_EQ(0u, input.replaced_count());
}

TEST(Cp932Input, ConvertedCharactersAndTheCharactersReadAsGeta) {
  // 〜 and ～ are both 81 60; the emoji, é and € become 〓, three of them.
  std::string file = bytes(u8"〜～ 😀 é€ 〓\n");
  cp932_input input = open_cp932_input(std::make_unique<memory_source>(file), input_kind::log);
  EXPECT_EQ("\x81\x60\x81\x60 \x81\xAC \x81\xAC\x81\xAC \x81\xAC\r\n",
            read_all(std::move(input.source)));
  EXPECT_EQ(3u, input.replaced_count());
}

// The golden logs and settings, the example and the settings template are Shift-JIS with CR LF
// line ends, and so are the logs of the hostile runs: each is read byte for byte, as before.
// (The hostile log of LF bytes alone now reads as CR LF pairs, and still holds no message.)
TEST(Cp932Input, EveryFileTheToolReadBeforeIsReadAsStored) {
  std::vector<std::string> files;
  for (const char* path :
       {"tests/e2e/fixtures/posts/PZN0405.LOG", "tests/e2e/fixtures/posts/zepra.dat",
        "tests/e2e/fixtures/youbun/pzn0412.log", "tests/e2e/fixtures/youbun/zepra.dat",
        "tests/e2e/fixtures/bytes/pzn0419.log", "tests/e2e/fixtures/bytes/zepra.dat",
        "tests/e2e/fixtures/no_youbun/zepra.dat", "tests/e2e/fixtures/same_file/weekly.log",
        "tests/e2e/fixtures/same_file/zepra.dat", "examples/plaza.log", "examples/zepra.dat",
        "packaging/zepra.dat"}) {
    files.push_back(testing::source_file(path));
    ASSERT_FALSE(files.back().empty()) << path;
  }
  for (const std::string& hostile :
       {std::string(), std::string(1 << 20, 'x'), std::string(1 << 20, '\r'),
        std::string(1 << 20, '\0'), std::string(1 << 20, '\xFF'),
        std::string("x\r\nMessage  #1             ID000001 Ann")}) {
    files.push_back(hostile);
  }
  for (const std::string& file : files) {
    for (input_kind kind : {input_kind::settings, input_kind::log}) {
      cp932_input input = open_cp932_input(std::make_unique<memory_source>(file), kind);
      EXPECT_EQ(file, read_all(std::move(input.source))) << file.substr(0, 60);
      EXPECT_FALSE(input.form().utf8) << file.substr(0, 60);
      EXPECT_FALSE(input.form().lf_line_ends) << file.substr(0, 60);
    }
  }
}

TEST(Cp932Input, AReadErrorInTheHeadIsPassedOn) {
  for (bool converted : {false, true}) {
    std::string file = converted ? kUtf8Text : kSjisText;
    for (int side = 0; side < 2; ++side) {
      SCOPED_TRACE(::testing::Message() << "converted " << converted << " forward " << side);
      std::unique_ptr<byte_source> source;
      if (side == 0) {
        source = bad_sector_file(file, 20);
      } else {
        source = std::make_unique<chunked_device>(file, 7, 20);
      }
      cp932_input input = open_cp932_input(std::move(source), input_kind::log);
      bool failed = false;
      std::string got = read_all(std::move(input.source), &failed);
      EXPECT_TRUE(failed);
      EXPECT_EQ("", got);
    }
  }
}

}  // namespace
}  // namespace zepra
