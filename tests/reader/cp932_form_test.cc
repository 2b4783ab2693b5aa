// The conversion into the CP932 CR LF form: each rule on its own bytes, and the same output
// however the input is cut into chunks.
#include "reader/cp932_form.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "support/vector_levels.h"

namespace zepra {
namespace {

// The first field turns the UTF-8 rule on and the second the line-end rule. They are independent,
// so kUtf8 must leave a bare LF alone and kLf must leave UTF-8 bytes alone.
constexpr form_conversion kUtf8{true, false};
constexpr form_conversion kLf{false, true};
constexpr form_conversion kBoth{true, true};

// A u8 literal has char8_t elements in C++20, which do not convert to std::string, hence the cast.
// The size comes from the view, so a NUL inside the text would be kept.
std::string bytes(std::u8string_view utf8) {
  return std::string(reinterpret_cast<const char*>(utf8.data()), utf8.size());
}

// One input with its exact output. `replaced` counts only the characters that had no CP932 form
// and became 〓 (81 AC), so a 〓 already in the input adds nothing.
struct form_case {
  const char* name;
  form_conversion conversion;
  std::string input;
  std::string expected;
  uint64_t replaced;
};

// Malformed input is written as hex escapes and must come out unchanged. "\xE3\x81" "A" is split
// in two because a hex escape would otherwise take the A as a further digit. In E3 E3 81 82 the
// first E3 has no continuation byte and is copied, then E3 81 82 becomes 82 A0. The LF rule does
// not look at the byte before, so CR LF becomes CR CR LF.
const form_case kCases[] = {
    {"ASCII stays", kUtf8, "Message  #1 ~\\\r\n", "Message  #1 ~\\\r\n", 0},
    {"hiragana", kUtf8, bytes(u8"あいう"), "\x82\xA0\x82\xA2\x82\xA4", 0},
    {"kanji", kUtf8, bytes(u8"書き込み"), "\x8F\x91\x82\xAB\x8D\x9E\x82\xDD", 0},
    {"wave dash U+301C", kUtf8, "\xE3\x80\x9C", "\x81\x60", 0},
    {"full-width tilde U+FF5E", kUtf8, "\xEF\xBD\x9E", "\x81\x60", 0},
    {"em dash U+2014 is the CP932 horizontal bar", kUtf8, "\xE2\x80\x94", "\x81\x5C", 0},
    {"yen sign is the single byte 5C", kUtf8, "\xC2\xA5", "\x5C", 0},
    {"small roman numeral one is the IBM code", kUtf8, "\xE2\x85\xB0", "\xFA\x40", 0},
    {"half-width katakana", kUtf8, bytes(u8"ｷﾀ━"), "\xB7\xC0\x84\xAA", 0},
    {"〓 itself is not counted", kUtf8, bytes(u8"〓"), "\x81\xAC", 0},
    {"an emoji becomes 〓", kUtf8, "a\xF0\x9F\x98\x80z", "a\x81\xACz", 1},
    {"é and € become 〓", kUtf8, bytes(u8"é€"), "\x81\xAC\x81\xAC", 2},
    {"a BOM inside the text is dropped, not counted", kUtf8, "a\xEF\xBB\xBF\xEF\xBB\xBFM", "aM", 0},
    {"tag characters vanish", kUtf8, "\xF0\x9F\x8F\xB4\xF3\xA0\x81\xA7\xF3\xA0\x81\xBF", "\x81\xAC",
     1},
    {"overlong forms stay", kUtf8, "\xC0\xAF\xC1\xBF\xE0\x80\xAF\xF0\x80\x80\xAF",
     "\xC0\xAF\xC1\xBF\xE0\x80\xAF\xF0\x80\x80\xAF", 0},
    {"a surrogate stays", kUtf8, "\xED\xA0\x80", "\xED\xA0\x80", 0},
    {"past U+10FFFF stays", kUtf8, "\xF4\x90\x80\x80\xF5\x80", "\xF4\x90\x80\x80\xF5\x80", 0},
    {"CP932 bytes stay", kUtf8, "\x8F\x91\x82\xAB\xB1", "\x8F\x91\x82\xAB\xB1", 0},
    {"a lead byte before ASCII stays", kUtf8,
     "\xE3\x81"
     "A",
     "\xE3\x81"
     "A",
     0},
    {"a sequence cut by the end stays", kUtf8, "ab\xE3\x81", "ab\xE3\x81", 0},
    {"a well-formed sequence after a stray lead", kUtf8, "\xE3\xE3\x81\x82", "\xE3\x82\xA0", 0},
    {"LF stays without the LF rule", kUtf8, "a\nb\r\n", "a\nb\r\n", 0},
    {"each LF becomes CR LF", kLf, "a\nb\r\nc\n\n", "a\r\nb\r\r\nc\r\n\r\n", 0},
    {"the LF rule alone keeps UTF-8 bytes", kLf, "\xE3\x81\x82\n", "\xE3\x81\x82\r\n", 0},
    {"both", kBoth, bytes(u8"あ\nい\r\n😀\n"), "\x82\xA0\r\n\x82\xA2\r\r\n\x81\xAC\r\n", 1},
    {"nothing", kBoth, "", "", 0},
};

// Each rule alone, and all of them in one text long enough for the vector kernels, at every
// vector level.
TEST(Cp932Form, EachRule) {
  testing::for_each_vector_level([] {
    for (const form_case& c : kCases) {
      uint64_t replaced = 0;
      EXPECT_EQ(c.expected, cp932_form_of(c.conversion, c.input, &replaced)) << c.name;
      EXPECT_EQ(c.replaced, replaced) << c.name;
      // あ takes three bytes in UTF-8, so shifts 0, 1 and 2 cover the possible offsets of a
      // character's first byte modulo three.
      for (int shift = 0; shift < 3; ++shift) {  // inside runs of あ, at every place of a lane
        std::string a = bytes(u8"あ");
        std::string before(40 * 3 + shift, 'x');
        // Overwrites 60 of the x bytes with 20 characters. `before` is then `shift` x bytes, the
        // 20 characters and 60 more x bytes, so the text changes between multi-byte and ASCII.
        for (int k = 0; k < 20; ++k) before.replace(static_cast<size_t>(shift + 3 * k), 3, a);
        std::string run;
        for (int k = 0; k < 20; ++k) run += a;
        std::string run_form = cp932_form_of(c.conversion, run);
        std::string expected_before = cp932_form_of(c.conversion, before);
        // The conversion adds to the counter instead of setting it, so the count from the short
        // input above must be cleared first.
        replaced = 0;
        // The expected output is put together from parts converted separately. This holds even for
        // an input that ends in a cut sequence such as E3 81, because the run after it begins with
        // E3, which cannot complete it.
        EXPECT_EQ(expected_before + run_form + c.expected + run_form,
                  cp932_form_of(c.conversion, before + run + c.input + run, &replaced))
            << c.name << " shift " << shift;
        EXPECT_EQ(c.replaced, replaced) << c.name;
      }
    }
  });
}

// Converts `input` as two chunks cut at `cut`: the bytes the first keeps back begin the second.
std::string converted_in_two(form_conversion conversion, std::string_view input, size_t cut,
                             uint64_t& replaced) {
  // Sized for the greatest growth of the whole input, so both chunks fit one after the other. The
  // unused tail is cut off at the end.
  std::string out(input.size() * kMaxFormGrowth, '\0');
  auto* in = reinterpret_cast<const unsigned char*>(input.data());
  auto* dst = reinterpret_cast<unsigned char*>(out.data());
  // The `false` says that more input follows, so a sequence cut by the chunk's end may be left
  // unconsumed instead of being copied as malformed bytes.
  form_step first = convert_to_cp932_form(conversion, in, cut, false, dst);
  // The longest UTF-8 sequence has four bytes, so a cut one has at most three. The addition stands
  // on the left because cut - 3 would wrap around for a small cut.
  EXPECT_GE(first.consumed + 3, cut) << "keeps back more than a cut sequence";
  form_step second = convert_to_cp932_form(
      conversion, in + first.consumed, input.size() - first.consumed, true, dst + first.produced);
  // With the last flag set nothing may be kept back: a sequence cut by the real end is copied as
  // it stands.
  EXPECT_EQ(input.size() - first.consumed, second.consumed);
  replaced = first.replaced + second.replaced;
  out.resize(first.produced + second.produced);
  return out;
}

TEST(Cp932Form, TheSameOutputWhereverTheChunksAreCut) {
  std::string mixed = bytes(u8"Message  #1 あい\n書😀é\r\nｷﾀ〜～\n") +
                      "\xE3\x81\xF0\x9F\x98\xE3\xE3\x81\x82\xC0\xAF\xED\xA0\x80\n\x8F\x91" +
                      bytes(u8"最後") + "\xF3\xA0\x81\xA7" + "\xE3\x81";
  testing::for_each_vector_level([&mixed] {
    for (form_conversion conversion : {kUtf8, kLf, kBoth}) {
      uint64_t whole_replaced = 0;
      std::string whole = cp932_form_of(conversion, mixed, &whole_replaced);
      // Both ends are included, so the first chunk is empty once and the second is empty once.
      for (size_t cut = 0; cut <= mixed.size(); ++cut) {
        uint64_t replaced = 0;
        EXPECT_EQ(whole, converted_in_two(conversion, mixed, cut, replaced)) << "cut at " << cut;
        EXPECT_EQ(whole_replaced, replaced) << "cut at " << cut;
      }
    }
  });
}

// Cut where cp932_form_kept_back says, the two pieces convert each on its own as whole inputs
// (as blocks converted on different threads do), and it keeps back what the chunked
// conversion keeps back.
TEST(Cp932Form, PiecesCutBeforeTheKeptBytesConvertOnTheirOwn) {
  // Besides the cut sequences of the test above, this holds F4 90 and E0 9F, whose second byte
  // already rules out a valid character, and F0 90 80, a valid start that the LF breaks off.
  std::string mixed = bytes(u8"Message  #1 あい\n書😀é\r\nｷﾀ〜～\n") +
                      "\xE3\x81\xF0\x9F\x98\xE3\xE3\x81\x82\xC0\xAF\xED\xA0\x80\xF4\x90\xE0\x9F" +
                      "\xF0\x90\x80\n\x8F\x91" + bytes(u8"最後") + "\xF3\xA0\x81\xA7" + "\xE3\x81";
  auto* in = reinterpret_cast<const unsigned char*>(mixed.data());
  for (form_conversion conversion : {kUtf8, kLf, kBoth}) {
    uint64_t whole_replaced = 0;
    std::string whole = cp932_form_of(conversion, mixed, &whole_replaced);
    for (size_t cut = 0; cut <= mixed.size(); ++cut) {
      size_t kept = cp932_form_kept_back(conversion, in, cut);
      std::string out(cut * kMaxFormGrowth, '\0');
      form_step step = convert_to_cp932_form(conversion, in, cut, false,
                                             reinterpret_cast<unsigned char*>(out.data()));
      EXPECT_EQ(cut - step.consumed, kept) << "cut at " << cut;
      // Set once for both pieces: the two calls below add up, and the sum must equal the count of
      // the whole.
      uint64_t replaced = 0;
      std::string first = cp932_form_of(conversion, mixed.substr(0, cut - kept), &replaced);
      std::string second = cp932_form_of(conversion, mixed.substr(cut - kept), &replaced);
      EXPECT_EQ(whole, first + second) << "cut at " << cut;
      EXPECT_EQ(whole_replaced, replaced) << "cut at " << cut;
    }
  }
}

TEST(Cp932Form, GrowsAtMostTwice) {
  // A bare LF is one byte and becomes two, so 1000 of them give 2000. The two-byte é becomes the
  // two-byte 〓, so 500 of them stay at 1000 bytes.
  std::string lfs(1000, '\n');
  EXPECT_EQ(2000u, cp932_form_of(kBoth, lfs).size());
  std::string two_byte;
  for (int i = 0; i < 500; ++i) two_byte += "\xC3\xA9";  // é, 2 bytes each, as 〓
  EXPECT_EQ(1000u, cp932_form_of(kUtf8, two_byte).size());
}

}  // namespace
}  // namespace zepra
