#pragma once

// Every text the operator commands and the evaluation pass show, written as it
// reads and stored as the Windows-1250 bytes the game compares and saves. A
// text that begins or ends with a blank is joined to a name, a letter or a
// number there.

#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "game/cp1250.h"
#include "game/game_state.h"

namespace zuzhra {

struct CategoryRow {
    std::string_view name;    // the item of "Typ služby" on the control panel
    std::string_view header;  // first line of the category's list; the yield follows it
    char letter;              // the category of a tree in the tree list
};

// Row 0 stands for a slot that holds no category (only a damaged state file
// assigns trees to such a slot); rows 1..kCategories are the game's
// categories in their order.
inline constexpr CategoryRow kCategoryRows[] = {
    {u8""_cp1250, u8""_cp1250, '?'},
    {u8"E-mail"_cp1250, u8"E-MAIL : "_cp1250, 'M'},
    {u8"Vyhledávač"_cp1250, u8"VYHLEDÁVAČ : "_cp1250, 'V'},
    {u8"Chat"_cp1250, u8"CHAT : "_cp1250, 'C'},
    {u8"E-shop"_cp1250, u8"E-SHOP : "_cp1250, 'E'},
    {u8"Sociální síť"_cp1250, u8"SOC.SÍŤ : "_cp1250, 'S'},
};
static_assert(std::size(kCategoryRows) == kCategories + 1, "one row for every category");

// The name of a category 1..5, or its number when it is none of them.
std::string CategoryText(int category);
// "chráněná", "hacknutá", or nothing for a normal service.
std::string ServiceStateText(int state);
// "3, 5, 7".
std::string TreeList(const std::vector<int>& trees);

// Money as the game master reads it, its thousands apart: "-1 234 567". The
// results screen puts them apart by a space that never breaks a figure.
inline constexpr char kNoBreakSpace = '\xA0';
std::string GroupedNumber(long long value, char gap = ' ');

namespace texts {

// Answers shared by several commands.
inline constexpr std::string_view kBadInput = u8"Špatný vstup!"_cp1250;
inline constexpr std::string_view kServiceNotFound = u8"Služba nenalezena."_cp1250;

// Tree registration, purchase and sale.
inline constexpr std::string_view kNoSuchAddress = u8"IP adresa neexistuje!"_cp1250;
inline constexpr std::string_view kTreeTaken = u8"Strom je už obsazen!"_cp1250;
inline constexpr std::string_view kRegistered = u8"V pořádku. IP adresa byla zaregistrována"_cp1250;
inline constexpr std::string_view kRegisteredLog = u8" zaregistroval strom "_cp1250;
inline constexpr std::string_view kNoFreeTree = u8"Žádný strom není volný!"_cp1250;
inline constexpr std::string_view kBought = u8"Strom nakoupen."_cp1250;
inline constexpr std::string_view kBoughtLog = u8" koupil strom "_cp1250;
inline constexpr std::string_view kNotOwner = u8" ten strom nevlastní!"_cp1250;
inline constexpr std::string_view kSold = u8"Transakce provedena."_cp1250;
inline constexpr std::string_view kSoldLog = u8" prodal "_cp1250;
inline constexpr std::string_view kSoldLogTree = u8" strom "_cp1250;

// Money transfer: its answer has no full stop, unlike the sale's.
inline constexpr std::string_view kSent = u8"Transakce provedena"_cp1250;
inline constexpr std::string_view kSentLog = u8" poslal "_cp1250;

// Founding, protection and cancellation.
inline constexpr std::string_view kNameTaken = u8"Služba už existuje!"_cp1250;
inline constexpr std::string_view kNoFreeSlot = u8"Překročeno maximální množství služeb!"_cp1250;
inline constexpr std::string_view kFoundersTaken =
    u8"Tato kombinace lidí již má založenou službu!"_cp1250;
// "Hráč <letter field> nemá dostatek volných stromů!"
inline constexpr std::string_view kTooFewTreesBefore = u8"Hráč "_cp1250;
inline constexpr std::string_view kTooFewTreesAfter = u8" nemá dostatek volných stromů!"_cp1250;
// The message box breaks its line at the bare CR; the used trees follow.
inline constexpr std::string_view kFounded =
    u8"V pořádku! Služba byla založena a poplatky odečteny!\rPoužité stromy: "_cp1250;
inline constexpr std::string_view kFoundedLog = u8" založen"_cp1250;
inline constexpr std::string_view kProtected = u8"Ochrana provedena."_cp1250;
inline constexpr std::string_view kProtectedLog = u8" ochráněn"_cp1250;
inline constexpr std::string_view kCancelled = u8"Služba zrušena."_cp1250;
inline constexpr std::string_view kCancelledLog = u8" zrušen"_cp1250;

// Czech counts one, two to four, and everything else (nought, five and more,
// 21 to 24 as well) each with a form of its own.
constexpr std::string_view CzechPlural(long long count, std::string_view one,
                                       std::string_view twoToFour, std::string_view others) {
    if (count == 1) return one;
    if (count >= 2 && count <= 4) return twoToFour;
    return others;
}

// What a refusal says on the line under its answer: the facts behind it.
// (No local below starts its initializer with a converted literal: clang 14
// crashes on `const std::string s = std::string(u8"…"_cp1250) + …;`.)
// A field is named by its label on the panel, in the order of its command's
// Field enum, as it follows "Pole " ("the field").
inline constexpr std::string_view kRegisterFields[] = {u8"„Hráč“"_cp1250, u8"„IP Adresa“"_cp1250};
inline constexpr std::string_view kBuyFields[] = {u8"„Kdo“"_cp1250, u8"„Za kolik“"_cp1250};
inline constexpr std::string_view kSellFields[] = {u8"„Kdo“"_cp1250, u8"„Komu“"_cp1250,
                                                   u8"„Číslo stromu“"_cp1250};
inline constexpr std::string_view kSendFields[] = {u8"„Kdo“"_cp1250, u8"„Komu“"_cp1250,
                                                   u8"„Kolik“"_cp1250};
// The three fields of a founder row have one label each, told apart by the
// row's "Hráč 1" to "Hráč 3".
inline constexpr std::string_view kFoundingFields[] = {
    u8"„Název služby“"_cp1250, u8"„Typ služby“"_cp1250,    u8"„Multiplikátor skóre“"_cp1250,
    u8"„Hráč 1“"_cp1250,       u8"„Podíl“ hráče 1"_cp1250, u8"„stromů“ hráče 1"_cp1250,
    u8"„Hráč 2“"_cp1250,       u8"„Podíl“ hráče 2"_cp1250, u8"„stromů“ hráče 2"_cp1250,
    u8"„Hráč 3“"_cp1250,       u8"„Podíl“ hráče 3"_cp1250, u8"„stromů“ hráče 3"_cp1250,
};
// The protect and cancel fields have no label of their own.
inline constexpr std::string_view kServiceNameFields[] = {u8"s názvem služby"_cp1250};

// A number in a box, its thousands kept together on one line.
inline std::string BoxNumber(long long value) {
    return GroupedNumber(value, kNoBreakSpace);
}

inline std::string FieldEmpty(std::string_view field) {
    return std::string(u8"Pole "_cp1250) + std::string(field) +
           std::string(u8" je prázdné."_cp1250);
}
// `first` is the character the field begins with; a founder row after the
// first may begin with the at sign, which leaves the row empty.
inline std::string NoLetterFirst(std::string_view field, char first, bool orAtSign = false) {
    return std::string(u8"Pole "_cp1250) + std::string(field) +
           std::string(u8" začíná znakem „"_cp1250) + first +
           std::string(u8"“, ne velkým písmenem A až Z"_cp1250) +
           (orAtSign ? std::string(u8" ani znakem @"_cp1250) : std::string()) + '.';
}
// The registration's letter field holds more than its one letter.
inline std::string NotOneLetter(std::string_view field, size_t characters) {
    return std::string(u8"Pole "_cp1250) + std::string(field) +
           std::string(u8" má obsahovat jedno písmeno A až Z, obsahuje "_cp1250) +
           BoxNumber(static_cast<long long>(characters)) +
           std::string(CzechPlural(static_cast<long long>(characters), u8" znak."_cp1250,
                                   u8" znaky."_cp1250, u8" znaků."_cp1250));
}
inline std::string NoSuchTree(std::string_view field, long long tree) {
    return std::string(u8"Pole "_cp1250) + std::string(field) + std::string(u8": strom "_cp1250) +
           BoxNumber(tree) + std::string(u8" není, stromy mají čísla 1 až 255."_cp1250);
}
// The registration names its tree by the last part of the address.
inline std::string AddressNamesNoTree(std::string_view field, long long tree) {
    return std::string(u8"Pole "_cp1250) + std::string(field) +
           std::string(u8": adresa končí číslem "_cp1250) + BoxNumber(tree) +
           std::string(u8", stromy mají čísla 1 až 255."_cp1250);
}
inline std::string NothingChosen(std::string_view field) {
    return std::string(u8"V poli "_cp1250) + std::string(field) +
           std::string(u8" není nic vybráno."_cp1250);
}
inline std::string NameNotStorable(std::string_view field) {
    return std::string(u8"Pole "_cp1250) + std::string(field) +
           std::string(
               u8" obsahuje znak konce řádku nebo souboru; s ním by se hra nedala znovu načíst."_cp1250);
}
inline std::string AddressNotListed(const std::string& address, size_t listed) {
    const auto count = static_cast<long long>(listed);
    return std::string(u8"Adresa „"_cp1250) + address +
           std::string(u8"“ v seznamu adres k registraci není (seznam má "_cp1250) +
           BoxNumber(count) +
           std::string(
               CzechPlural(count, u8" adresu)."_cp1250, u8" adresy)."_cp1250, u8" adres)."_cp1250));
}
// `owner` 0: nobody owns the tree.
inline std::string OwnerOfTree(int tree, int owner) {
    if (owner == 0)
        return std::string(u8"Strom "_cp1250) + std::to_string(tree) +
               std::string(u8" nevlastní nikdo, je volný."_cp1250);
    return std::string(u8"Strom "_cp1250) + std::to_string(tree) +
           std::string(u8" vlastní hráč "_cp1250) + PlayerLetter(owner) + '.';
}
static_assert(kTrees == 255 && kSlots == 100, "the facts below name the trees and the slots");
inline constexpr std::string_view kAllTreesOwned = u8"Všech 255 stromů už někdo vlastní."_cp1250;
inline constexpr std::string_view kAllSlotsTaken =
    u8"Všech 100 míst pro služby je obsazeno."_cp1250;
// `category` outside 1..5: a name a state file left in a free slot.
inline std::string NameHeld(const std::string& name, int category) {
    if (category < 1 || category > kCategories)
        return std::string(u8"Název „"_cp1250) + name +
               std::string(u8"“ už je v tabulce služeb (bez kategorie)."_cp1250);
    return std::string(u8"Název „"_cp1250) + name +
           std::string(u8"“ už má služba kategorie "_cp1250) +
           std::string(kCategoryRows[category].name) + '.';
}
inline std::string CombinationHeld(const std::string& name, int category) {
    const bool known = category >= 1 && category <= kCategories;
    return std::string(u8"Je to služba „"_cp1250) + name + std::string(u8"“"_cp1250) +
           (known ? " (" + std::string(kCategoryRows[category].name) + ")" : std::string()) + '.';
}
inline std::string SpareTreesShort(size_t spare, long long wanted) {
    const auto count = static_cast<long long>(spare);
    return std::string(u8"Má "_cp1250) + BoxNumber(count) +
           std::string(CzechPlural(count, u8" volný strom"_cp1250, u8" volné stromy"_cp1250,
                                   u8" volných stromů"_cp1250)) +
           std::string(u8", potřebuje "_cp1250) + BoxNumber(wanted) + '.';
}
// `similar`: a service whose name differs only in letter case, accents or
// blanks; empty when there is none.
inline std::string NoServiceNamed(const std::string& name, const std::string& similar) {
    return std::string(u8"Žádná služba se nejmenuje „"_cp1250) + name + std::string(u8"“"_cp1250) +
           (similar.empty() ? std::string()
                            : std::string(u8"; podobně se jmenuje „"_cp1250) + similar +
                                  std::string(u8"“"_cp1250)) +
           '.';
}

// The status line: "ZA <n>", the unit in the form its number takes, and one
// of the tails.
inline constexpr std::string_view kCountdownStart = u8"ZA "_cp1250;
inline constexpr std::string_view kSeconds[] = {u8" SEKUNDU"_cp1250, u8" SEKUNDY"_cp1250,
                                                u8" SEKUND"_cp1250};
inline constexpr std::string_view kMinutes[] = {u8" MINUTU"_cp1250, u8" MINUTY"_cp1250,
                                                u8" MINUT"_cp1250};
inline constexpr std::string_view kHackTail =
    u8" BUDE NEJVĚTŠÍ SLUŽBA KAŽDÉ KATEGORIE HACKNUTA. CHRAŇTE SE!"_cp1250;
inline constexpr std::string_view kPeriodTail = u8" BUDE UKONČENO OBDOBÍ"_cp1250;
inline constexpr std::string_view kPeriodOver = u8"OBDOBÍ SKONČILO!"_cp1250;

// The hack: the event-log line after the name, and the line under the
// hacked service in its list.
inline constexpr std::string_view kHackedLog = u8" hacknuta!"_cp1250;
inline constexpr std::string_view kHackedLine = u8" !!HACKNUTA!!"_cp1250;

// A field holding a character without a code: the code point goes between.
inline constexpr std::string_view kNoCodeBefore = u8"Zadaný znak "_cp1250;
inline constexpr std::string_view kNoCodeAfter =
    u8" nemá kód ve Windows-1250, a tak ho hra nemůže uložit ani podle něj hledat. Zadejte text bez něj."_cp1250;

}  // namespace texts
}  // namespace zuzhra
