/*
 * Turns a command's typed fields into player numbers, tree numbers and names, passing over each
 * field that names nothing instead of reporting it. The lists follow the order of the fields and
 * keep duplicates.
 */
#include "commands/entered.h"

#include <optional>

#include "commands/command_rules.h"
#include "commands/tree_commands.h"
#include "game/conversions.h"
#include "game/game_state.h"

namespace zuzhra {
namespace {

std::optional<int> TreeOf(const std::string& text) {
    try {
        const int32_t tree = StrToInt(text);
        // The range is tested on the full number, so 300 is left out, not wrapped to another tree.
        if (tree >= 1 && tree <= kTrees) return tree;
    } catch (const ConversionError&) {
        // Not a number: no tree was named.
    }
    return std::nullopt;
}

}  // namespace

std::vector<int> EnteredPlayers(const Entered& entered) {
    std::vector<int> players;
    // A character without a code stands in the bytes as '?', so a field that begins with one gives
    // 0 and is skipped.
    for (const FieldValue& field : entered.players)
        if (const int player = commands_detail::FirstLetterPlayer(field.bytes); player != 0)
            players.push_back(player);
    return players;
}

std::vector<int> EnteredTrees(const Entered& entered) {
    std::vector<int> trees;
    for (const FieldValue& field : entered.trees)
        if (const std::optional<int> tree = TreeOf(field.bytes)) trees.push_back(*tree);
    // Trees from addresses come after those typed as numbers, so a tree entered both ways is
    // listed twice.
    for (const FieldValue& field : entered.addresses)
        if (const std::optional<int> tree = TreeOf(AddressTreeText(field.bytes)))
            trees.push_back(*tree);
    return trees;
}

std::vector<std::string> EnteredNames(const Entered& entered) {
    std::vector<std::string> names;
    for (const FieldValue& field : entered.names)
        if (!field.bytes.empty()) names.push_back(field.bytes);
    return names;
}

}  // namespace zuzhra
