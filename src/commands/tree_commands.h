#pragma once

#include <string>
#include <string_view>

#include "commands/field_value.h"
#include "commands/reply.h"

namespace zuzhra {

// Every function takes the values of its edit fields. A field holding a
// character without a code, and a number that does not convert, throw
// FieldConversionError, naming the field, before any change. Each command's fields are counted by
// its Field enum in the order of its parameters; Count is how many there are.

// Button2Click: Edit1 player letter, Edit2 IP address.
enum class RegisterField { Letter, Address, Count };
Reply RegisterTree(GameState& state, const FieldValue& letter, const FieldValue& address);
// Button12Click: Edit24 buyer, Edit25 price.
enum class BuyField { Buyer, Price, Count };
Reply BuyTree(GameState& state, const FieldValue& buyerLetter, const FieldValue& price);
// Button5Click: Edit14 seller, Edit15 buyer, Edit16 tree number.
enum class SellField { Seller, Buyer, Tree, Count };
Reply SellTree(GameState& state, const FieldValue& sellerLetter, const FieldValue& buyerLetter,
               const FieldValue& treeNumber);
// Button4Click: Edit11 sender, Edit12 receiver, Edit13 amount.
enum class SendField { Sender, Receiver, Amount, Count };
Reply SendMoney(GameState& state, const FieldValue& senderLetter, const FieldValue& receiverLetter,
                const FieldValue& amount);

// The field's label on the panel, as a refusal names it: "„Kdo“".
std::string_view FieldLabel(RegisterField field);
std::string_view FieldLabel(BuyField field);
std::string_view FieldLabel(SellField field);
std::string_view FieldLabel(SendField field);

// The text that names the tree of an IP address: its last part. Addresses
// that end in the same number are the same tree.
std::string AddressTreeText(const std::string& address);

}  // namespace zuzhra
