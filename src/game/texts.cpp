/*
 * Turns numbers of the game into text to show. A category or state outside the known values comes
 * out as its plain number, so an odd entry stays visible.
 */
#include "game/texts.h"

namespace zuzhra {

std::string CategoryText(int category) {
    if (category >= 1 && category <= kCategories) return std::string(kCategoryRows[category].name);
    return std::to_string(category);
}

std::string ServiceStateText(int state) {
    switch (state) {
        case kStateNormal:
            return {};
        case kStateProtected:
            return std::string(u8"chráněná"_cp1250);
        case kStateHacked:
            return std::string(u8"hacknutá"_cp1250);
    }
    return std::to_string(state);
}

std::string TreeList(const std::vector<int>& trees) {
    std::string text;
    // The separator goes before every tree but the first; an empty list gives empty text.
    for (const int tree : trees) text += (text.empty() ? "" : ", ") + std::to_string(tree);
    return text;
}

std::string GroupedNumber(long long value, char gap) {
    // Through the unsigned magnitude, which the least number has too.
    const unsigned long long magnitude =
        value < 0 ? 0ULL - static_cast<unsigned long long>(value) : value;
    const std::string digits = std::to_string(magnitude);
    std::string text = value < 0 ? "-" : "";
    for (size_t i = 0; i < digits.size(); ++i) {
        // A gap goes where a multiple of three digits is left: 1234567 gets one at i = 1 and i =
        // 4, while i > 0 keeps 123456 from starting with one.
        if (i > 0 && (digits.size() - i) % 3 == 0) text += gap;
        text += digits[i];
    }
    return text;
}

}  // namespace zuzhra
