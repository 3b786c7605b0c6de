#include "commands/tree_commands.h"

#include <string>

#include "commands/command_rules.h"
#include "game/conversions.h"
#include "game/input_lists.h"

namespace zuzhra {

using commands_detail::Done;
using commands_detail::FirstLetterPlayer;
using commands_detail::kBadInput;
using commands_detail::Rejected;
using commands_detail::WrapSub;

namespace {

bool IsTreeNumber(int32_t number) {
    return number >= 1 && number <= kTrees;
}

// Only the last part of an address names the tree, so addresses that end in
// the same number are the same tree.
std::string LastAddressPart(const std::string& address) {
    const size_t dot = address.rfind('.');
    return dot == std::string::npos ? address : address.substr(dot + 1);
}

}  // namespace

Reply RegisterTree(GameState& state, const std::string& edit1, const std::string& edit2) {
    if (edit1.size() != 1) return Rejected(kBadInput);
    const int player = FirstLetterPlayer(edit1);
    if (player == 0) return Rejected(kBadInput);
    if (FindAddress(state.IpList, edit2) == -1) return Rejected("IP adresa neexistuje!");

    const std::string numberText = LastAddressPart(edit2);
    // An address ending in "." leaves an empty text, which does not convert.
    const int32_t tree = StrToInt(numberText);
    if (!IsTreeNumber(tree)) return Rejected(kBadInput);
    // Strom je už obsazen!
    if (state.TreeOwner[tree] != 0) return Rejected("Strom je u\x9E obsazen!");

    state.TreeOwner[tree] = static_cast<uint8_t>(player);
    // V pořádku. IP adresa byla zaregistrována
    return Done(
        "V po\xF8\xE1"
        "dku. IP adresa byla zaregistrov\xE1na",
        std::string(1, edit1.front()) + " zaregistroval strom " + numberText);
}

Reply BuyTree(GameState& state, const std::string& edit24, const std::string& edit25) {
    if (edit24.empty() || edit25.empty()) return Rejected(kBadInput);
    const int buyer = FirstLetterPlayer(edit24);
    if (buyer == 0) return Rejected(kBadInput);

    int tree = 1;
    while (tree <= kTrees && state.TreeOwner[tree] != 0) ++tree;
    // Žádný strom není volný!  (before the price, so a full table wins over a bad price)
    if (tree > kTrees)
        return Rejected(
            "\x8E\xE1"
            "dn\xFD strom nen\xED voln\xFD!");

    const int32_t price = StrToInt(edit25);

    state.TreeOwner[tree] = static_cast<uint8_t>(buyer);
    // No test of sign or balance: a negative price is a gift, and a balance may go negative.
    state.Money[buyer] = WrapSub(state.Money[buyer], price);
    return Done("Strom nakoupen.",
                std::string(1, edit24.front()) + " koupil strom " + std::to_string(tree));
}

Reply SellTree(GameState& state, const std::string& edit14, const std::string& edit15,
               const std::string& edit16) {
    if (edit14.empty() || edit15.empty() || edit16.empty()) return Rejected(kBadInput);
    const int seller = FirstLetterPlayer(edit14);
    if (seller == 0) return Rejected(kBadInput);
    const int buyer = FirstLetterPlayer(edit15);
    if (buyer == 0) return Rejected(kBadInput);

    const int32_t tree = StrToInt(edit16);
    if (!IsTreeNumber(tree)) return Rejected(kBadInput);
    const std::string sellerLetter(1, edit14.front());
    // "<letter> ten strom nevlastní!"
    if (state.TreeOwner[tree] != seller) return Rejected(sellerLetter + " ten strom nevlastn\xED!");

    // The tree keeps its service: whoever owns it, it goes on counting for that service.
    state.TreeOwner[tree] = static_cast<uint8_t>(buyer);
    return Done("Transakce provedena.",
                sellerLetter + " prodal " + edit15.front() + " strom " + edit16);
}

Reply SendMoney(GameState& state, const std::string& edit11, const std::string& edit12,
                const std::string& edit13) {
    if (edit11.empty() || edit12.empty() || edit13.empty()) return Rejected(kBadInput);
    const int sender = FirstLetterPlayer(edit11);
    if (sender == 0) return Rejected(kBadInput);
    const int receiver = FirstLetterPlayer(edit12);
    if (receiver == 0) return Rejected(kBadInput);

    const int32_t amount = StrToInt(edit13);

    // Negative amounts, overdrafts and sending to oneself are all allowed.
    state.Money[sender] = WrapSub(state.Money[sender], amount);
    state.Money[receiver] = commands_detail::WrapAdd(state.Money[receiver], amount);
    return Done("Transakce provedena",
                std::string(1, edit11.front()) + " poslal " + edit12.front() + " " + edit13);
}

}  // namespace zuzhra
