/*
 * Builds the JSON text of one player's page from the game's state, the last pass's board and the
 * journal. PlayerJson writes the single figures itself, then hands the same JsonWriter to
 * WriteTrees, WriteServices and WriteJournal, which add their arrays to the object it has open.
 * The order of calls is therefore the order of keys in the text. The weights are computed once and
 * shared, and the state, board and journal are only read.
 */
#include "console/player_json.h"

#include <optional>

#include "board/board_json.h"
#include "board/json_text.h"
#include "board/results.h"
#include "console/screen_text.h"
#include "game/texts.h"

namespace zuzhra {

namespace {

std::string CategoryName(int category) {
    // The range is checked before the table is indexed; a category outside 1 to kCategories gives
    // an empty name.
    return category >= 1 && category <= kCategories ? std::string(kCategoryRows[category].name)
                                                    : std::string();
}

const char* StateName(int state) {
    switch (state) {
        case kStateProtected:
            return "chranena";
        case kStateHacked:
            return "hacknuta";
    }
    return "";
}

const char* KindName(JournalRow::Kind kind) {
    switch (kind) {
        case JournalRow::Kind::Refused:
            return "odmitnuto";
        case JournalRow::Kind::Undo:
            return "vraceni";
        case JournalRow::Kind::Note:
            return "poznamka";
        // Leaves the switch for the last return, so a kind outside the enum would read "akce" too.
        case JournalRow::Kind::Action:
            break;
    }
    return "akce";
}

// A slot the game would find by its name: the trees that name another one
// work for no service a player can see.
bool IsService(const GameState& state, int slot) {
    // The range comes first because it guards the index into ServiceName: a tree's slot number may
    // lie outside the table.
    return slot >= 1 && slot <= kSlots && !state.ServiceName[slot].empty();
}

void WriteTrees(JsonWriter& json, const GameState& state, int player) {
    json.Key("stromy").BeginArray();
    for (int t = 1; t <= kTrees; ++t) {
        if (state.TreeOwner[t] != player) continue;
        const int slot = state.TreeService[t];
        const bool serves = IsService(state, slot);
        json.BeginObject();
        json.Key("cislo").Number(t);
        // A tree that serves nothing is still listed, with both texts empty, so the page shows all
        // the trees the player owns.
        json.Key("sluzba").String(serves ? FitForScreen(state.ServiceName[slot]) : std::string());
        json.Key("kategorie")
            .String(serves ? CategoryName(state.ServiceType[slot]) : std::string());
        json.EndObject();
    }
    json.EndArray();
}

// What the service's founders' line pays the player; none when the line
// names him nowhere. A founder in two columns is paid by both.
std::optional<int64_t> PaidTo(const Board* board, int slot, int player) {
    if (!board) return std::nullopt;
    // Stays empty until a payout matches, which keeps "not paid" (null on the page) apart from a
    // payout of 0. Two matching columns of 200 and 133 give 333.
    std::optional<int64_t> paid;
    for (const FounderPayout& payout : board->payouts)
        if (payout.slot == slot && payout.founder == player)
            paid = paid.value_or(0) + payout.amount;
    return paid;
}

void WriteServices(JsonWriter& json, const GameState& state, const Weights& weights,
                   const Board* board, int player) {
    json.Key("sluzby").BeginArray();
    for (int s = 1; s <= kSlots; ++s) {
        if (!IsService(state, s)) continue;
        int share = 0;
        // Kept apart from the share, so that a founder whose share is 0 still gets the service on
        // his page.
        bool founder = false;
        for (int f = 1; f <= kFounderRows; ++f)
            if (state.ServiceFounder[s][f] == player) {
                founder = true;
                // A founder in two columns holds both shares: 40 and 20 are shown as 60, in line
                // with how PaidTo adds the amounts.
                share += state.ServiceShare[s][f];
            }
        if (!founder) continue;
        json.BeginObject();
        json.Key("nazev").String(FitForScreen(state.ServiceName[s]));
        json.Key("kategorie").String(CategoryName(state.ServiceType[s]));
        json.Key("nasobitel").Number(state.ServiceMultiplier[s]);
        json.Key("stromu").Number(weights.trees[s]);
        json.Key("podil").Number(share);
        json.Key("jehoStromu").Number(weights.OwnedTrees(player, s));
        json.Key("stav").String(StateName(state.ServiceState[s]));
        // The key is already written here, so exactly one value must follow on either path, a
        // number or null.
        json.Key("vynos");
        if (const std::optional<int64_t> paid = PaidTo(board, s, player))
            json.Number(*paid);
        else
            json.Null();
        json.EndObject();
    }
    json.EndArray();
}

void WriteJournal(JsonWriter& json, const std::vector<JournalRow>& journal, char letter) {
    size_t count = 0;
    json.Key("denik").BeginArray();
    for (auto row = journal.rbegin(); row != journal.rend(); ++row) {
        if (row->players.find(letter) == std::string::npos) continue;
        // Goes on instead of stopping, because the count must cover the whole journal: with 250
        // matching rows the newest 200 are written and "denikCelkem" is 250.
        if (++count > kPlayerPageRows) continue;
        json.BeginObject();
        json.Key("cislo").Number(row->number);
        json.Key("cas").String(JournalTimeText(row->time));
        json.Key("obdobi").Number(row->period);
        json.Key("druh").String(KindName(row->kind));
        json.Key("akce").String(FitForScreen(row->action));
        json.Key("ucinek").String(FitForScreen(row->effect));
        json.Key("vraceno").Bool(row->undone);
        json.EndObject();
    }
    json.EndArray();
    json.Key("denikCelkem").Number(static_cast<int64_t>(count));
}

}  // namespace

std::string PlayerJson(int player, const GameState& state, const Board* board,
                       const std::vector<JournalRow>& journal) {
    const Weights weights = AllWeights(state);
    // Guards every use of `player` as an index below. For a number outside 1 to kPlayers the page
    // says not in the game, with 0 for money and spare trees.
    const bool known = player >= 1 && player <= kPlayers;
    JsonWriter json;
    json.BeginObject();
    json.Key("typ").String("hrac");
    json.Key("verze").Number(kPageJsonVersion);
    json.Key("hrac").String(std::string(1, PlayerLetter(player)));
    json.Key("vHre").Bool(known && InGame(state, player));
    json.Key("obdobi").Number(state.Period);
    json.Key("penize").Number(known ? state.Money[player] : 0);
    json.Key("poradi");
    // A player missing from the Ranking leaves this empty, which becomes null rather than a rank
    // of 0.
    std::optional<int> rank;
    for (const Results::Place& place : Ranking(state))
        if (place.player == player) rank = place.rank;
    if (rank)
        json.Number(*rank);
    else
        json.Null();
    json.Key("volne").Number(known ? weights.spare[player] : 0);
    // For an unknown player these keys are left out altogether, not written as empty arrays; a
    // known player who is not in the game still gets them.
    if (known) {
        WriteTrees(json, state, player);
        WriteServices(json, state, weights, board, player);
        WriteJournal(json, journal, PlayerLetter(player));
    }
    json.EndObject();
    return json.Take();
}

}  // namespace zuzhra
