#pragma once

#include <string>

#include "commands/reply.h"

namespace zuzhra {

// Every function takes the texts of its edit fields as Windows-1250 bytes.
// A number that does not convert throws FieldConversionError, naming its
// field, before any change. Each command's fields are counted by its Field
// enum in the order of its parameters; Count is how many there are.

// Button2Click: Edit1 player letter, Edit2 IP address.
enum class RegisterField { Letter, Address, Count };
Reply RegisterTree(GameState& state, const std::string& edit1, const std::string& edit2);
// Button12Click: Edit24 buyer, Edit25 price.
enum class BuyField { Buyer, Price, Count };
Reply BuyTree(GameState& state, const std::string& edit24, const std::string& edit25);
// Button5Click: Edit14 seller, Edit15 buyer, Edit16 tree number.
enum class SellField { Seller, Buyer, Tree, Count };
Reply SellTree(GameState& state, const std::string& edit14, const std::string& edit15,
               const std::string& edit16);
// Button4Click: Edit11 sender, Edit12 receiver, Edit13 amount.
enum class SendField { Sender, Receiver, Amount, Count };
Reply SendMoney(GameState& state, const std::string& edit11, const std::string& edit12,
                const std::string& edit13);

}  // namespace zuzhra
