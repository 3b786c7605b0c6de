#pragma once

#include <array>
#include <string>
#include <string_view>

#include "commands/field_value.h"
#include "commands/reply.h"

namespace zuzhra {

// The fields of the group "Založení služby".
struct FoundingForm {
    FieldValue name;        // Edit3
    int category = 0;       // RadioGroup1 item index + 1; 0 = nothing selected
    FieldValue multiplier;  // Edit21
    struct Row {
        FieldValue letter;  // Edit5 / Edit7 / Edit9
        FieldValue share;   // Edit6 / Edit8 / Edit10
        FieldValue trees;   // Edit4 / Edit22 / Edit23
    };
    std::array<Row, kFounderRows> rows;
};

// The founding's fields as the panel lays them out, for Reply::wrongField and
// FieldConversionError; Count is how many there are. The fields of a row
// follow those of the row before, three apart.
enum class FoundingField {
    Name,        // Edit3
    Category,    // RadioGroup1
    Multiplier,  // Edit21
    Row1Letter,  // Edit5
    Row1Share,   // Edit6
    Row1Trees,   // Edit4
    Row2Letter,  // Edit7
    Row2Share,   // Edit8
    Row2Trees,   // Edit22
    Row3Letter,  // Edit9
    Row3Share,   // Edit10
    Row3Trees,   // Edit23
    Count
};
// The one field of protection and of cancellation.
enum class ServiceNameField { Name, Count };

// The field's label on the panel, as a refusal names it: "„Podíl“ hráče 2".
std::string_view FieldLabel(FoundingField field);
std::string_view FieldLabel(ServiceNameField field);

// Every function refuses a field that holds a character without a code, and
// a number that does not convert, with FieldConversionError naming the field.
// Button3Click. All changes are made before it returns.
Reply FoundService(GameState& state, const FoundingForm& form);
// Button9Click (Edit19): the change waits for the box (reply.afterBox).
Reply ProtectService(const GameState& state, const FieldValue& name);
// Button11Click (Edit20): the change waits for the box (reply.afterBox).
Reply CancelService(const GameState& state, const FieldValue& name);

}  // namespace zuzhra
