// Compiled by the tests, never linked: with NO_CODE or NOT_UTF8 defined the
// text below must stop the build, and the compiler's message must name the
// reason; with neither it must compile, so that a failure means the text.

#include "game/cp1250.h"

using zuzhra::operator""_cp1250;

#if defined(NO_CODE)
constexpr auto kText = u8"Peña"_cp1250;  // ñ is not in the code page
#elif defined(NOT_UTF8)
constexpr auto kText = u8"\xC3"_cp1250;  // a lead byte without its continuation
#else
constexpr auto kText = u8"Příliš žluťoučký kůň"_cp1250;
#endif

static_assert(!kText.empty());
