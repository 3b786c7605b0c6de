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
