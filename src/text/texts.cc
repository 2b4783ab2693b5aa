// The fixed texts: the CP932 bytes of each UTF-8 text of texts.inc, made while compiling.
#include "text/texts.h"

#include "text/cp932_literal.h"
#include "text/version.h"

// The first line of the usage text is laid out for a name of 15 bytes: a version "x.yy".
static_assert(sizeof("zepra.exe v" ZEPRA_VERSION_SHORT) - 1 == 15);

namespace zepra::texts {

// Each text's bytes (kNameBytes, in this file only) and the text that shows them.
#define ZEPRA_TEXT(name, utf8)                 \
  constexpr auto name##Bytes = to_cp932(utf8); \
  constinit const fixed_text name = {name##Bytes.view(), utf8};
#include "text/texts.inc"
#undef ZEPRA_TEXT

namespace {
const fixed_text* const kAll[] = {
#define ZEPRA_TEXT(name, utf8) &name,
#include "text/texts.inc"
#undef ZEPRA_TEXT
};
}  // namespace

std::span<const fixed_text* const> all() { return kAll; }

}  // namespace zepra::texts
