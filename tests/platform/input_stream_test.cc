// The windowed input stream, over memory, over a real file and over a named pipe.
#include "platform/input_stream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "platform/byte_source.h"
#include "platform/file_system.h"
#include "support/temp_file.h"
#include "support/test_sources.h"

namespace zepra {
namespace {

using testing::temp_fifo;
using testing::temp_file;

// Bytes of every value, in an order that repeats only after a long stretch.
std::string mixed_bytes(size_t n, uint32_t seed) {
  std::string out(n, '\0');
  // Xorshift maps zero to zero, so a zero state would fill the whole string with NUL bytes. The +
  // 1 lets seed 0 start from state 1.
  uint32_t x = seed * 2654435761u + 1;
  for (size_t i = 0; i < n; ++i) {
    // Each of the three shift steps is reversible on 32 bits, so a state that is not zero stays
    // that way. Unsigned arithmetic drops the bits shifted out.
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    // The cast keeps bits 11 to 18 of the state, so both halves of the char range turn up.
    out[i] = static_cast<char>(x >> 11);
  }
  return out;
}

enum class side { memory, disk };

std::string side_name(side s) {
  switch (s) {
    case side::memory:
      return "Memory";
    // Leaves the switch for the return after it, so that a value is returned on every path.
    case side::disk:
      break;
  }
  return "Disk";
}

// An input_stream over `bytes`, read from memory or from a temporary file on disk.
class opened_stream {
 public:
  opened_stream(std::string_view bytes, side where, size_t window) {
    std::unique_ptr<byte_source> source;
    if (where == side::memory) {
      source = std::make_unique<memory_source>(bytes);
    } else {
      file_ = std::make_unique<temp_file>(bytes);
      source = disk_file_system().open_for_reading(file_->path());
    }
    // A non-fatal check: the ASSERT_ macros contain a return statement with a value, which a
    // constructor cannot have.
    EXPECT_NE(source, nullptr);
    in.open(std::move(source), window);
  }

  // Declared before `in` and so destroyed after it: the stream, which was handed the source, goes
  // before the temporary file object it reads from. Stays null on the memory side.
  std::unique_ptr<temp_file> file_;
  input_stream in;
};

// The parameter pairs where the bytes come from with the window size, so each TEST_P body below
// runs once for each of the six pairs and must hold for window boundaries at different places.
class InputStream : public ::testing::TestWithParam<std::tuple<side, size_t>> {
 protected:
  // Each call builds a separate stream with its own source, so a case in a loop starts at position
  // 0 with no end or failure left over from the case before.
  std::unique_ptr<opened_stream> open(std::string_view bytes) {
    return std::make_unique<opened_stream>(bytes, std::get<0>(GetParam()), std::get<1>(GetParam()));
  }
  size_t window() const { return std::get<1>(GetParam()); }
};

TEST_P(InputStream, ReadsDeliverWhatIsLeftAndStopAtTheEnd) {
  struct test_case {
    std::string_view bytes;
    uint64_t start;
    size_t size;
    size_t delivered;
    uint64_t position_after;
  } cases[] = {
      {"abcdef", 0, 6, 6, 6},  // all that is left: not short
      {"abcdef", 0, 3, 3, 3},
      {"abcdef", 4, 5, 2, 6},  // short: the position ends at the end of the
                               // file
      {"abcdef", 6, 1, 0, 6},
      {"abcdef", 9, 3, 0, 9},  // past the end: nothing, the position stays
      {"", 0, 1, 0, 0},
      {"", 0, 0, 0, 0},
      {"x", 0, 2, 1, 1},
      {"x", 0, 1, 1, 1},
  };
  for (const test_case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "start " << c.start << " size " << c.size);
    auto s = open(c.bytes);
    s->in.seek(c.start);
    char got[16] = {};
    EXPECT_EQ(c.delivered, s->in.read(got, c.size));
    // substr throws when its start is past the end of the string, so the start is clamped: for
    // start 9 in six bytes it becomes 6, and the expected piece is empty.
    EXPECT_EQ(c.bytes.substr(std::min<size_t>(c.start, c.bytes.size()), c.delivered),
              std::string_view(got, c.delivered));
    EXPECT_EQ(c.position_after, s->in.tell());
  }
}

TEST_P(InputStream, GetAtAndPastTheEndGivesEofAndKeepsThePosition) {
  auto s = open("ab");
  EXPECT_EQ('a', s->in.get());
  EXPECT_EQ('b', s->in.get());
  EXPECT_EQ(input_stream::kEof, s->in.get());
  EXPECT_EQ(2u, s->in.tell());
  // Moving past the end is allowed and is not cut short: 2 + 5 gives 7 in a file of two bytes.
  // Only reading there yields nothing.
  EXPECT_TRUE(s->in.move(5));
  EXPECT_EQ(7u, s->in.tell());
  EXPECT_EQ(input_stream::kEof, s->in.get());
  char buffer[8];
  EXPECT_EQ(0u, s->in.read(buffer, 3));
  // With no byte to deliver, read_line still writes the terminator, which the next check needs.
  EXPECT_EQ(0u, s->in.read_line(buffer, sizeof buffer));
  EXPECT_EQ('\0', buffer[0]);
  EXPECT_EQ(0u, s->in.fill(1));
  EXPECT_EQ(7u, s->in.tell());
  // Having met the end does not hide the bytes before it.
  EXPECT_TRUE(s->in.move(-6));
  // Position 7 less 6 is 1, the index of 'b'.
  EXPECT_EQ('b', s->in.get());
  s->in.rewind();
  EXPECT_EQ('a', s->in.get());
}

// A move is refused as a whole, not clamped to 0: -4 from 3 would be -1, so the position stays 3,
// while -3 lands on 0. INT64_MIN has no positive counterpart in int64_t, so move must not depend
// on negating the offset.
TEST_P(InputStream, MoveBeforeByteZeroFailsAndKeepsThePosition) {
  struct test_case {
    uint64_t start;
    int64_t offset;
    bool moved;
    uint64_t position_after;
  } cases[] = {
      {3, -4, false, 3}, {3, -3, true, 0},   {0, -1, false, 0},        {0, 0, true, 0},
      {2, 10, true, 12}, {12, -12, true, 0}, {1, INT64_MIN, false, 1},
  };
  for (const test_case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "start " << c.start << " offset " << c.offset);
    auto s = open("0123456789");
    s->in.seek(c.start);
    EXPECT_EQ(c.moved, s->in.move(c.offset));
    EXPECT_EQ(c.position_after, s->in.tell());
    // Each digit stands at its own index, so the byte read tells where the stream really is: after
    // a refused move from 3 it is '3', and at 12 it is the end.
    int expected =
        c.position_after < 10 ? '0' + static_cast<int>(c.position_after) : input_stream::kEof;
    EXPECT_EQ(expected, s->in.get());
  }
}

TEST_P(InputStream, EveryByteValueIsData) {
  std::string bytes;
  // Two rounds of 256 values give 512 bytes, the smallest window size the suite runs with.
  for (int round = 0; round < 2; ++round) {
    for (int v = 0; v < 256; ++v) bytes += static_cast<char>(v);
  }
  bytes += "\x1A\x00\x1A";
  bytes += '\0';
  auto s = open(bytes);
  for (size_t i = 0; i < bytes.size(); ++i) {
    // The cast matters where char is signed: byte 0xFF must be expected as 255, not as a negative
    // number that could be mistaken for a marker.
    ASSERT_EQ(static_cast<unsigned char>(bytes[i]), s->in.get()) << "at " << i;
  }
  EXPECT_EQ(input_stream::kEof, s->in.get());
  s->in.rewind();
  std::string all(bytes.size(), '\0');
  EXPECT_EQ(bytes.size(), s->in.read(all.data(), all.size()));
  EXPECT_EQ(bytes, all);
}

// The size counts the terminator. For "abc\n" a size of 4 takes "abc" and leaves the line feed for
// the next read, while 5 takes all four bytes. A size of 1 leaves room for the terminator alone.
TEST_P(InputStream, ReadLineTakesAtMostSizeLessOneBytesThroughTheFirstLf) {
  struct test_case {
    std::string_view bytes;
    uint64_t start;
    size_t size;
    std::string_view line;
  } cases[] = {
      {"ab\ncd", 0, 80, "ab\n"},
      {"ab\r\ncd", 0, 80, "ab\r\n"},
      {"ab\ncd", 3, 80, "cd"},  // the end of the file ends the line
      {"abcdef\n", 0, 4, "abc"},
      {"abc\n", 0, 4, "abc"},
      {"abc\n", 0, 5, "abc\n"},
      {std::string_view("ab\0c\nx", 6), 0, 80, std::string_view("ab\0c\n", 5)},  // NULs count
      {std::string_view("\0\0\n", 3), 0, 80, std::string_view("\0\0\n", 3)},
      {"\n\n", 1, 80, "\n"},
      {"abc", 3, 80, ""},
      {"abc", 0, 1, ""},
      {"a\rb\x1A\n", 0, 80, "a\rb\x1A\n"},
  };
  for (const test_case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "start " << c.start << " size " << c.size);
    auto s = open(c.bytes);
    s->in.seek(c.start);
    char line[80];
    // Filled with a byte other than NUL, so the terminator check below passes only if read_line
    // wrote it.
    std::memset(line, 'z', sizeof line);
    size_t got = s->in.read_line(line, c.size);
    // Compared by the returned length, since a line may hold NUL bytes and strlen would stop at
    // the first.
    EXPECT_EQ(c.line, std::string_view(line, got));
    EXPECT_EQ('\0', line[got]);
    EXPECT_EQ(c.start + c.line.size(), s->in.tell());
  }
}

TEST_P(InputStream, ReadLineCrossesWindows) {
  std::string bytes(3 * window() + 100, 'x');
  size_t lf = 2 * window() + 7;
  bytes[lf] = '\n';
  auto s = open(bytes);
  // Starts three bytes before the first multiple of the window and ends after the second. With a
  // window of 512 the line runs from 509 through the line feed at 1031, which is 523 bytes.
  s->in.seek(window() - 3);
  // One byte more than the file, so the line feed ends the line and not the buffer.
  std::vector<char> line(bytes.size() + 1);
  size_t got = s->in.read_line(line.data(), line.size());
  EXPECT_EQ(lf + 1 - (window() - 3), got);
  EXPECT_EQ(lf + 1, s->in.tell());
  EXPECT_EQ(std::string(line.data(), got), bytes.substr(window() - 3, got));
}

TEST_P(InputStream, ReturnsFarBackAndFarForward) {
  size_t size = 12 * window() + 333;
  std::string bytes = mixed_bytes(size, 7);
  auto s = open(bytes);
  const uint64_t positions[] = {
      0,          size - 5, 1,        size / 2,       10 * window(), window() + 1,    3,
      size - 300, 0,        size / 3, size / 3 - 200, size - 1,      6 * window() - 1};
  for (uint64_t at : positions) {
    SCOPED_TRACE(::testing::Message() << "at " << at);
    s->in.seek(at);
    char got[300];
    // Near the end less than a full buffer is left: 5 bytes at size - 5, but exactly 300 at size -
    // 300.
    size_t expected = std::min<size_t>(sizeof got, size - at);
    EXPECT_EQ(expected, s->in.read(got, sizeof got));
    EXPECT_EQ(bytes.substr(at, expected), std::string_view(got, expected));
    // Going back by what was delivered must return to `at`, also after a read that was cut short
    // by the end.
    EXPECT_TRUE(s->in.move(-static_cast<int64_t>(expected)));
    EXPECT_EQ(static_cast<unsigned char>(bytes[at]), s->in.get());
  }
}

TEST_P(InputStream, FillDataAndAdvanceWalkAcrossWindowBoundaries) {
  size_t size = 5 * window() + 77;
  std::string bytes = mixed_bytes(size, 3);
  auto s = open(bytes);
  const size_t wants[] = {1, 79, 300, s->in.max_fill(), 2 * window(), 17, 255, 256, 257};
  uint64_t pos = 0;
  for (size_t step = 0; pos < size; ++step) {
    size_t want = wants[step % std::size(wants)];
    size_t got = s->in.fill(want);
    SCOPED_TRACE(::testing::Message() << "at " << pos << " want " << want);
    // fill may return more than was asked, so this is a lower bound: the smallest of the wish, the
    // most that one fill can promise, and what the file has left.
    ASSERT_GE(got, std::min({want, s->in.max_fill(), size - pos}));
    ASSERT_LE(got, size - pos);
    ASSERT_EQ(0, std::memcmp(s->in.data(), bytes.data() + pos, got));
    // Nearer to the start than kKeepBehind there are not that many bytes to look back on.
    if (pos >= input_stream::kKeepBehind) {
      ASSERT_EQ(0, std::memcmp(s->in.data() - input_stream::kKeepBehind,
                               bytes.data() + pos - input_stream::kKeepBehind,
                               input_stream::kKeepBehind));
    }
    // Advances by less than many of the fills delivered, so following fills start at uneven
    // places: a want of 300 moves at most 10 bytes, a want of 79 at most 80. The minimum with got
    // keeps the advance inside the delivered bytes, and the + 1 keeps the loop moving.
    size_t n = std::min(got, want % 97 + 1);
    s->in.advance(n);
    pos += n;
    ASSERT_EQ(pos, s->in.tell());
  }
  EXPECT_EQ(0u, s->in.fill(1));
}

// A position a little before where a window was filled still sees kKeepBehind bytes behind it.
TEST_P(InputStream, FillKeepsBytesBehindAfterAReturn) {
  size_t size = 6 * window();
  std::string bytes = mixed_bytes(size, 11);
  auto s = open(bytes);
  struct step {
    uint64_t at;
    size_t want;
  } steps[] = {
      {3 * window() + 10, 20},
      {3 * window() - 40, 20},
      {3 * window() + 5, 1},
      {window() / 2 + 300, 9},
      {window() / 2 + 260, 40},
      {2 * window(), 1},
      {2 * window() - 1, 1},
      {300, 1},
      {257, 1},
      {256, 1},
  };
  // The steps go just past a window multiple and then back below it. No position may be less than
  // kKeepBehind, or the comparison would begin before the first byte of the file.
  for (const step& st : steps) {
    SCOPED_TRACE(::testing::Message() << "at " << st.at);
    s->in.seek(st.at);
    // Fatal, because the comparison below reads st.want bytes from data() and relies on their
    // being there.
    ASSERT_GE(s->in.fill(st.want), st.want);
    EXPECT_EQ(0, std::memcmp(s->in.data() - input_stream::kKeepBehind,
                             bytes.data() + st.at - input_stream::kKeepBehind,
                             input_stream::kKeepBehind + st.want));
  }
}

TEST_P(InputStream, EmptyAndOneByteFiles) {
  auto empty = open("");
  EXPECT_EQ(input_stream::kEof, empty->in.get());
  EXPECT_EQ(0u, empty->in.fill(1));
  EXPECT_EQ(0u, empty->in.tell());

  auto one = open("\x1A");
  EXPECT_EQ(1u, one->in.fill(80));
  // fill does not consume: the byte seen through data() is the one get returns next. 0x1A is plain
  // data here, not an end mark.
  EXPECT_EQ(0x1A, one->in.data()[0]);
  EXPECT_EQ(0x1A, one->in.get());
  EXPECT_EQ(input_stream::kEof, one->in.get());
  EXPECT_EQ(1u, one->in.tell());
  one->in.rewind();
  char line[80];
  EXPECT_EQ(1u, one->in.read_line(line, sizeof line));
  EXPECT_EQ(0u, one->in.read_line(line, sizeof line));
}

INSTANTIATE_TEST_SUITE_P(Sides, InputStream,
                         ::testing::Combine(::testing::Values(side::memory, side::disk),
                                            ::testing::Values(size_t{512}, size_t{1000},
                                                              input_stream::kDefaultWindowSize)),
                         [](const ::testing::TestParamInfo<InputStream::ParamType>& info) {
                           // Gives names such as Memory512. GoogleTest wants them unique and made
                           // of letters, digits and underscores.
                           return side_name(std::get<0>(info.param)) +
                                  std::to_string(std::get<1>(info.param));
                         });

TEST(InputStreamClosed, ReadsNothing) {
  input_stream in;
  EXPECT_FALSE(in.is_open());
  EXPECT_EQ(input_stream::kEof, in.get());
  EXPECT_EQ(0u, in.fill(1));
  char b[4];
  EXPECT_EQ(0u, in.read(b, sizeof b));
}

// A pipe is read forward once; the windows serve the short moves back of a scan.
TEST(InputStreamPipe, ReadsForwardThroughAFifo) {
  for (size_t window : {size_t{512}, size_t{1000}, input_stream::kDefaultWindowSize}) {
    SCOPED_TRACE(::testing::Message() << "window " << window);
    std::string bytes = mixed_bytes(7 * window + 123, 5);
    // A line feed at least every 61 bytes keeps each line under the 79 that read_line can take
    // below, so it is a line feed or the end that stops it.
    for (size_t i = 40; i < bytes.size(); i += 61) bytes[i] = '\n';
    temp_fifo fifo;
    fifo.feed(bytes);
    std::unique_ptr<byte_source> source = disk_file_system().open_for_reading(fifo.path());
    ASSERT_NE(source, nullptr);
    input_stream in;
    in.open(std::move(source), window);

    std::string got;
    for (int step = 0;; ++step) {
      char chunk[100];
      size_t n = 0;
      // The four ways of reading take turns on one stream, so each must leave the position where
      // the next one expects it.
      switch (step % 4) {
        case 0: {
          int c = in.get();
          if (c != input_stream::kEof) chunk[n++] = static_cast<char>(c);
          break;
        }
        case 1:
          n = in.read(chunk, 33);
          break;
        case 2:
          n = in.read_line(chunk, 80);
          break;
        case 3:
          // fill may deliver more than the 50 asked for, and chunk holds 100, so only 50 are
          // taken.
          n = std::min<size_t>(in.fill(50), 50);
          if (n > 0) std::memcpy(chunk, in.data(), n);
          in.advance(n);
          break;
      }
      // Getting nothing is right only at the end. Anywhere before it the next check stops the
      // test, which would otherwise loop forever.
      if (n == 0 && in.tell() >= bytes.size()) break;
      ASSERT_GT(n, 0u) << "at " << in.tell();
      got.append(chunk, n);
      // A short return, as a scan makes to a line it has just read.
      if (step % 5 == 0 && n > 1) {
        // Every fifth step goes back. As 4 and 5 share no factor, this falls on each way of
        // reading in turn, though a single byte from get is not reread.
        ASSERT_TRUE(in.move(-static_cast<int64_t>(n)));
        char again[100];
        ASSERT_EQ(n, in.read(again, n));
        ASSERT_EQ(std::string_view(chunk, n), std::string_view(again, n));
      }
    }
    EXPECT_EQ(bytes.size(), got.size());
    // Compared as a bool, so a mismatch does not print thousands of binary bytes.
    EXPECT_TRUE(bytes == got);
  }
}

// A read error is never the end of the file: the stream says it failed, and from then on every
// way of reading delivers nothing, wherever the position is moved, so every loop ends.
TEST(InputStreamReadError, FailsAndDeliversNothingMore) {
  const size_t window = 512;
  std::string bytes = mixed_bytes(6 * window, 9);
  for (bool forward : {false, true}) {
    for (uint64_t fail_at :
         {uint64_t{0}, uint64_t{window / 2}, uint64_t{3 * window + 5}, uint64_t{6 * window - 1}}) {
      SCOPED_TRACE(::testing::Message() << "forward " << forward << " fail at " << fail_at);
      input_stream in;
      std::unique_ptr<byte_source> source;
      if (forward) {
        source = std::make_unique<testing::chunked_device>(bytes, 100, fail_at);
      } else {
        source = testing::bad_sector_file(bytes, fail_at);
      }
      in.open(std::move(source), window);
      // get gives kEof for an error as well as for the end, so the loop finishes either way and
      // failed() has to tell them apart.
      uint64_t delivered = 0;
      while (in.get() != input_stream::kEof) ++delivered;
      EXPECT_TRUE(in.failed());
      // An upper bound, not an equality: good bytes before the failing offset may be lost with it,
      // but no byte from that offset on may be delivered.
      EXPECT_LE(delivered, fail_at);
      EXPECT_EQ(delivered, in.tell());
      // Offset 0 and the middle may have been delivered before the error, yet they too must now
      // give nothing: the failure belongs to the stream, not to a position.
      for (uint64_t at : {uint64_t{0}, delivered / 2, delivered, uint64_t{6 * window}}) {
        in.seek(at);
        char buffer[16];
        EXPECT_EQ(input_stream::kEof, in.get());
        EXPECT_EQ(0u, in.fill(1));
        EXPECT_EQ(0u, in.read(buffer, sizeof buffer));
        EXPECT_EQ(0u, in.read_line(buffer, sizeof buffer));
      }
      // Opening a new source on the same object clears the failure and starts again at byte 0.
      in.open(std::make_unique<memory_source>("ok"), window);
      EXPECT_FALSE(in.failed());
      EXPECT_EQ('o', in.get());
    }
  }
}

// A source that cannot move back, asked for bytes the windows no longer hold, reports a read
// error: what a stage reads there is never taken for the end of the file.
TEST(InputStreamReadError, AMoveBackBeyondTheWindowsOfAForwardSourceIsAReadError) {
  const size_t window = 512;
  std::string bytes = mixed_bytes(20 * window, 3);
  input_stream in;
  in.open(std::make_unique<testing::chunked_device>(bytes, 100), window);
  // Takes everything each fill delivers until the position is at least ten windows in. The last
  // fill is not advanced over, so the stream stands where bytes are already held.
  for (size_t n; (n = in.fill(1)) > 0 && in.tell() < 10 * window;) in.advance(n);
  const uint64_t back = in.tell() - input_stream::kKeepBehind;  // held: served
  in.seek(back);
  EXPECT_EQ(static_cast<unsigned char>(bytes[back]), in.get());
  EXPECT_FALSE(in.failed());
  // At least nine windows behind the point reached, 4608 bytes for a window of 512, and the source
  // cannot supply them a second time.
  in.seek(window);  // long gone
  EXPECT_EQ(input_stream::kEof, in.get());
  EXPECT_TRUE(in.failed());
}

// The end of the file is not a failure.
TEST(InputStreamReadError, TheEndOfTheFileIsNoFailure) {
  input_stream in;
  // The failing offset 4 lies past the three bytes. The read of 8 asks across it and must still
  // end as a plain short read.
  in.open(testing::bad_sector_file("abc", 4), 512);
  char buffer[8];
  EXPECT_EQ(3u, in.read(buffer, sizeof buffer));
  EXPECT_EQ(input_stream::kEof, in.get());
  EXPECT_FALSE(in.failed());
}

}  // namespace
}  // namespace zepra
