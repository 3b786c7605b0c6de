#include "commands/tree_commands.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "czech_text.h"
#include "game/conversions.h"
#include "game/game_state.h"
#include "refusal_facts.h"
#include "weights.h"
#include "wrong_field.h"

namespace zuzhra {
namespace {

using testing::ServiceWeight;

// The two ends of the 32-bit balance, used where a payment has to wrap from one to the other.
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

const std::string kBadInput = Cz(u8"Špatný vstup!");

class TreeCommandsTest : public ::testing::Test {
  protected:
    // The address list is filled once and survives ResetGame, which the tests rely on when they
    // reset the game between cases and still register listed addresses.
    TreeCommandsTest() {
        ResetGame(state);
        // The last part of an address is the tree number. Three entries end in 7, one of them
        // written 007, so different addresses lead to one tree. The parts 0 and 256 lie just
        // outside the range 1 to 255, and two entries end in something that is no number at all.
        state.IpList = {"10.0.0.1",   "10.0.0.7", "10.0.1.7", "192.168.1.007", "10.0.0.0",
                        "10.0.0.256", "10.0.0.",  "10.0.0.x", "Host.Lan.5",    "10.0.0.255"};
    }

    GameState state;
};

// The tree is named by the address, so a wrong or taken tree is the address's fault.
TEST_F(TreeCommandsTest, RegistrationRejections) {
    using enum RegisterField;
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> owners;  // tree, player before the command
        std::string edit1, edit2, message, facts;
        std::optional<RegisterField> field;
    };
    const std::string noAddress = "IP adresa neexistuje!";
    const std::string taken = Cz(u8"Strom je už obsazen!");
    const auto unlisted = [](const std::string& address) {
        return Cz(u8"Adresa „") + address +
               Cz(u8"“ v seznamu adres k registraci není (seznam má 10 adres).");
    };
    const auto endsIn = [](const char* number) {
        return Cz(u8"Pole „IP Adresa“: adresa končí číslem ") + number +
               Cz(u8", stromy mají čísla 1 až 255.");
    };
    const Case cases[] = {
        {"empty letter", {}, "", "10.0.0.1", kBadInput, Empty(u8"„Hráč“"), Letter},
        {"two characters",
         {},
         "AB",
         "10.0.0.1",
         kBadInput,
         Cz(u8"Pole „Hráč“ má obsahovat jedno písmeno A až Z, obsahuje 2 znaky."),
         Letter},
        {"a word",
         {},
         "Alice",
         "10.0.0.1",
         kBadInput,
         Cz(u8"Pole „Hráč“ má obsahovat jedno písmeno A až Z, obsahuje 5 znaků."),
         Letter},
        {"small letter", {}, "a", "10.0.0.1", kBadInput, NotALetter(u8"„Hráč“", 'a'), Letter},
        {"at sign", {}, "@", "10.0.0.1", kBadInput, NotALetter(u8"„Hráč“", '@'), Letter},
        {"letter before address",
         {},
         "a",
         "10.9.9.9",
         kBadInput,
         NotALetter(u8"„Hráč“", 'a'),
         Letter},
        {"unlisted address", {}, "A", "10.0.0.99", noAddress, unlisted("10.0.0.99"), Address},
        {"trailing blank", {}, "A", "10.0.0.1 ", noAddress, unlisted("10.0.0.1 "), Address},
        {"address before number", {}, "A", "10.0.9.", noAddress, unlisted("10.0.9."), Address},
        {"last part 0", {}, "A", "10.0.0.0", kBadInput, endsIn("0"), Address},
        {"last part 256", {}, "A", "10.0.0.256", kBadInput, endsIn("256"), Address},
        {"another's tree",
         {{7, 2}},
         "A",
         "10.0.0.7",
         taken,
         Cz(u8"Strom 7 vlastní hráč B."),
         Address},
        {"own tree", {{1, 1}}, "A", "10.0.0.1", taken, Cz(u8"Strom 1 vlastní hráč A."), Address},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetGame(state);
        for (auto [tree, player] : c.owners) state.TreeOwner[tree] = static_cast<uint8_t>(player);
        const GameState before = state;
        ExpectRejected(before, state, RegisterTree(state, c.edit1, c.edit2), c.message, c.facts,
                       c.field);
    }
}

// The list's size in the form its number takes, and no list at all.
TEST_F(TreeCommandsTest, UnlistedAddressTellsHowManyTheListHas) {
    const struct {
        size_t listed;
        std::u8string tail;
    } cases[] = {{0, u8"0 adres)."}, {1, u8"1 adresu)."}, {3, u8"3 adresy)."}, {5, u8"5 adres)."}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.listed);
        state.IpList.assign(c.listed, "10.0.0.1");
        const GameState before = state;
        ExpectRejected(
            before, state, RegisterTree(state, "A", "10.0.0.2"), "IP adresa neexistuje!",
            Cz(u8"Adresa „10.0.0.2“ v seznamu adres k registraci není (seznam má ") + Cz(c.tail),
            std::optional(RegisterField::Address));
    }
}

TEST_F(TreeCommandsTest, RegistrationGivesTheTreeOfTheLastAddressPart) {
    struct Case {
        std::string edit1, edit2;
        int tree, player;
        std::string log;
    };
    const Case cases[] = {
        {"A", "10.0.0.1", 1, 1, "A zaregistroval strom 1"},
        {"Z", "192.168.1.007", 7, 26, "Z zaregistroval strom 007"},
        {"C", "HOST.LAN.5", 5, 3, "C zaregistroval strom 5"},
        {"D", "10.0.0.255", 255, 4, "D zaregistroval strom 255"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edit2);
        ResetGame(state);
        // The owner of one tree is the single edit made to this copy, so the final comparison also
        // shows that registering costs no money.
        GameState expected = state;
        expected.TreeOwner[c.tree] = static_cast<uint8_t>(c.player);

        const Reply reply = RegisterTree(state, c.edit1, c.edit2);

        EXPECT_EQ(reply.message, Cz(u8"V pořádku. IP adresa byla zaregistrována"));
        EXPECT_EQ(reply.logLine, c.log);
        EXPECT_EQ(reply.afterBox.kind, DeferredChange::Kind::None);
        EXPECT_TRUE(state == expected);
    }
}

TEST_F(TreeCommandsTest, RegistrationOfANonNumericLastPartThrows) {
    // Both addresses are in the list and therefore get past the lookup. The failure then comes as
    // an exception with the quoted last part, which is empty in the first case, and not as a
    // rejection reply.
    const struct {
        std::string address, error;
    } cases[] = {
        {"10.0.0.", "'' is not a valid integer value"},
        {"10.0.0.x", "'x' is not a valid integer value"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        const GameState before = state;
        try {
            RegisterTree(state, "A", c.address);
            ADD_FAILURE() << "no conversion error";
        } catch (const ConversionError& e) {
            EXPECT_EQ(e.what(), c.error);
            EXPECT_EQ(FieldOf(e), static_cast<int>(RegisterField::Address));
        }
        EXPECT_TRUE(state == before);
    }
}

TEST_F(TreeCommandsTest, RegisteredOrBoughtTreeCannotBeRegisteredAgain) {
    const std::string taken = Cz(u8"Strom je už obsazen!");
    const std::optional address(RegisterField::Address);
    ASSERT_EQ(RegisterTree(state, "B", "10.0.0.7").logLine, "B zaregistroval strom 7");
    GameState before = state;
    // Another address with the same last number is the same tree, also for its owner.
    const std::string ownedByB = Cz(u8"Strom 7 vlastní hráč B.");
    ExpectRejected(before, state, RegisterTree(state, "A", "10.0.1.7"), taken, ownedByB, address);
    ExpectRejected(before, state, RegisterTree(state, "B", "10.0.1.7"), taken, ownedByB, address);

    ASSERT_EQ(BuyTree(state, "C", "10").logLine, "C koupil strom 1");
    before = state;
    ExpectRejected(before, state, RegisterTree(state, "A", "10.0.0.1"), taken,
                   Cz(u8"Strom 1 vlastní hráč C."), address);
    EXPECT_EQ(state.TreeOwner[1], 3);
}

TEST_F(TreeCommandsTest, PurchaseRejections) {
    using enum BuyField;
    struct Case {
        const char* what;
        bool allOwned;
        std::string edit24, edit25, message, facts;
        std::optional<BuyField> field;
    };
    const std::string noFreeTree = Cz(u8"Žádný strom není volný!");
    const std::string allOwned = Cz(u8"Všech 255 stromů už někdo vlastní.");
    const Case cases[] = {
        {"empty buyer", false, "", "10", kBadInput, Empty(u8"„Kdo“"), Buyer},
        {"empty price", false, "A", "", kBadInput, Empty(u8"„Za kolik“"), Price},
        {"empty buyer before empty price", false, "", "", kBadInput, Empty(u8"„Kdo“"), Buyer},
        {"empty buyer before conversion", false, "", "abc", kBadInput, Empty(u8"„Kdo“"), Buyer},
        {"empty price before the letter", false, "a", "", kBadInput, Empty(u8"„Za kolik“"), Price},
        {"small letter", false, "a", "10", kBadInput, NotALetter(u8"„Kdo“", 'a'), Buyer},
        {"at sign", false, "@A", "10", kBadInput, NotALetter(u8"„Kdo“", '@'), Buyer},
        {"leading blank", false, " A", "10", kBadInput, NotALetter(u8"„Kdo“", ' '), Buyer},
        {"letter before conversion", false, "a", "abc", kBadInput, NotALetter(u8"„Kdo“", 'a'),
         Buyer},
        // Nothing the game master typed is wrong when every tree is taken.
        {"no free tree", true, "A", "10", noFreeTree, allOwned, std::nullopt},
        {"no free tree before conversion", true, "A", "abc", noFreeTree, allOwned, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetGame(state);
        if (c.allOwned)
            for (int t = 1; t <= kTrees; ++t) state.TreeOwner[t] = 26;
        const GameState before = state;
        ExpectRejected(before, state, BuyTree(state, c.edit24, c.edit25), c.message, c.facts,
                       c.field);
    }
}

TEST_F(TreeCommandsTest, PurchaseTakesTheLowestFreeTreeAndWrapsTheMoney) {
    struct Case {
        const char* what;
        int ownedBefore;  // trees 1..ownedBefore already belong to Z
        int32_t money;
        std::string edit24, edit25;
        int player, tree;
        int32_t moneyAfter;
    };
    // The price is subtracted, so "-50" raises 1000 to 1050, and no balance is too low to buy. For
    // the last case 1000 + 2147483648 = 2147484648, which is above the maximum and wraps by
    // 4294967296 to -2147482648. With 254 trees taken, number 255 can still be bought.
    const Case cases[] = {
        {"trees 1 to 3 owned", 3, 1000, "A", "100", 1, 4, 900},
        {"word read by its first letter", 0, 1000, "Bob", "-50", 2, 1, 1050},
        {"balance may go negative", 0, 1000, "C", "5000", 3, 1, -4000},
        {"last free tree", 254, 1000, "D", "0", 4, 255, 1000},
        {"wraps below the minimum", 0, kMin, "E", "1", 5, 1, kMax},
        {"wraps above the maximum", 0, 1000, "F", "-2147483648", 6, 1, -2147482648},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetGame(state);
        for (int t = 1; t <= c.ownedBefore; ++t) state.TreeOwner[t] = 26;
        // Has to follow ResetGame, which would put the starting balance back.
        state.Money[c.player] = c.money;
        GameState expected = state;
        expected.TreeOwner[c.tree] = static_cast<uint8_t>(c.player);
        expected.Money[c.player] = c.moneyAfter;

        const Reply reply = BuyTree(state, c.edit24, c.edit25);

        EXPECT_EQ(reply.message, "Strom nakoupen.");
        // The log names the buyer by one letter even if a whole word was typed, so "Bob" appears
        // as "B".
        EXPECT_EQ(reply.logLine,
                  std::string(1, c.edit24[0]) + " koupil strom " + std::to_string(c.tree));
        EXPECT_TRUE(state == expected);
    }
}

class SaleTest : public TreeCommandsTest {
  protected:
    // Tree 5 is A's and bound to Mail, which gives the sales something to carry over. Tree 3
    // belongs to C and tree 2 to nobody, for the two ways in which A can fail to own a tree.
    SaleTest() {
        state.TreeOwner[3] = 3;  // C
        state.TreeOwner[5] = 1;  // A, and the tree works for "Mail"
        state.TreeService[5] = 100;
        state.ServiceName[100] = "Mail";
        state.ServiceType[100] = 1;
        state.ServiceMultiplier[100] = 3;
    }
};

// The first field to correct, in the order of the checks; not owning the
// tree is taken as a slip of its number.
TEST_F(SaleTest, Rejections) {
    using enum SellField;
    const std::string notOwned = Cz(u8"A ten strom nevlastní!");
    const auto noSuchTree = [](const std::u8string& number) {
        return Cz(u8"Pole „Číslo stromu“: strom ") + Cz(number) +
               Cz(u8" není, stromy mají čísla 1 až 255.");
    };
    const std::string seller = Empty(u8"„Kdo“"), buyer = Empty(u8"„Komu“"),
                      tree = Empty(u8"„Číslo stromu“");
    const struct {
        std::string edit14, edit15, edit16, message, facts;
        std::optional<SellField> field;
    } cases[] = {
        {"", "B", "5", kBadInput, seller, Seller},
        {"A", "", "5", kBadInput, buyer, Buyer},
        {"A", "B", "", kBadInput, tree, Tree},
        {"a", "B", "5", kBadInput, NotALetter(u8"„Kdo“", 'a'), Seller},
        {"A", "b", "5", kBadInput, NotALetter(u8"„Komu“", 'b'), Buyer},
        {"A", "@", "5", kBadInput, NotALetter(u8"„Komu“", '@'), Buyer},
        {"a", "B", "x", kBadInput, NotALetter(u8"„Kdo“", 'a'), Seller},
        {"A", "B", "0", kBadInput, noSuchTree(u8"0"), Tree},
        {"A", "B", "300", kBadInput, noSuchTree(u8"300"), Tree},
        {"A", "B", "256", kBadInput, noSuchTree(u8"256"), Tree},
        {"A", "B", "-5", kBadInput, noSuchTree(u8"-5"), Tree},
        // A number typed in any way is told as the number it is, its
        // thousands kept together.
        {"A", "B", "$12C", kBadInput, noSuchTree(u8"300"), Tree},
        {"A", "B", "-1000000", kBadInput, noSuchTree(u8"-1\u00A0000\u00A0000"), Tree},
        {"A", "B", "2", notOwned, Cz(u8"Strom 2 nevlastní nikdo, je volný."), Tree},
        {"Anna", "B", "3", notOwned, Cz(u8"Strom 3 vlastní hráč C."), Tree},
        {"", "", "", kBadInput, seller, Seller},
        {"a", "", "5", kBadInput, buyer, Buyer},
        {"a", "b", "", kBadInput, tree, Tree},
        {"A", "b", "300", kBadInput, NotALetter(u8"„Komu“", 'b'), Buyer},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.edit14 + "|" + c.edit15 + "|" + c.edit16);
        const GameState before = state;
        ExpectRejected(before, state, SellTree(state, c.edit14, c.edit15, c.edit16), c.message,
                       c.facts, c.field);
    }
}

TEST_F(SaleTest, TheTreeChangesOwnerAndKeepsItsService) {
    // Typed words are cut to their first letter in the log, but the tree is repeated as typed:
    // "005" stays "005" though tree 5 is sold. Selling to oneself is accepted and leaves the owner
    // as it was.
    const struct {
        std::string edit14, edit15, edit16;
        int buyer;
        std::string log;
    } cases[] = {
        {"A", "B", "5", 2, "A prodal B strom 5"},
        {"Al", "Bob", "005", 2, "A prodal B strom 005"},
        {"A", "A", "5", 1, "A prodal A strom 5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.log);
        // The case before may have passed the tree to B, and A can sell it only while owning it.
        state.TreeOwner[5] = 1;
        GameState expected = state;
        expected.TreeOwner[5] = static_cast<uint8_t>(c.buyer);

        const Reply reply = SellTree(state, c.edit14, c.edit15, c.edit16);

        EXPECT_EQ(reply.message, "Transakce provedena.");
        EXPECT_EQ(reply.logLine, c.log);
        EXPECT_TRUE(state == expected);
        // The one tree in Mail and the multiplier 3 still give a weight of 3 after the sale,
        // whoever owns the tree.
        EXPECT_EQ(ServiceWeight(state, 100), 3);
    }
}

TEST_F(TreeCommandsTest, TransferRejections) {
    using enum SendField;
    const std::string sender = Empty(u8"„Kdo“"), receiver = Empty(u8"„Komu“"),
                      amount = Empty(u8"„Kolik“");
    const struct {
        std::string edit11, edit12, edit13, facts;
        std::optional<SendField> field;
    } cases[] = {
        {"", "B", "1", sender, Sender},
        {"A", "", "1", receiver, Receiver},
        {"A", "B", "", amount, Amount},
        {"a", "B", "1", NotALetter(u8"„Kdo“", 'a'), Sender},
        {"A", "b", "1", NotALetter(u8"„Komu“", 'b'), Receiver},
        {"1", "B", "1", NotALetter(u8"„Kdo“", '1'), Sender},
        {"A", "@", "1", NotALetter(u8"„Komu“", '@'), Receiver},
        {"a", "B", "x", NotALetter(u8"„Kdo“", 'a'), Sender},
        {"", "", "", sender, Sender},
        {"a", "", "1", receiver, Receiver},
        {"a", "b", "", amount, Amount},
        {"A", "b", "x", NotALetter(u8"„Komu“", 'b'), Receiver},
        {"\x8A", "B", "1", NotALetter(u8"„Kdo“", '\x8A'), Sender},  // Š: no letter of the game
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.edit11 + "|" + c.edit12 + "|" + c.edit13);
        const GameState before = state;
        ExpectRejected(before, state, SendMoney(state, c.edit11, c.edit12, c.edit13), kBadInput,
                       c.facts, c.field);
    }
}

TEST_F(TreeCommandsTest, TransferMovesMoneyWithWrapAround) {
    const struct {
        std::string edit11, edit12, edit13;
        int32_t moneyA, moneyB, moneyAAfter, moneyBAfter;
        std::string log;
    } cases[] = {
        {"A", "B", "100", 1000, 1000, 900, 1100, "A poslal B 100"},
        {"A", "A", "500", 1000, 1000, 1000, 1000, "A poslal A 500"},
        {"A", "B", "-300", 1000, 1000, 1300, 700, "A poslal B -300"},
        {"A", "B", "5000", 1000, 1000, -4000, 6000, "A poslal B 5000"},
        {"Alice", "Bob", "0", 1000, 1000, 1000, 1000, "A poslal B 0"},
        {"A", "B", "1", kMin, kMax, kMax, kMin, "A poslal B 1"},
        {"A", "B", "-2147483648", 0, 0, kMin, kMin, "A poslal B -2147483648"},
    };
    // Each case sets both balances itself, because the transfers before it have moved money.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.log);
        ResetGame(state);
        state.Money[1] = c.moneyA;
        state.Money[2] = c.moneyB;
        GameState expected = state;
        // When A sends to A, the amount is taken and given back on the same balance, so this is
        // the starting value again and B's entry below stays as it was.
        expected.Money[1] = c.moneyAAfter;
        expected.Money[2] = c.moneyBAfter;

        const Reply reply = SendMoney(state, c.edit11, c.edit12, c.edit13);

        EXPECT_EQ(reply.message, "Transakce provedena");
        EXPECT_EQ(reply.logLine, c.log);
        EXPECT_TRUE(state == expected);
    }
}

// A number that does not convert stops the command with its conversion error,
// naming the field, before anything has changed.
TEST_F(SaleTest, NumberThatDoesNotConvertChangesNothing) {
    // The lambdas capture nothing and so convert to plain function pointers, which lets three
    // commands with different parameters share one table. The other arguments are valid, leaving
    // the number as the only obstacle: A does own tree 5, so "5 " would be sold if the trailing
    // blank were ignored. 2147483648 is one more than a 32-bit signed number can hold.
    const struct {
        const char* what;
        Reply (*command)(GameState&, const std::string&);
        std::string text;
        int field;
    } cases[] = {
        {"price", [](GameState& s, const std::string& t) { return BuyTree(s, "A", t); }, "abc",
         static_cast<int>(BuyField::Price)},
        {"price", [](GameState& s, const std::string& t) { return BuyTree(s, "A", t); },
         "2147483648", static_cast<int>(BuyField::Price)},
        {"price", [](GameState& s, const std::string& t) { return BuyTree(s, "A", t); }, "10 ",
         static_cast<int>(BuyField::Price)},
        {"tree", [](GameState& s, const std::string& t) { return SellTree(s, "A", "B", t); }, "5 ",
         static_cast<int>(SellField::Tree)},
        {"tree", [](GameState& s, const std::string& t) { return SellTree(s, "A", "B", t); },
         "five", static_cast<int>(SellField::Tree)},
        {"amount", [](GameState& s, const std::string& t) { return SendMoney(s, "A", "B", t); },
         "12a", static_cast<int>(SendField::Amount)},
        {"amount", [](GameState& s, const std::string& t) { return SendMoney(s, "A", "B", t); },
         "2147483648", static_cast<int>(SendField::Amount)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.what) + " '" + c.text + "'");
        // The game is not reset between cases, since each one is checked to have left it
        // untouched.
        const GameState before = state;
        try {
            c.command(state, c.text);
            // Reached if the command returns at all, so answering with an ordinary rejection
            // counts as a failure too.
            ADD_FAILURE() << "no conversion error";
        } catch (const ConversionError& e) {
            EXPECT_EQ(e.what(), "'" + c.text + "' is not a valid integer value");
            EXPECT_EQ(FieldOf(e), c.field);
        }
        EXPECT_TRUE(state == before);
    }
}

}  // namespace
}  // namespace zuzhra
