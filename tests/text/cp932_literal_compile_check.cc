// Compiled by the suite, never linked: a text that is not CP932 must stop the compilation.
//
// With no macro set the text compiles; ZEPRA_CHECK_LACKED gives a character that CP932 lacks,
// ZEPRA_CHECK_ILL_FORMED bytes that are no UTF-8.
#include "text/cp932_literal.h"

#if defined(ZEPRA_CHECK_LACKED)
constexpr auto kBytes = zepra::to_cp932(u8"100€");
#elif defined(ZEPRA_CHECK_ILL_FORMED)
constexpr auto kBytes = zepra::to_cp932(u8"\xC0\xAF");
#else
constexpr auto kBytes = zepra::to_cp932(u8"妖分");
#endif
static_assert(kBytes.size > 0);
