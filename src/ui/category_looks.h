#pragma once

// What only the screen needs of the categories: the colour of a
// category's curve and list, and where its list stands in the players'
// window. The names, headers and letters are the game's (game/texts.h).

#include <QColor>
#include <iterator>

#include "game/game_state.h"

namespace zuzhra {

struct CategoryLook {
    int red, green, blue;
    int listLeft;  // design pixels; every list is 153 wide from top 320

    QColor Colour() const { return QColor(red, green, blue); }
};

// Row 0 is for a slot without a category, which only a damaged file brings.
inline constexpr CategoryLook kCategoryLooks[] = {
    {0, 0, 0, 0},        //
    {0, 128, 0, 24},     // E-mail
    {0, 0, 255, 176},    // Vyhledávač
    {128, 128, 0, 328},  // Chat
    {255, 0, 0, 480},    // E-shop
    {255, 0, 255, 632},  // Sociální síť
};
static_assert(std::size(kCategoryLooks) == kCategories + 1, "one look for every category");

}  // namespace zuzhra
