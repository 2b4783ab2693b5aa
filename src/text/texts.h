// Every fixed text of the tool, as the CP932 (Shift-JIS) bytes it writes.
//
// The texts are typed once, in UTF-8, in texts.inc (which says how to add one); each carries
// its UTF-8 form beside the CP932 bytes made from it while compiling. Formats keep "\n" as
// written: the formatter writes each as CR LF.
#ifndef ZEPRA_TEXT_TEXTS_H_
#define ZEPRA_TEXT_TEXTS_H_

#include <span>
#include <string_view>

namespace zepra {

struct fixed_text {
  std::string_view sjis;    // the bytes written
  std::u8string_view utf8;  // the same text, readable

  constexpr operator std::string_view() const { return sjis; }
};

namespace texts {

// kModePosts, kUsage, ... as texts.inc names them, with what each is.
#define ZEPRA_TEXT(name, utf8) extern const fixed_text name;
#include "text/texts.inc"
#undef ZEPRA_TEXT

// Every text above, once each, in the order of texts.inc.
std::span<const fixed_text* const> all();

}  // namespace texts
}  // namespace zepra

#endif  // ZEPRA_TEXT_TEXTS_H_
