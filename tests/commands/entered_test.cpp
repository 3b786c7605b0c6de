// What a refused command was entered for: the players, trees and names the
// journal's row keeps, read from the fields as the commands read them.

#include "commands/entered.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "czech_text.h"

namespace zuzhra {
namespace {

// An expected player is the place of the first byte after the at sign, so "B" gives 2 and "Q"
// gives 17. Small letters, blanks, empty fields and bytes above Z add nothing, while a repeated
// letter is kept twice.
TEST(Entered, PlayersAreTheFieldsThatBeginWithALetter) {
    const struct {
        const char* what;
        std::vector<FieldValue> fields;
        std::vector<int> players;
    } cases[] = {
        {"two letters", {"B", "Q"}, {2, 17}},
        {"a word by its first letter", {"Bob", "zoe"}, {2}},
        {"the at sign, a digit, a blank, nothing", {"@", "1", " A", ""}, {}},
        {"an accented capital", {"\x8A"}, {}},
        {"a letter before a character without a code", {FieldValue("C?", "U+1F600")}, {3}},
        {"the same player twice", {"A", "A"}, {1, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(EnteredPlayers({.players = c.fields}), c.players);
    }
}

TEST(Entered, TreesAreTheNumbersThatNameOne) {
    const struct {
        const char* what;
        Entered entered;
        std::vector<int> trees;
    } cases[] = {
        {"a number", {.trees = {"7"}}, {7}},
        {"written in hexadecimal", {.trees = {"$FF"}}, {255}},
        {"no tree of the game", {.trees = {"0", "256", "-3"}}, {}},
        {"leading blanks, which the sale skips too", {.trees = {" 7"}}, {7}},
        {"no number", {.trees = {"7a", "7 ", ""}}, {}},
        {"an address by its last part", {.addresses = {"10.0.0.007", "10.0.1.300"}}, {7}},
        {"an address that ends in its dot", {.addresses = {"10.0.0."}}, {}},
        {"a number and an address", {.trees = {"9"}, .addresses = {"10.0.0.3"}}, {9, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(EnteredTrees(c.entered), c.trees);
    }
}

TEST(Entered, NamesAreAsTypedButNotEmpty) {
    // The single blank must survive, since only an entry of no bytes at all counts as empty.
    const Entered entered{.names = {Cz(u8"Obchůdek"), "", " "}};
    EXPECT_EQ(EnteredNames(entered), (std::vector<std::string>{Cz(u8"Obchůdek"), " "}));
    EXPECT_TRUE(EnteredNames({}).empty());
}

}  // namespace
}  // namespace zuzhra
