// The form run kernels at every vector level against a character-by-character reference: every
// three-byte character of the plane, random mixes of every kind of piece with and without the
// LF rule, and where a kernel may stop. Inputs and outputs are heap blocks of exactly their
// size, so that a read or write past them is a fault under AddressSanitizer.
#include "vector/form_runs.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "reader/cp932_form.h"
#include "support/vector_levels.h"
#include "text/utf8_sequence.h"

namespace zepra {
namespace {

class FormRuns : public testing::at_each_level {};
ZEPRA_AT_EACH_VECTOR_LEVEL(FormRuns);

const uint16_t* flat_codes() { return cp932_flat_codes(); }

// Whether the character at `p` needs care: all but ASCII (LF too under the LF rule) and
// three-byte sequences with a double-byte code (a kernel may convert those with a single-byte
// code too).
bool needs_care(const unsigned char* p, size_t size, bool lf_to_crlf) {
  if (p[0] < 0x80) return lf_to_crlf && p[0] == '\n';
  uint32_t code_point = 0;
  if (utf8_sequence_at(p, size, code_point) != 3) return true;
  return (flat_codes()[code_point] & 0x8000) == 0;
}

// The plain conversion of `in`, character by character; only for bytes that need no care.
std::string reference(const std::string& in, bool lf_to_crlf) {
  std::string out;
  for (size_t i = 0; i < in.size();) {
    auto c = static_cast<unsigned char>(in[i]);
    if (c < 0x80) {
      if (c == '\n' && lf_to_crlf) out += '\r';
      out += in[i++];
      continue;
    }
    uint32_t code_point = 0;
    utf8_sequence_at(reinterpret_cast<const unsigned char*>(in.data()) + i, in.size() - i,
                     code_point);
    uint16_t code = flat_codes()[code_point];
    if (code >= 0x100) out += static_cast<char>(code >> 8);
    out += static_cast<char>(code & 0xFF);
    i += 3;
  }
  return out;
}

// Runs the UTF-8 kernel on `text` and checks its contract: the consumed bytes give the plain
// conversion, and it stops only at a character that needs care or within the last 64 bytes.
form_run expect_utf8_run(const std::string& text, bool lf_to_crlf) {
  std::vector<unsigned char> in(text.begin(), text.end());
  std::vector<unsigned char> out(2 * in.size());
  form_run run = utf8_form_runs(flat_codes(), in.data(), in.size(), lf_to_crlf, out.data());
  EXPECT_LE(run.consumed, in.size());
  std::string done = reference(text.substr(0, run.consumed), lf_to_crlf);
  EXPECT_EQ(done.size(), run.produced);
  EXPECT_TRUE(done == std::string(out.begin(), out.begin() + static_cast<long>(run.produced)));
  if (run.consumed + 64 < in.size()) {
    EXPECT_TRUE(needs_care(in.data() + run.consumed, in.size() - run.consumed, lf_to_crlf))
        << "stopped at " << run.consumed << " of " << in.size();
  }
  return run;
}

std::string utf8_of(uint32_t code_point) {
  std::string s;
  if (code_point < 0x80) {
    s += static_cast<char>(code_point);
  } else if (code_point < 0x800) {
    s += static_cast<char>(0xC0 | code_point >> 6);
    s += static_cast<char>(0x80 | (code_point & 0x3F));
  } else if (code_point < 0x10000) {
    s += static_cast<char>(0xE0 | code_point >> 12);
    s += static_cast<char>(0x80 | (code_point >> 6 & 0x3F));
    s += static_cast<char>(0x80 | (code_point & 0x3F));
  } else {
    s += static_cast<char>(0xF0 | code_point >> 18);
    s += static_cast<char>(0x80 | (code_point >> 12 & 0x3F));
    s += static_cast<char>(0x80 | (code_point >> 6 & 0x3F));
    s += static_cast<char>(0x80 | (code_point & 0x3F));
  }
  return s;
}

// Every character of U+0800 to U+FFFF (the surrogates left out), in runs of each length from 1
// to 20 between ASCII, through the kernel and the reference: each stop is at a character that
// needs care, and the rest is the plain conversion.
TEST_P(FormRuns, EveryThreeByteCharacterOfThePlane) {
  std::string text;
  uint32_t run = 1;
  size_t in_run = 0;
  for (uint32_t code_point = 0x800; code_point < 0x10000; ++code_point) {
    if (code_point >= 0xD800 && code_point < 0xE000) continue;
    text += utf8_of(code_point);
    if (++in_run == run) {
      text += run % 3 == 0 ? "\r\n" : "a";
      in_run = 0;
      run = run % 20 + 1;
    }
  }
  for (bool lf : {false, true}) {
    for (size_t at = 0; at < text.size();) {
      form_run r = expect_utf8_run(text.substr(at, 256), lf);
      at += r.consumed;
      if (at >= text.size()) break;
      // Past the character that needs care (a sequence or a byte), as the caller goes on.
      uint32_t code_point = 0;
      int length = utf8_sequence_at(reinterpret_cast<const unsigned char*>(text.data()) + at,
                                    text.size() - at, code_point);
      at += length > 0 ? static_cast<size_t>(length) : 1;
    }
  }
}

// Random mixes of every kind of piece, cut at every length near the vector sizes.
TEST_P(FormRuns, RandomMixesAndTheirEnds) {
  const std::string pieces[] = {"Message  #1 ID000001 Ann\r\n",
                                "\n",
                                "\r\n",
                                "x",
                                "0123456789abcdef",
                                "\xE3\x81\x82",
                                "\xE6\x9B\xB8",
                                "\xE3\x80\x81",
                                "\xEF\xBD\xB7",  // あ 書 、 ｷ (single byte)
                                "\xEF\xBB\xBF",
                                "\xE2\x82\xAC",
                                "\xE0\xA0\x80",
                                "\xED\x9F\xBF",  // U+FEFF € U+0800 U+D7FF
                                "\xE0\x80\xAF",
                                "\xE0\x82\xA7",
                                "\xF4\xB8\x80\x80",
                                "\xF6\xB8\x80",
                                "\xED\xA0\x80",
                                "\xE3\x81",
                                "\xE3",  // overlong, bad leads, surrogate, cuts
                                "\xC2\xA7",
                                "\xF0\x9F\x98\x80",
                                "\x82\xA0",
                                "\xFF",
                                "\x80"};
  std::mt19937 random(GetParam() == vector_level::scalar ? 1 : 2);
  for (int trial = 0; trial < 400; ++trial) {
    std::string text;
    size_t count = random() % 60;
    bool japanese = trial % 2 == 0;  // long runs of the common characters
    for (size_t k = 0; k < count; ++k) {
      size_t piece =
          japanese && random() % 4 != 0 ? 5 + random() % 4 : random() % std::size(pieces);
      text += pieces[piece];
    }
    for (bool lf : {false, true}) expect_utf8_run(text, lf);
  }
}

// The LF kernel copies every byte, each LF as CR LF, and stops only within the last 64 bytes.
TEST_P(FormRuns, LfRunsWriteEachLfAsCrLf) {
  std::mt19937 random(7);
  for (int trial = 0; trial < 300; ++trial) {
    size_t size = random() % 300;
    std::vector<unsigned char> in(size);
    for (unsigned char& c : in) {
      c = random() % 5 == 0 ? '\n' : static_cast<unsigned char>(random());
    }
    if (trial % 7 == 0) std::fill(in.begin(), in.end(), '\n');
    std::vector<unsigned char> out(2 * size);
    form_run run = lf_form_runs(in.data(), in.size(), out.data());
    ASSERT_LE(run.consumed, size);
    EXPECT_LE(size - run.consumed, 64u);
    std::string expected;
    for (size_t i = 0; i < run.consumed; ++i) {
      if (in[i] == '\n') expected += '\r';
      expected += static_cast<char>(in[i]);
    }
    EXPECT_EQ(expected.size(), run.produced);
    EXPECT_TRUE(expected ==
                std::string(out.begin(), out.begin() + static_cast<long>(run.produced)));
  }
}

}  // namespace
}  // namespace zepra
