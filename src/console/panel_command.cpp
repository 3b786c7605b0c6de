/*
 * Turns a pressed button, or the name a station sent for it, into something that can be run over
 * the game. One table ties each button to its wire name, field count and title, and the lookups in
 * both directions read it. A station's message passes through MakePanelCommand, which refuses an
 * unknown name or a wrong number of fields; GameCommandOf then builds the function, its title and
 * the entered values. Nothing here changes the game: that happens when the caller invokes the
 * returned function with a GameState.
 */
#include "console/panel_command.h"

#include <algorithm>
#include <iterator>

#include "commands/service_commands.h"
#include "commands/tree_commands.h"
#include "game/cp1250.h"

namespace zuzhra {

namespace {

struct ButtonRow {
    PanelButton button;
    std::string_view wire;
    size_t fields;
    std::string_view title;  // the group's title on the panel
};

// The counts taken from the Field enums follow those enums by themselves; the plain 0 and 1 must
// be kept in step by hand.
constexpr ButtonRow kButtons[] = {
    {PanelButton::ShowPlayers, "vizualizace", 0, u8"Spustit vizualizaci"_cp1250},
    {PanelButton::Register, "registrace", static_cast<size_t>(RegisterField::Count),
     u8"Registrace stromu"_cp1250},
    {PanelButton::Found, "zalozeni", static_cast<size_t>(FoundingField::Count),
     u8"Založení služby"_cp1250},
    {PanelButton::Send, "poslani", static_cast<size_t>(SendField::Count), u8"Poslání peněz"_cp1250},
    {PanelButton::Sell, "prodani", static_cast<size_t>(SellField::Count),
     u8"Prodání stromu"_cp1250},
    {PanelButton::NextPeriod, "dalsi_obdobi", 0, u8"Další období"_cp1250},
    {PanelButton::Countdown, "odpocet", 1, u8"Odpočet"_cp1250},
    {PanelButton::Hack, "hack", 1, u8"Hacknout služby"_cp1250},
    {PanelButton::Protect, "ochrana", static_cast<size_t>(ServiceNameField::Count),
     u8"Ochránit službu"_cp1250},
    {PanelButton::Backup, "zaloha", 0, u8"Uložit zálohu"_cp1250},
    {PanelButton::Cancel, "zruseni", static_cast<size_t>(ServiceNameField::Count),
     u8"Zrušení služby"_cp1250},
    {PanelButton::Buy, "nakup", static_cast<size_t>(BuyField::Count), u8"Nákup stromu"_cp1250},
};

// Every PanelButton must have its row in kButtons, because the search result is dereferenced as it
// is; a new button needs its row first.
const ButtonRow& RowOf(PanelButton button) {
    return *std::find_if(std::begin(kButtons), std::end(kButtons),
                         [button](const ButtonRow& row) { return row.button == button; });
}

int CategoryOf(const FieldValue& field) {
    const std::string& text = field.bytes;
    // Exactly one digit counts: "3" gives 3, while "", "6" and "12" give 0, which stands for none
    // chosen.
    return text.size() == 1 && text[0] >= '1' && text[0] <= '5' ? text[0] - '0' : 0;
}

FoundingForm FormOf(const std::vector<FieldValue>& f) {
    FoundingForm form;
    form.name = f[static_cast<size_t>(FoundingField::Name)];
    form.category = CategoryOf(f[static_cast<size_t>(FoundingField::Category)]);
    form.multiplier = f[static_cast<size_t>(FoundingField::Multiplier)];
    for (size_t row = 0; row < form.rows.size(); ++row) {
        // Each row takes three consecutive fields, its letter first, so the third row (row 2)
        // reads offsets 6, 7 and 8 from Row1Letter; the order of FoundingField has to keep to
        // this.
        const size_t first = static_cast<size_t>(FoundingField::Row1Letter) + 3 * row;
        form.rows[row] = {f[first], f[first + 1], f[first + 2]};
    }
    return form;
}

}  // namespace

size_t FieldCount(PanelButton button) {
    return RowOf(button).fields;
}

std::string_view WireName(PanelButton button) {
    return RowOf(button).wire;
}

std::optional<PanelButton> ButtonNamed(std::string_view name) {
    for (const ButtonRow& row : kButtons)
        if (row.wire == name) return row.button;
    return std::nullopt;
}

std::optional<PanelCommand> MakePanelCommand(std::string_view name,
                                             std::vector<FieldValue> fields) {
    const std::optional<PanelButton> button = ButtonNamed(name);
    // The count must match exactly: "odpocet" with no field or with two gives none, just as an
    // unknown name does.
    if (!button || fields.size() != FieldCount(*button)) return std::nullopt;
    return PanelCommand{*button, std::move(fields)};
}

std::optional<GameCommand> GameCommandOf(const PanelCommand& command) {
    const std::vector<FieldValue>& f = command.fields;
    // A PanelCommand can also be filled without MakePanelCommand, so the count is checked again
    // before the fields are indexed below.
    if (f.size() != FieldCount(command.button)) return std::nullopt;
    GameCommand game;
    game.what = std::string(RowOf(command.button).title);
    switch (command.button) {
        case PanelButton::Register:
            // The capture copies the whole vector although `f` is a reference, so the function may
            // be kept and run after `command` is gone.
            game.run = [f](GameState& s) { return RegisterTree(s, f[0], f[1]); };
            game.entered = {.players = {f[0]}, .addresses = {f[1]}};
            break;
        case PanelButton::Found: {
            const FoundingForm form = FormOf(f);
            game.run = [form](GameState& s) { return FoundService(s, form); };
            game.entered = {
                .players = {form.rows[0].letter, form.rows[1].letter, form.rows[2].letter},
                .names = {form.name}};
            break;
        }
        case PanelButton::Send:
            game.run = [f](GameState& s) { return SendMoney(s, f[0], f[1], f[2]); };
            game.entered = {.players = {f[0], f[1]}};
            break;
        case PanelButton::Sell:
            game.run = [f](GameState& s) { return SellTree(s, f[0], f[1], f[2]); };
            game.entered = {.players = {f[0], f[1]}, .trees = {f[2]}};
            break;
        case PanelButton::Protect:
            game.run = [f](GameState& s) { return ProtectService(s, f[0]); };
            game.entered = {.names = {f[0]}};
            break;
        case PanelButton::Cancel:
            game.run = [f](GameState& s) { return CancelService(s, f[0]); };
            game.entered = {.names = {f[0]}};
            break;
        case PanelButton::Buy:
            game.run = [f](GameState& s) { return BuyTree(s, f[0], f[1]); };
            game.entered = {.players = {f[0]}};
            break;
        // ShowPlayers, NextPeriod, Countdown, Hack and Backup end here. The result is the same as
        // for a wrong field count, so the caller has to tell these buttons apart by itself.
        default:
            return std::nullopt;
    }
    return game;
}

}  // namespace zuzhra
