#pragma once

#include <string>
#include <vector>

#include "commands/field_value.h"

namespace zuzhra {

// What the game master typed into a command's fields, sorted by what each
// field names. A refused command changes nothing, so nothing of the game says
// whom it was for; its journal row keeps what was entered instead, and the
// overview's search finds it by a player's letter, a tree's number or a part
// of a service's name, as it finds the commands that were carried out.
struct Entered {
    std::vector<FieldValue> players = {};    // fields of a player's letter
    std::vector<FieldValue> trees = {};      // fields of a tree's number
    std::vector<FieldValue> addresses = {};  // fields of an IP address, which names its tree
    std::vector<FieldValue> names = {};      // fields of a service's name
};

// The players of the fields that begin with a letter 'A' to 'Z', as the
// commands read them, in the order of the fields.
std::vector<int> EnteredPlayers(const Entered& entered);
// The trees of the fields whose number converts and names a tree (1 to 255);
// an address by its last part, as the registration reads it.
std::vector<int> EnteredTrees(const Entered& entered);
// The names typed, but not the empty ones.
std::vector<std::string> EnteredNames(const Entered& entered);

}  // namespace zuzhra
