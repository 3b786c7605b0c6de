#pragma once

// A press of one of the panel's buttons with what its fields held: the one
// way the console's own panel and a second station's enter the game.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "commands/entered.h"
#include "commands/field_value.h"
#include "commands/reply.h"

namespace zuzhra {

// Numbered as the panel's buttons are (Button2 registers a tree).
enum class PanelButton {
    ShowPlayers = 1,
    Register = 2,
    Found = 3,
    Send = 4,
    Sell = 5,
    NextPeriod = 6,
    Countdown = 7,
    Hack = 8,
    Protect = 9,
    Backup = 10,
    Cancel = 11,
    Buy = 12,
};

struct PanelCommand {
    PanelButton button = PanelButton::ShowPlayers;
    // In the order the command's Field enum counts them; the founding's
    // category is its number "1" to "5" as text, anything else none chosen.
    std::vector<FieldValue> fields;
};

// How many fields the button's command reads.
size_t FieldCount(PanelButton button);
// The name a station sends for the button ("poslani"), and the button of a
// name; none for a name of no button.
std::string_view WireName(PanelButton button);
std::optional<PanelButton> ButtonNamed(std::string_view name);
// A command of a station's message: none when the button is unknown or the
// fields are not as many as it reads.
std::optional<PanelCommand> MakePanelCommand(std::string_view name, std::vector<FieldValue> fields);

// A button whose command is a function over the game (registration,
// founding, money, trees, protection, cancellation): that function, what it
// names in the journal when it is refused (the group's title, Windows-1250),
// and what was entered, for the journal's search.
struct GameCommand {
    std::function<Reply(GameState&)> run;
    std::string what;
    Entered entered;
};
std::optional<GameCommand> GameCommandOf(const PanelCommand& command);

}  // namespace zuzhra
