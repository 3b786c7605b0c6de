#include "commands/tree_commands.h"

#include <string>

#include "commands/command_rules.h"
#include "game/conversions.h"
#include "game/input_lists.h"
#include "game/texts.h"
#include "game/wrap_around.h"

namespace zuzhra {

using commands_detail::Done;
using commands_detail::EmptyField;
using commands_detail::FieldToInt;
using commands_detail::FirstLetterPlayer;
using commands_detail::Join;
using commands_detail::LabelOf;
using commands_detail::NoLetter;
using commands_detail::RefuseWithoutCode;
using commands_detail::Rejected;
using texts::kBadInput;

namespace {

bool IsTreeNumber(int32_t number) {
    return number >= 1 && number <= kTrees;
}

}  // namespace

std::string_view FieldLabel(RegisterField field) {
    return LabelOf(texts::kRegisterFields, field);
}
std::string_view FieldLabel(BuyField field) {
    return LabelOf(texts::kBuyFields, field);
}
std::string_view FieldLabel(SellField field) {
    return LabelOf(texts::kSellFields, field);
}
std::string_view FieldLabel(SendField field) {
    return LabelOf(texts::kSendFields, field);
}

std::string AddressTreeText(const std::string& address) {
    const size_t dot = address.rfind('.');
    return dot == std::string::npos ? address : address.substr(dot + 1);
}

Reply RegisterTree(GameState& state, const FieldValue& letter, const FieldValue& address) {
    using enum RegisterField;
    RefuseWithoutCode<RegisterField>({&letter, &address});
    if (letter.bytes.empty()) return EmptyField(Letter);
    if (letter.bytes.size() != 1)
        return Rejected(kBadInput, texts::NotOneLetter(FieldLabel(Letter), letter.bytes.size()),
                        Letter);
    const int player = FirstLetterPlayer(letter.bytes);
    if (player == 0) return NoLetter(Letter, letter.bytes);
    if (FindAddress(state.IpList, address.bytes) == -1)
        return Rejected(texts::kNoSuchAddress,
                        texts::AddressNotListed(address.bytes, state.IpList.size()), Address);

    // The tree is named by the address, so everything about it sends the
    // game master back to the address.
    const std::string numberText = AddressTreeText(address.bytes);
    // An address ending in "." leaves an empty text, which does not convert.
    const int32_t tree = FieldToInt(numberText, Address);
    if (!IsTreeNumber(tree))
        return Rejected(kBadInput, texts::AddressNamesNoTree(FieldLabel(Address), tree), Address);
    if (const int owner = state.TreeOwner[tree]; owner != 0)
        return Rejected(texts::kTreeTaken, texts::OwnerOfTree(tree, owner), Address);

    state.TreeOwner[tree] = static_cast<uint8_t>(player);
    return Done(texts::kRegistered, Join(letter.bytes.front(), texts::kRegisteredLog, numberText));
}

Reply BuyTree(GameState& state, const FieldValue& buyerLetter, const FieldValue& price) {
    using enum BuyField;
    RefuseWithoutCode<BuyField>({&buyerLetter, &price});
    if (buyerLetter.bytes.empty()) return EmptyField(Buyer);
    if (price.bytes.empty()) return EmptyField(Price);
    const int buyer = FirstLetterPlayer(buyerLetter.bytes);
    if (buyer == 0) return NoLetter(Buyer, buyerLetter.bytes);

    int tree = 1;
    while (tree <= kTrees && state.TreeOwner[tree] != 0) ++tree;
    // Before the price, so a full table wins over a bad price.
    if (tree > kTrees) return Rejected(texts::kNoFreeTree, texts::kAllTreesOwned);

    const int32_t paid = FieldToInt(price.bytes, Price);

    state.TreeOwner[tree] = static_cast<uint8_t>(buyer);
    // No test of sign or balance: a negative price is a gift, and a balance may go negative.
    state.Money[buyer] = WrapSub(state.Money[buyer], paid);
    return Done(texts::kBought,
                Join(buyerLetter.bytes.front(), texts::kBoughtLog, std::to_string(tree)));
}

Reply SellTree(GameState& state, const FieldValue& sellerLetter, const FieldValue& buyerLetter,
               const FieldValue& treeNumber) {
    using enum SellField;
    RefuseWithoutCode<SellField>({&sellerLetter, &buyerLetter, &treeNumber});
    if (sellerLetter.bytes.empty()) return EmptyField(Seller);
    if (buyerLetter.bytes.empty()) return EmptyField(Buyer);
    if (treeNumber.bytes.empty()) return EmptyField(Tree);
    const int seller = FirstLetterPlayer(sellerLetter.bytes);
    if (seller == 0) return NoLetter(Seller, sellerLetter.bytes);
    const int buyer = FirstLetterPlayer(buyerLetter.bytes);
    if (buyer == 0) return NoLetter(Buyer, buyerLetter.bytes);

    const int32_t tree = FieldToInt(treeNumber.bytes, Tree);
    if (!IsTreeNumber(tree))
        return Rejected(kBadInput, texts::NoSuchTree(FieldLabel(Tree), tree), Tree);
    const char sellerInitial = sellerLetter.bytes.front();
    // A slip of the tree's number is likelier than one of the seller's letter.
    if (state.TreeOwner[tree] != seller)
        return Rejected(Join(sellerInitial, texts::kNotOwner),
                        texts::OwnerOfTree(tree, state.TreeOwner[tree]), Tree);

    // The tree keeps its service: whoever owns it, it goes on counting for that service.
    state.TreeOwner[tree] = static_cast<uint8_t>(buyer);
    return Done(texts::kSold, Join(sellerInitial, texts::kSoldLog, buyerLetter.bytes.front(),
                                   texts::kSoldLogTree, treeNumber.bytes));
}

Reply SendMoney(GameState& state, const FieldValue& senderLetter, const FieldValue& receiverLetter,
                const FieldValue& amount) {
    using enum SendField;
    RefuseWithoutCode<SendField>({&senderLetter, &receiverLetter, &amount});
    if (senderLetter.bytes.empty()) return EmptyField(Sender);
    if (receiverLetter.bytes.empty()) return EmptyField(Receiver);
    if (amount.bytes.empty()) return EmptyField(Amount);
    const int sender = FirstLetterPlayer(senderLetter.bytes);
    if (sender == 0) return NoLetter(Sender, senderLetter.bytes);
    const int receiver = FirstLetterPlayer(receiverLetter.bytes);
    if (receiver == 0) return NoLetter(Receiver, receiverLetter.bytes);

    const int32_t sent = FieldToInt(amount.bytes, Amount);

    // Negative amounts, overdrafts and sending to oneself are all allowed.
    state.Money[sender] = WrapSub(state.Money[sender], sent);
    state.Money[receiver] = WrapAdd(state.Money[receiver], sent);
    return Done(texts::kSent, Join(senderLetter.bytes.front(), texts::kSentLog,
                                   receiverLetter.bytes.front(), ' ', amount.bytes));
}

}  // namespace zuzhra
