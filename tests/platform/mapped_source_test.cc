// Large regular files read in place through mapped views: the same bytes as the file holds at
// every window edge, far back and at the end; small files copied; a file that shrinks under the
// run is a read error, not a crash; a bus error elsewhere still ends the process.
#include "platform/mapped_source.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cstring>
#include <memory>
#include <string>

#include "platform/file_system.h"
#include "platform/input_stream.h"
#include "support/temp_file.h"

namespace zepra {
namespace {

using testing::temp_file;

std::string file_bytes(size_t n) {
  std::string out(n, '\0');
  uint32_t x = 12345;
  for (size_t i = 0; i < n; ++i) {
    x = x * 1103515245 + 12345;
    out[i] = static_cast<char>(x >> 16);
  }
  return out;
}

constexpr size_t kLarge = 5 * 1024 * 1024 + 123;

// A stream over the file, which must be read in place; false (the test then skips) where this
// kernel cannot read mappings in on advice.
bool open_mapped(const temp_file& file, input_stream& in) {
  std::unique_ptr<byte_source> source = disk_file_system().open_for_reading(file.path());
  if (source == nullptr || !source->gives_views()) return false;
  in.open(std::move(source));
  return true;
}

TEST(MappedSource, GivesTheFilesBytesAcrossViewsFarBackAndAtTheEnd) {
  std::string bytes = file_bytes(kLarge);
  temp_file file(bytes);
  input_stream in;
  if (!open_mapped(file, in)) GTEST_SKIP() << "no mapped source on this kernel";
  // Forward through every view, a piece at a time.
  for (size_t at = 0; at < bytes.size();) {
    size_t n = in.fill(70000);
    ASSERT_GT(n, 0u) << at;
    size_t take = std::min<size_t>(n, 70000);
    ASSERT_EQ(0, std::memcmp(in.data(), bytes.data() + at, take)) << at;
    in.advance(take);
    at += take;
  }
  EXPECT_EQ(0u, in.fill(1));
  // Back to the start, to a view edge and the last byte.
  for (uint64_t at : {uint64_t{0}, uint64_t{input_stream::kViewWindowSize - 300},
                      uint64_t{kLarge - 1}, uint64_t{3 * 1024 * 1024}}) {
    in.seek(at);
    ASSERT_EQ(static_cast<unsigned char>(bytes[at]), in.get()) << at;
  }
  EXPECT_FALSE(in.failed());
}

// A source that wraps this one (a converting reader) copies it forward a block at a time.
TEST(MappedSource, CopiesGiveTheFilesBytesAcrossViews) {
  std::string bytes = file_bytes(kLarge);
  temp_file file(bytes);
  std::unique_ptr<byte_source> source = disk_file_system().open_for_reading(file.path());
  ASSERT_NE(nullptr, source);
  if (!source->gives_views()) GTEST_SKIP() << "no mapped source on this kernel";
  std::string copied(bytes.size() + 100, '\0');
  auto* dst = reinterpret_cast<unsigned char*>(copied.data());
  uint64_t at = 0;
  for (size_t step = 1; at < bytes.size(); step = step * 3 % 200000 + 1) {
    read_result r = source->read_at(at, dst + at, step);
    ASSERT_FALSE(r.failed);
    ASSERT_EQ(std::min<uint64_t>(step, bytes.size() - at), r.size) << at;
    at += r.size;
  }
  EXPECT_EQ(bytes, copied.substr(0, bytes.size()));
  read_result past = source->read_at(bytes.size(), dst, 10);
  EXPECT_EQ(0u, past.size);
  EXPECT_FALSE(past.failed);
  read_result back = source->read_at(10, dst, 5);  // back to an earlier view
  EXPECT_EQ(5u, back.size);
  EXPECT_EQ(0, std::memcmp(dst, bytes.data() + 10, 5));
}

TEST(MappedSource, SmallFilesAreCopied) {
  temp_file file(file_bytes(kSmallestMappedFile - 1));
  std::unique_ptr<byte_source> source = disk_file_system().open_for_reading(file.path());
  ASSERT_NE(nullptr, source);
  EXPECT_FALSE(source->gives_views());
}

// Reads the whole stream a piece at a time, as a scan does, and returns the bytes delivered.
uint64_t read_through(input_stream& in) {
  uint64_t total = 0;
  for (size_t n; (n = in.fill(4096)) > 0; total += n) in.advance(n);
  return total;
}

// The view's pages cannot be read in: the view is refused (or, where the kernel reads them in
// only as they are used, each page lost reads as zeros), and the stream reports a read error.
TEST(MappedSource, AFileThatShrankBeforeItsViewIsAReadError) {
#if defined(ZEPRA_TESTS_EMULATED)
  GTEST_SKIP() << "qemu-user fills a mapping past the end of a file with pages of its own";
#endif
  temp_file file(file_bytes(kLarge));
  input_stream in;
  if (!open_mapped(file, in)) GTEST_SKIP() << "no mapped source on this kernel";
  ASSERT_EQ(0, ::truncate(file.path().c_str(), 1000));
  EXPECT_LE(read_through(in), uint64_t{input_stream::kViewWindowSize});
  EXPECT_TRUE(in.failed());
  EXPECT_EQ(input_stream::kEof, in.get());
}

// The pages of a view that the file no longer has fault when read: they read as zeros, the run
// goes on to where it would end, and the stream reports a read error.
TEST(MappedSource, AFileThatShrinksUnderAViewIsAReadErrorNotACrash) {
  std::string bytes = file_bytes(kLarge);
  temp_file file(bytes);
  input_stream in;
  if (!open_mapped(file, in)) GTEST_SKIP() << "no mapped source on this kernel";
  size_t n = in.fill(100);
  ASSERT_GE(n, size_t{1024 * 1024});
  const unsigned char* view = in.data();
  EXPECT_EQ(static_cast<unsigned char>(bytes[500000]), view[500000]);
  EXPECT_FALSE(in.failed());
  ASSERT_EQ(0, ::truncate(file.path().c_str(), 4096));
  EXPECT_EQ(0, view[1000000]);  // a page past the new end
  EXPECT_TRUE(in.failed());
  // The rest of the view reads as zeros; nothing comes after it.
  EXPECT_LE(read_through(in), uint64_t{input_stream::kViewWindowSize});
  EXPECT_TRUE(in.failed());
  // Another source of its own is not touched by the lost page.
  std::string bytes2 = file_bytes(kLarge);
  temp_file other(bytes2);
  input_stream in2;
  ASSERT_TRUE(open_mapped(other, in2));
  EXPECT_EQ(kLarge, read_through(in2));
  EXPECT_FALSE(in2.failed());
}

TEST(MappedSourceDeathTest, ABusErrorOutsideTheViewsStillEndsTheProcess) {
  temp_file file(file_bytes(kLarge));
  // The action before ours takes it: the default one, or a sanitizer's report.
  EXPECT_DEATH(
      {
        input_stream in;
        if (open_mapped(file, in)) in.fill(1);
        ::raise(SIGBUS);
      },
      "");
}

}  // namespace
}  // namespace zepra
