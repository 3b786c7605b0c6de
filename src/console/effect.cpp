/*
 * Compares two game states and puts the differences into words and into the columns of a journal
 * row. EffectOf collects the changed services, balances and trees, in rising order of their
 * numbers. EffectText then tells them as old and new values, EffectSummary as the outcome in short
 * phrases, and FillTouched as the players, trees and services of the row. These three also take
 * the later state, because founders, shares and multipliers are not kept in the Effect, so it has
 * to be the same state that EffectOf was given. FillEntered fills the same columns from what was
 * entered instead.
 */
#include "console/effect.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "game/cp1250.h"
#include "game/texts.h"

namespace zuzhra {
namespace {

constexpr std::string_view kArrow = " -> ";
constexpr std::string_view kSeparator = "; ";
constexpr std::string_view kServiceSeparator = " | ";

std::string PlayerText(int player) {
    return player == 0 ? std::string(u8"nikdo"_cp1250) : std::string(1, PlayerLetter(player));
}

// A change of state names the normal one too, which the overview leaves blank.
std::string StateName(int state) {
    return state == kStateNormal ? std::string(u8"běžná"_cp1250) : ServiceStateText(state);
}

// "strom 7", "stromy 3, 5".
std::string TreesText(const std::vector<int>& trees) {
    // An empty list would give a bare "stromy ", so both callers test for that first.
    return (trees.size() == 1 ? "strom " : "stromy ") + TreeList(trees);
}

std::vector<int> TreesOf(const GameState& state, int slot, int owner) {
    std::vector<int> trees;
    for (int t = 1; t <= kTrees; ++t)
        if (state.TreeService[t] == slot && (owner == 0 || state.TreeOwner[t] == owner))
            trees.push_back(t);
    return trees;
}

// Type 0 stands for no service. A change from one nonzero type to another is neither a founding
// nor a cancellation, and EffectText shows it as an ordinary change.
bool Founded(const Effect::Service& s) {
    return s.typeBefore == 0 && s.type != 0;
}
bool Cancelled(const Effect::Service& s) {
    return s.typeBefore != 0 && s.type == 0;
}

// "Pošta: E-mail ×2, A 60 % (stromy 3, 5), B 40 % (strom 7)"; without the
// name where the line names the service already.
std::string FoundingText(const GameState& after, int slot, bool named = true) {
    std::string text = (named ? after.ServiceName[slot] + ": " : std::string()) +
                       CategoryText(after.ServiceType[slot]) + std::string(u8" ×"_cp1250) +
                       std::to_string(after.ServiceMultiplier[slot]);
    for (int row = 1; row <= kFounderRows; ++row) {
        const int founder = after.ServiceFounder[slot][row];
        // Skips rather than stops, so filled rows after an empty one are still listed.
        if (founder == 0) continue;
        text +=
            ", " + PlayerText(founder) + ' ' + std::to_string(after.ServiceShare[slot][row]) + " %";
        const std::vector<int> trees = TreesOf(after, slot, founder);
        if (!trees.empty()) text += " (" + TreesText(trees) + ")";
    }
    return text;
}

// The trees whose change a founding or a cancellation already tells.
bool ToldByService(const Effect& effect, const Effect::Tree& tree) {
    // A tree with a new owner is kept, because the text on a service does not tell who had the
    // tree before.
    if (tree.ownerBefore != tree.ownerAfter) return false;
    // Both ends count: a founding matches by serviceAfter, a cancellation by serviceBefore. Slots
    // here start at 1, so the 0 of a tree without a service matches nothing.
    for (const Effect::Service& s : effect.services)
        if (s.slot == tree.serviceAfter || s.slot == tree.serviceBefore) return true;
    return false;
}

void Append(std::string& text, const std::string& part) {
    // Lets callers pass a list that may have stayed empty without leaving a doubled separator.
    if (part.empty()) return;
    if (!text.empty()) text += kSeparator;
    text += part;
}

std::string ServiceName(const Effect::Service& s) {
    return s.name.empty() ? s.nameBefore : s.name;
}

}  // namespace

Effect EffectOf(const GameState& before, const GameState& after) {
    Effect effect;
    // Only name, type and state are compared, so a change of shares or multiplier alone leaves no
    // entry. The braces fill the fields by position, the old value ahead of the new one, and a
    // swapped pair would still compile.
    for (int s = 1; s <= kSlots; ++s)
        if (before.ServiceName[s] != after.ServiceName[s] ||
            before.ServiceType[s] != after.ServiceType[s] ||
            before.ServiceState[s] != after.ServiceState[s])
            effect.services.push_back({s, before.ServiceName[s], after.ServiceName[s],
                                       before.ServiceType[s], after.ServiceType[s],
                                       before.ServiceState[s], after.ServiceState[s]});
    for (int p = 1; p <= kPlayers; ++p)
        if (before.Money[p] != after.Money[p])
            effect.money.push_back({p, before.Money[p], after.Money[p]});
    for (int t = 1; t <= kTrees; ++t)
        if (before.TreeOwner[t] != after.TreeOwner[t] ||
            before.TreeService[t] != after.TreeService[t])
            effect.trees.push_back({t, before.TreeOwner[t], after.TreeOwner[t],
                                    before.TreeService[t], after.TreeService[t]});
    return effect;
}

std::string EffectText(const Effect& effect, const GameState& after) {
    std::string text;
    for (const Effect::Service& s : effect.services) {
        if (Founded(s))
            Append(text, FoundingText(after, s.slot));
        else if (Cancelled(s))
            Append(text, s.nameBefore + std::string(u8" zrušena"_cp1250));
        else {
            std::string part = ServiceName(s) + ":";
            if (s.nameBefore != s.name)
                part +=
                    std::string(u8" název "_cp1250) + s.nameBefore + std::string(kArrow) + s.name;
            if (s.typeBefore != s.type)
                part +=
                    " " + CategoryText(s.typeBefore) + std::string(kArrow) + CategoryText(s.type);
            if (s.stateBefore != s.state)
                part += " " + StateName(s.stateBefore) + std::string(kArrow) + StateName(s.state);
            Append(text, part);
        }
    }
    // The balances are gathered first and appended as one part: A from 500 to 300 and B from 0 to
    // 40 give "A 500 -> 300, B 0 -> 40".
    std::string money;
    for (const Effect::Money& m : effect.money)
        money += (money.empty() ? "" : ", ") + PlayerText(m.player) + ' ' +
                 GroupedNumber(m.before) + std::string(kArrow) + GroupedNumber(m.after);
    Append(text, money);
    for (const Effect::Tree& t : effect.trees) {
        if (ToldByService(effect, t)) continue;
        std::string part = "strom " + std::to_string(t.tree) + ":";
        if (t.ownerBefore != t.ownerAfter)
            part +=
                ' ' + PlayerText(t.ownerBefore) + std::string(kArrow) + PlayerText(t.ownerAfter);
        if (t.serviceBefore != t.serviceAfter)
            part += std::string(u8" služba "_cp1250) + std::to_string(t.serviceBefore) +
                    std::string(kArrow) + std::to_string(t.serviceAfter);
        Append(text, part);
    }
    return text;
}

std::string EffectSummary(const Effect& effect, const GameState& after) {
    std::string text;
    bool founding = false;
    for (const Effect::Service& s : effect.services) {
        if (Founded(s)) {
            founding = true;
            Append(text, FoundingText(after, s.slot, false));
        } else if (Cancelled(s)) {
            std::vector<int> freed;
            // Only trees left with no service count as freed; one that passed to another service
            // in the same step does not.
            for (const Effect::Tree& t : effect.trees)
                if (t.serviceBefore == s.slot && t.serviceAfter == 0) freed.push_back(t.tree);
            std::string part = s.nameBefore + std::string(u8" je zrušena"_cp1250);
            if (!freed.empty())
                part += ", " + TreesText(freed) +
                        (freed.size() == 1 ? std::string(u8" je volný"_cp1250)
                                           : std::string(u8" jsou volné"_cp1250));
            Append(text, part);
        } else if (s.stateBefore != s.state) {
            // A service that changed only its name or type adds nothing to the summary; EffectText
            // tells those.
            Append(text, ServiceName(s) + " je " + StateName(s.state));
        }
    }
    if (founding) {
        std::string fees;
        // Only with a founding is a falling balance called a fee: A from 500 to 300 gives
        // "poplatky: A 200", and the next part adds "A má 300". The subtraction is done in long
        // long so that two distant balances cannot overflow a narrower type.
        for (const Effect::Money& m : effect.money)
            if (m.after < m.before)
                fees += (fees.empty() ? std::string(u8"poplatky: "_cp1250) : std::string(", ")) +
                        PlayerText(m.player) + ' ' +
                        texts::BoxNumber(static_cast<long long>(m.before) - m.after);
        Append(text, fees);
    }
    std::string money;
    for (const Effect::Money& m : effect.money)
        money += (money.empty() ? PlayerText(m.player) + std::string(u8" má "_cp1250)
                                : ", " + PlayerText(m.player) + ' ') +
                 texts::BoxNumber(m.after);
    Append(text, money);
    for (const Effect::Tree& t : effect.trees)
        if (t.ownerBefore != t.ownerAfter)
            Append(text, "strom " + std::to_string(t.tree) +
                             (t.ownerAfter == 0
                                  ? std::string(u8" nemá nikdo"_cp1250)
                                  : std::string(u8" má "_cp1250) + PlayerText(t.ownerAfter)));
    return text;
}

namespace {

// The players and trees of a row in the order the overview lists them, each
// once; the services as they came, " | " between them.
void FillRow(JournalRow& row, const std::vector<int>& players, const std::vector<int>& trees,
             const std::vector<std::string>& names) {
    // Marking by number removes duplicates and sets the order in one go. Numbers out of range are
    // dropped, and FillTouched relies on that for the 0 of nobody.
    std::array<bool, kPlayers + 1> player{};
    std::array<bool, kTrees + 1> tree{};
    for (const int p : players)
        if (p >= 1 && p <= kPlayers) player[p] = true;
    for (const int t : trees)
        if (t >= 1 && t <= kTrees) tree[t] = true;
    // The row may already hold letters, so each is looked up before it is added, and the sort then
    // puts old and new ones in one order.
    for (int p = 1; p <= kPlayers; ++p)
        if (player[p] && row.players.find(PlayerLetter(p)) == std::string::npos)
            row.players += PlayerLetter(p);
    std::sort(row.players.begin(), row.players.end());
    for (int t = 1; t <= kTrees; ++t)
        if (tree[t]) row.trees += (row.trees.empty() ? "" : " ") + std::to_string(t);
    for (const std::string& name : names)
        row.services += (row.services.empty() ? "" : std::string(kServiceSeparator)) + name;
}

}  // namespace

void FillTouched(JournalRow& row, const Effect& effect, const GameState& after) {
    std::vector<int> players, trees;
    for (const Effect::Money& m : effect.money) players.push_back(m.player);
    for (const Effect::Tree& t : effect.trees) {
        // Both owners are touched by a change of hands. Either may be 0, or a player already
        // listed for money; FillRow sorts that out.
        players.push_back(t.ownerBefore);
        players.push_back(t.ownerAfter);
        trees.push_back(t.tree);
    }
    std::vector<std::string> names;
    for (const Effect::Service& s : effect.services) {
        names.push_back(ServiceName(s));
        if (!Founded(s)) continue;
        for (int r = 1; r <= kFounderRows; ++r) players.push_back(after.ServiceFounder[s.slot][r]);
    }
    FillRow(row, players, trees, names);
}

void FillEntered(JournalRow& row, const Entered& entered) {
    FillRow(row, EnteredPlayers(entered), EnteredTrees(entered), EnteredNames(entered));
}

}  // namespace zuzhra
