#pragma once

#include <optional>
#include <string>

#include "game/conversions.h"
#include "game/game_state.h"

namespace zuzhra {

// A change that the command makes only once the operator has closed its
// message box (protection and cancellation), so that a timer pass running
// inside the box still sees the game as it was.
struct DeferredChange {
    enum class Kind { None, Protect, Cancel };
    Kind kind = Kind::None;
    int slot = 0;
};

// What a command hands back to its handler: the text of the one message box,
// the event-log line to insert once the box is closed (empty on a rejection)
// and any change that waits for the box. Changes that come before the box
// have already been made to the GameState when the command returns.
struct Reply {
    std::string message;
    std::string logLine;
    DeferredChange afterBox;
    // A rejection caused by one field names it, as the command's Field enum
    // counts its fields, so that the panel can take the game master back there.
    std::optional<int> wrongField;
};

// A number that did not convert, and the field it was typed into. what() is
// the conversion error's own text, unchanged.
class FieldConversionError : public ConversionError {
  public:
    FieldConversionError(const ConversionError& error, int field)
        : ConversionError(error), field(field) {}
    int field;
};

// Makes the deferred change of a reply; nothing for Kind::None.
void ApplyAfterBox(GameState& state, const DeferredChange& change);

}  // namespace zuzhra
