// The run's messages: the bytes say() hands a sink, and the report of an output file that
// could not be written.
#include "text/say.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "text/texts.h"
#include "platform/memory_file_system.h"

namespace zepra {
namespace {

using namespace std::string_literals;
using namespace std::string_view_literals;

// A sink that keeps each write apart and counts the flushes.
class recording_sink final : public output_sink {
 public:
  void write(std::string_view bytes) override { writes.emplace_back(bytes); }
  void flush() override { ++flushes; }
  // One element for each call, so output split over two writes shows as a size of 2 even when the
  // joined bytes are right.
  std::vector<std::string> writes;
  int flushes = 0;
};

TEST(Say, OneWriteOfTheFormattedBytes) {
  struct say_case {
    const char* name;
    std::string_view format;
    // Each list refers to an array that lives as long as `cases`, since the braces initialize the
    // member in place. A list copied out of here must not outlive `cases`.
    std::initializer_list<format_arg> args;
    std::string bytes;
  } cases[] = {
      {"a text without arguments", "abc", {}, "abc"},
      {"every LF as CR LF", "a\nb\n\n", {}, "a\r\nb\r\n\r\n"},
      {"a CR alone is kept", "a\rb\r\n", {}, "a\rb\r\r\n"},
      {"arguments keep their bytes", "[%s] %3d\n", {"x\ny\0"sv, 7}, "[x\ny\0]   7\r\n"s},
      {"CP932 bytes as they are", "\x82\xA0%s\x81\x42\n", {"\x5C"sv}, "\x82\xA0\x5C\x81\x42\r\n"},
      {"an empty text", "", {}, ""},
  };
  for (const say_case& c : cases) {
    recording_sink sink;
    say(sink, c.format, c.args);
    // The empty text must also give one write, of zero bytes. A fatal check, because the next line
    // indexes `writes[0]`.
    ASSERT_EQ(1u, sink.writes.size()) << c.name;
    EXPECT_EQ(c.bytes, sink.writes[0]) << c.name;
    // Flushing is left to the caller.
    EXPECT_EQ(0, sink.flushes) << c.name;
  }
}

TEST(Say, AFixedText) {
  recording_sink sink;
  say(sink, texts::kCannotWrite, {"/z/rank.txt"sv});
  // The literal is split before "B" because a hex escape takes every hex digit that follows, and
  // \x81B would be read as one escape.
  EXPECT_EQ((std::vector<std::string>{
                "/z/rank.txt\x82\xC9\x8F\x91\x82\xAB\x8D\x9E\x82\xDF\x82\xDC\x82\xB9\x82\xF1\x81"
                "B\r\n"}),
            sink.writes);
}

TEST(WriteOutputFile, WritesTheBytesAndSaysNothing) {
  memory_file_system files;
  files.files["/z/rank.txt"] = "the previous report";
  string_sink err;
  // The `s` suffix keeps the bytes after the NUL. The CR LF must come back as it is, with no
  // second CR, unlike a text through say().
  const std::string bytes = "  1AB\0\r\n\xFF\x81\x40  1  0  0"s;
  EXPECT_TRUE(write_output_file(files, "/z/rank.txt", bytes, err));
  // Comparing the whole map also shows that the old report is replaced and no other file is left
  // beside it.
  EXPECT_EQ((std::map<std::string, std::string>{{"/z/rank.txt", bytes}}), files.files);
  EXPECT_EQ("", err.bytes);
}

// Whatever step of the write fails, the file is left as it was, and `err` names it.
TEST(WriteOutputFile, AFailedWriteIsSaidWithThePath) {
  const std::string kSaid =
      "\x82\xC9\x8F\x91\x82\xAB\x8D\x9E\x82\xDF\x82\xDC\x82\xB9\x82\xF1\x81"
      "B\r\n";
  struct failure_case {
    const char* name;
    write_step step;
    // Set only in the case whose step is `none`, so there the refusal comes from the path and not
    // from a failing step.
    bool unwritable;
  } cases[] = {
      {"create", write_step::create, false},         {"write", write_step::write, false},
      {"flush", write_step::flush, false},           {"rename", write_step::rename, false},
      {"no right to write", write_step::none, true},
  };
  for (const failure_case& c : cases) {
    const std::string path = "/z/\x83\x65\x83\x58\x83\x67.rkn";
    // Made anew for each case, so that one case's failing step or unwritable path can't reach the
    // next.
    memory_file_system files;
    files.files[path] = "the previous ranking";
    files.failing_step = c.step;
    if (c.unwritable) files.unwritable[path] = true;
    string_sink err;
    EXPECT_FALSE(write_output_file(files, path, "new", err)) << c.name;
    EXPECT_EQ(path + kSaid, err.bytes) << c.name;
    // Neither part of "new" nor a second file may remain, whichever step failed.
    EXPECT_EQ((std::map<std::string, std::string>{{path, "the previous ranking"}}), files.files)
        << c.name;
  }
}

}  // namespace
}  // namespace zepra
