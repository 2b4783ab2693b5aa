// The vocabulary of the generated logs: Japanese words as CP932 bytes beside their UTF-8 form,
// and plain ASCII words and handles.
//
// The tables are fixed data. Every CP932 entry is whole characters (no cut double-byte
// character), holds no CR, LF, NUL or colon, and never begins with an end-of-body pattern, so
// text built from them can be cut at entry boundaries and still reads as the tool reads a body.
// A test re-encodes each UTF-8 form with CP932 and compares it with the bytes.
#ifndef ZEPRA_BENCH_CP932_WORDS_H_
#define ZEPRA_BENCH_CP932_WORDS_H_

#include <span>
#include <string_view>

namespace zepra::bench {

struct cp932_word {
  std::string_view bytes;   // CP932, as written to the log
  std::u8string_view utf8;  // the same text, readable
};

namespace words {

extern const std::span<const cp932_word> kNouns;
extern const std::span<const cp932_word> kParticles;
extern const std::span<const cp932_word> kPredicates;  // sentence endings
extern const std::span<const cp932_word> kAdverbs;
extern const std::span<const cp932_word> kInterjections;
extern const std::span<const cp932_word> kHalfWidth;  // half-width katakana, one byte each
extern const std::span<const cp932_word> kHandles;
extern const std::span<const cp932_word> kTitleEndings;
extern const std::span<const cp932_word> kSignatureRules;
// The 16 youbun strings of the generated settings file, in table order.
extern const std::span<const cp932_word> kYoubunStrings;
// Suffixes that turn a noun into a youbun string the generated text never holds.
extern const std::span<const cp932_word> kRareSuffixes;
// 16 youbun strings that begin like frequent words ("ですぅ", "にゃ", "なのだ") beside faces.
extern const std::span<const cp932_word> kNaturalYoubunStrings;
// 256 short strings: one or two characters, families with long shared prefixes, ASCII and
// full-width faces, kana and kanji words; many of them occur in natural text.
extern const std::span<const cp932_word> kShortYoubunStrings;
// Whole sentences of everyday posts, hiragana-heavy, their phrases separated by '/' (a byte
// that is never part of a double-byte character).
extern const std::span<const cp932_word> kPhrases;

extern const cp932_word kComma;
extern const cp932_word kFullStop;
extern const cp932_word kExclamation;
extern const cp932_word kQuestion;
extern const cp932_word kWideSpace;
extern const cp932_word kWideQuote;  // the full-width quotation prefix

// Every CP932 table above, for the encoding test.
std::span<const std::span<const cp932_word>> all_tables();

// ASCII text.
extern const std::span<const std::string_view> kAsciiWords;
extern const std::span<const std::string_view> kAsciiHandles;

}  // namespace words
}  // namespace zepra::bench

#endif  // ZEPRA_BENCH_CP932_WORDS_H_
