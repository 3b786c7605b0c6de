#pragma once

#include <array>
#include <string>

#include "commands/reply.h"

namespace zuzhra {

// The fields of the group "Založení služby".
struct FoundingForm {
    std::string name;        // Edit3
    int category = 0;        // RadioGroup1 item index + 1; 0 = nothing selected
    std::string multiplier;  // Edit21
    struct Row {
        std::string letter;  // Edit5 / Edit7 / Edit9
        std::string share;   // Edit6 / Edit8 / Edit10
        std::string trees;   // Edit4 / Edit22 / Edit23
    };
    std::array<Row, kFounderRows> rows;
};

// Button3Click. All changes are made before it returns.
Reply FoundService(GameState& state, const FoundingForm& form);
// Button9Click (Edit19): the change waits for the box (reply.afterBox).
Reply ProtectService(const GameState& state, const std::string& edit19);
// Button11Click (Edit20): the change waits for the box (reply.afterBox).
Reply CancelService(const GameState& state, const std::string& edit20);

}  // namespace zuzhra
