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
using commands_detail::RefuseWithoutCode;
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

Reply RegisterTree(GameState& state, const FieldValue& letter, const FieldValue& address) {
    RefuseWithoutCode<RegisterField>({&letter, &address});
    if (letter.bytes.size() != 1) return Rejected(kBadInput, RegisterField::Letter);
    const int player = FirstLetterPlayer(letter.bytes);
    if (player == 0) return Rejected(kBadInput, RegisterField::Letter);
    if (FindAddress(state.IpList, address.bytes) == -1)
        return Rejected(texts::kNoSuchAddress, RegisterField::Address);

    // The tree is named by the address, so everything about it sends the
    // game master back to the address.
    const std::string numberText = LastAddressPart(address.bytes);
    // An address ending in "." leaves an empty text, which does not convert.
    const int32_t tree = FieldToInt(numberText, RegisterField::Address);
    if (!IsTreeNumber(tree)) return Rejected(kBadInput, RegisterField::Address);
    if (state.TreeOwner[tree] != 0) return Rejected(texts::kTreeTaken, RegisterField::Address);

    state.TreeOwner[tree] = static_cast<uint8_t>(player);
    return Done(texts::kRegistered, Join(letter.bytes.front(), texts::kRegisteredLog, numberText));
}

Reply BuyTree(GameState& state, const FieldValue& buyerLetter, const FieldValue& price) {
    RefuseWithoutCode<BuyField>({&buyerLetter, &price});
    if (buyerLetter.bytes.empty()) return Rejected(kBadInput, BuyField::Buyer);
    if (price.bytes.empty()) return Rejected(kBadInput, BuyField::Price);
    const int buyer = FirstLetterPlayer(buyerLetter.bytes);
    if (buyer == 0) return Rejected(kBadInput, BuyField::Buyer);

    int tree = 1;
    while (tree <= kTrees && state.TreeOwner[tree] != 0) ++tree;
    // Before the price, so a full table wins over a bad price.
    if (tree > kTrees) return Rejected(texts::kNoFreeTree);

    const int32_t paid = FieldToInt(price.bytes, BuyField::Price);

    state.TreeOwner[tree] = static_cast<uint8_t>(buyer);
    // No test of sign or balance: a negative price is a gift, and a balance may go negative.
    state.Money[buyer] = WrapSub(state.Money[buyer], paid);
    return Done(texts::kBought,
                Join(buyerLetter.bytes.front(), texts::kBoughtLog, std::to_string(tree)));
}

Reply SellTree(GameState& state, const FieldValue& sellerLetter, const FieldValue& buyerLetter,
               const FieldValue& treeNumber) {
    RefuseWithoutCode<SellField>({&sellerLetter, &buyerLetter, &treeNumber});
    if (sellerLetter.bytes.empty()) return Rejected(kBadInput, SellField::Seller);
    if (buyerLetter.bytes.empty()) return Rejected(kBadInput, SellField::Buyer);
    if (treeNumber.bytes.empty()) return Rejected(kBadInput, SellField::Tree);
    const int seller = FirstLetterPlayer(sellerLetter.bytes);
    if (seller == 0) return Rejected(kBadInput, SellField::Seller);
    const int buyer = FirstLetterPlayer(buyerLetter.bytes);
    if (buyer == 0) return Rejected(kBadInput, SellField::Buyer);

    const int32_t tree = FieldToInt(treeNumber.bytes, SellField::Tree);
    if (!IsTreeNumber(tree)) return Rejected(kBadInput, SellField::Tree);
    const char sellerInitial = sellerLetter.bytes.front();
    // A slip of the tree's number is likelier than one of the seller's letter.
    if (state.TreeOwner[tree] != seller)
        return Rejected(Join(sellerInitial, texts::kNotOwner), SellField::Tree);

    // The tree keeps its service: whoever owns it, it goes on counting for that service.
    state.TreeOwner[tree] = static_cast<uint8_t>(buyer);
    return Done(texts::kSold, Join(sellerInitial, texts::kSoldLog, buyerLetter.bytes.front(),
                                   texts::kSoldLogTree, treeNumber.bytes));
}

Reply SendMoney(GameState& state, const FieldValue& senderLetter, const FieldValue& receiverLetter,
                const FieldValue& amount) {
    RefuseWithoutCode<SendField>({&senderLetter, &receiverLetter, &amount});
    if (senderLetter.bytes.empty()) return Rejected(kBadInput, SendField::Sender);
    if (receiverLetter.bytes.empty()) return Rejected(kBadInput, SendField::Receiver);
    if (amount.bytes.empty()) return Rejected(kBadInput, SendField::Amount);
    const int sender = FirstLetterPlayer(senderLetter.bytes);
    if (sender == 0) return Rejected(kBadInput, SendField::Sender);
    const int receiver = FirstLetterPlayer(receiverLetter.bytes);
    if (receiver == 0) return Rejected(kBadInput, SendField::Receiver);

    const int32_t sent = FieldToInt(amount.bytes, SendField::Amount);

    // Negative amounts, overdrafts and sending to oneself are all allowed.
    state.Money[sender] = WrapSub(state.Money[sender], sent);
    state.Money[receiver] = WrapAdd(state.Money[receiver], sent);
    return Done(texts::kSent, Join(senderLetter.bytes.front(), texts::kSentLog,
                                   receiverLetter.bytes.front(), ' ', amount.bytes));
}

}  // namespace zuzhra
