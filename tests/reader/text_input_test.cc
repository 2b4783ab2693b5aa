// The settings file and the log opened in their CP932 CR LF form, and the characters read as 〓
// said when they are closed.
#include "reader/text_input.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/file_system.h"
#include "platform/memory_file_system.h"
#include "platform/output_sink.h"
#include "support/format_text.h"
#include "text/texts.h"

namespace zepra {
namespace {

// Records the bytes written to it and each flush, in order.
class order_sink final : public output_sink {
 public:
  // Keeps a reference to the caller's string, so two sinks given the same string write into one
  // sequence. The string has to outlive them.
  explicit order_sink(std::string& log) : log_(log) {}
  void write(std::string_view bytes) override { log_.append(bytes); }
  void flush() override { log_.append("<flush>"); }

 private:
  std::string& log_;
};

// Reads in pieces of up to 64 bytes until a read returns 0. Each piece is appended by its length,
// so a NUL in the input would not cut it short.
std::string all_bytes(input_reader& reader) {
  std::string bytes;
  char buffer[64];
  while (size_t n = reader.stream().read(buffer, sizeof buffer)) bytes.append(buffer, n);
  return bytes;
}

TEST(TextInput, ReadsEachFormAsCp932WithCrLfAndSaysTheCharactersReadAsGeta) {
  // The flush comes before the message because the sinks log both in order. The count 2 is for the
  // two emoji of the one case that expects this text.
  const std::string replaced =
      "<flush>" +
      testing::format_text(texts::kReplacedCharacters, {std::string_view("in.txt"), uint64_t{2}});
  // The kind decides what becomes of a bare LF: the same "one\ntwo\n" is read with CR LF as a log
  // and unchanged as settings.
  struct {
    const char* name;
    std::string file;
    input_kind kind;
    std::string read;
    std::string said;  // on the log of out and err
  } cases[] = {
      {"Shift-JIS, CR LF", "a\x82\xA0\r\nb\r\n", input_kind::log, "a\x82\xA0\r\nb\r\n", ""},
      {"UTF-8 with a BOM", "\xEF\xBB\xBF\xE3\x81\x82\r\n", input_kind::log, "\x82\xA0\r\n", ""},
      {"UTF-8, two emoji", "\xF0\x9F\x98\x80x\xF0\x9F\x98\x81\r\n", input_kind::settings,
       "\x81\xACx\x81\xAC\r\n", replaced},
      {"a log with LF", "one\ntwo\n", input_kind::log, "one\r\ntwo\r\n", ""},
      {"settings with LF", "one\ntwo\n", input_kind::settings, "one\ntwo\n", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    memory_file_system files;
    files.files["in.txt"] = c.file;
    std::string said;
    // Both sinks share one string, so their relative order is checked, though not which of them
    // got the message.
    order_sink out(said), err(said);
    text_input input;
    ASSERT_TRUE(input.open(files, "in.txt", c.kind));
    EXPECT_TRUE(files.leads_to_input("in.txt"));
    EXPECT_EQ(c.read, all_bytes(input.reader()));
    input.close(out, err);
    EXPECT_FALSE(input.reader().is_open());
    EXPECT_EQ(c.said, said);
  }
}

TEST(TextInput, AFileThatCannotBeOpenedOpensNothingAndSaysNothing) {
  memory_file_system files;
  files.files["locked.txt"] = "bytes\r\n";
  // The file is present but refuses to open, which is a different failure from the missing path in
  // the loop below.
  files.unopenable.insert("locked.txt");
  for (const char* path : {"missing.txt", "locked.txt"}) {
    text_input input;
    EXPECT_FALSE(input.open(files, path, input_kind::log)) << path;
    EXPECT_FALSE(input.reader().is_open()) << path;
    EXPECT_FALSE(files.leads_to_input(path)) << path;
  }
}

}  // namespace
}  // namespace zepra
