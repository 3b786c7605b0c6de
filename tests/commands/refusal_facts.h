#pragma once

// The facts line of a refusal that names a field, written readably. `field`
// is the field's label as the box names it: "„Kdo“", "„Podíl“ hráče 2".

#include <string>
#include <string_view>

#include "czech_text.h"

namespace zuzhra {

inline std::string Empty(std::u8string_view field) {
    return Cz(u8"Pole ") + Cz(field) + Cz(u8" je prázdné.");
}

// `first`: the byte the field begins with.
inline std::string NotALetter(std::u8string_view field, char first) {
    return Cz(u8"Pole ") + Cz(field) + Cz(u8" začíná znakem „") + first +
           Cz(u8"“, ne velkým písmenem A až Z.");
}

// A founder row after the first, which the at sign leaves empty.
inline std::string NeitherLetterNorAt(std::u8string_view field, char first) {
    return Cz(u8"Pole ") + Cz(field) + Cz(u8" začíná znakem „") + first +
           Cz(u8"“, ne velkým písmenem A až Z ani znakem @.");
}

}  // namespace zuzhra
