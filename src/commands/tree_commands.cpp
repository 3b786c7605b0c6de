#include "commands/tree_commands.h"

#include <string>

#include "commands/command_rules.h"
#include "game/conversions.h"
#include "game/input_lists.h"
#include "game/texts.h"
#include "game/wrap_around.h"

namespace zuzhra {

using commands_detail::Done;
using commands_detail::FieldToInt;
using commands_detail::FirstLetterPlayer;
using commands_detail::Join;
using commands_detail::Rejected;
using texts::kBadInput;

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
    if (edit1.size() != 1) return Rejected(kBadInput, RegisterField::Letter);
    const int player = FirstLetterPlayer(edit1);
    if (player == 0) return Rejected(kBadInput, RegisterField::Letter);
    if (FindAddress(state.IpList, edit2) == -1)
        return Rejected(texts::kNoSuchAddress, RegisterField::Address);

    // The tree is named by the address, so everything about it sends the
    // game master back to the address.
    const std::string numberText = LastAddressPart(edit2);
    // An address ending in "." leaves an empty text, which does not convert.
    const int32_t tree = FieldToInt(numberText, RegisterField::Address);
    if (!IsTreeNumber(tree)) return Rejected(kBadInput, RegisterField::Address);
    if (state.TreeOwner[tree] != 0) return Rejected(texts::kTreeTaken, RegisterField::Address);

    state.TreeOwner[tree] = static_cast<uint8_t>(player);
    return Done(texts::kRegistered, Join(edit1.front(), texts::kRegisteredLog, numberText));
}

Reply BuyTree(GameState& state, const std::string& edit24, const std::string& edit25) {
    if (edit24.empty()) return Rejected(kBadInput, BuyField::Buyer);
    if (edit25.empty()) return Rejected(kBadInput, BuyField::Price);
    const int buyer = FirstLetterPlayer(edit24);
    if (buyer == 0) return Rejected(kBadInput, BuyField::Buyer);

    int tree = 1;
    while (tree <= kTrees && state.TreeOwner[tree] != 0) ++tree;
    // Before the price, so a full table wins over a bad price.
    if (tree > kTrees) return Rejected(texts::kNoFreeTree);

    const int32_t price = FieldToInt(edit25, BuyField::Price);

    state.TreeOwner[tree] = static_cast<uint8_t>(buyer);
    // No test of sign or balance: a negative price is a gift, and a balance may go negative.
    state.Money[buyer] = WrapSub(state.Money[buyer], price);
    return Done(texts::kBought, Join(edit24.front(), texts::kBoughtLog, std::to_string(tree)));
}

Reply SellTree(GameState& state, const std::string& edit14, const std::string& edit15,
               const std::string& edit16) {
    if (edit14.empty()) return Rejected(kBadInput, SellField::Seller);
    if (edit15.empty()) return Rejected(kBadInput, SellField::Buyer);
    if (edit16.empty()) return Rejected(kBadInput, SellField::Tree);
    const int seller = FirstLetterPlayer(edit14);
    if (seller == 0) return Rejected(kBadInput, SellField::Seller);
    const int buyer = FirstLetterPlayer(edit15);
    if (buyer == 0) return Rejected(kBadInput, SellField::Buyer);

    const int32_t tree = FieldToInt(edit16, SellField::Tree);
    if (!IsTreeNumber(tree)) return Rejected(kBadInput, SellField::Tree);
    const char sellerLetter = edit14.front();
    // A slip of the tree's number is likelier than one of the seller's letter.
    if (state.TreeOwner[tree] != seller)
        return Rejected(Join(sellerLetter, texts::kNotOwner), SellField::Tree);

    // The tree keeps its service: whoever owns it, it goes on counting for that service.
    state.TreeOwner[tree] = static_cast<uint8_t>(buyer);
    return Done(texts::kSold,
                Join(sellerLetter, texts::kSoldLog, edit15.front(), texts::kSoldLogTree, edit16));
}

Reply SendMoney(GameState& state, const std::string& edit11, const std::string& edit12,
                const std::string& edit13) {
    if (edit11.empty()) return Rejected(kBadInput, SendField::Sender);
    if (edit12.empty()) return Rejected(kBadInput, SendField::Receiver);
    if (edit13.empty()) return Rejected(kBadInput, SendField::Amount);
    const int sender = FirstLetterPlayer(edit11);
    if (sender == 0) return Rejected(kBadInput, SendField::Sender);
    const int receiver = FirstLetterPlayer(edit12);
    if (receiver == 0) return Rejected(kBadInput, SendField::Receiver);

    const int32_t amount = FieldToInt(edit13, SendField::Amount);

    // Negative amounts, overdrafts and sending to oneself are all allowed.
    state.Money[sender] = WrapSub(state.Money[sender], amount);
    state.Money[receiver] = WrapAdd(state.Money[receiver], amount);
    return Done(texts::kSent, Join(edit11.front(), texts::kSentLog, edit12.front(), ' ', edit13));
}

}  // namespace zuzhra
