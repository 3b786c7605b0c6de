/*
 * Puts together the Czech sentences, questions, warnings and log lines that the console shows its
 * game master. The functions are pure: they join the names, numbers and reasons they are given
 * with fixed fragments, byte for byte, so arguments have to be in Windows-1250 already. Some
 * results are whole sentences; others start with a space, a comma or a line break, or stop without
 * a period, because another text completes them. File errors travel in one shape: FileFailure ends
 * with a line naming the reason, Reason cuts that line out, and the journal and money texts build
 * it in.
 */
#pragma once

// What the running game itself says to the game master, written as it reads
// and stored as Windows-1250 bytes.

#include <string>
#include <string_view>
#include <vector>

#include "game/cp1250.h"
#include "game/texts.h"

namespace zuzhra::texts {

inline constexpr std::string_view kEllipsis = u8"…"_cp1250;
inline constexpr std::string_view kGameStarted = u8"Hra spuštěna"_cp1250;
inline constexpr std::string_view kPanelCaption = u8"ZuZ Velká hra - Ovládací panel"_cp1250;
inline constexpr std::string_view kCannotSaveWarning =
    u8" — HRU NELZE ULOŽIT DO zuzhra.dat!"_cp1250;

// Why a name in the game folder cannot be read as a file.
inline constexpr std::string_view kIsAFolder = u8"je to složka"_cp1250;
// These three are bare nouns for the end of NotAFile's sentence: NotAFile(kPipe) gives "není to
// obyčejný soubor, ale roura". kIsAFolder is a clause of its own and would not read right there.
inline constexpr std::string_view kPipe = u8"roura"_cp1250;
inline constexpr std::string_view kDevice = u8"zařízení"_cp1250;
inline constexpr std::string_view kSpecialFile = u8"zvláštní soubor"_cp1250;
inline std::string NotAFile(std::string_view what) {
    return std::string(u8"není to obyčejný soubor, ale "_cp1250) + std::string(what);
}
inline constexpr std::string_view kTooLarge =
    u8"je větší než 64 MiB, takový soubor hra nemá"_cp1250;

inline std::string CannotWriteWarning(const std::string& file) {
    return std::string(u8" — NELZE ZAPSAT "_cp1250) + file + "!";
}
inline std::string WrittenAgain(const std::string& file) {
    return std::string(u8"Soubor "_cp1250) + file + std::string(u8" se opět daří zapsat."_cp1250);
}

// The error goes on a line of its own, so it may itself hold line breaks, as FileFailure's text
// does. The closing sentence promises that the game goes on and that the next copy is tried at the
// end of the next period; it has to follow when that schedule changes.
inline std::string HistoryCopyFailed(const std::string& folder, const std::string& error) {
    return std::string(u8"Kopii hry do složky "_cp1250) + folder +
           std::string(u8" nelze zapsat:\n"_cp1250) + error +
           std::string(
               u8"\nHra běží dál a ukládá se jako dosud; o další kopii se pokusí na konci příštího období."_cp1250);
}
inline std::string PeriodMoneyFailed(const std::string& file, const std::string& error) {
    return std::string(u8"Peníze hráčů na konci období nelze zapsat do souboru "_cp1250) + file +
           ":\n" + error +
           std::string(
               u8"\nHra běží dál; graf výsledků bude bez tohoto období, o zápis se pokusí na konci příštího."_cp1250);
}
inline std::string ResultsSaved(const std::string& folder, const std::vector<std::string>& files) {
    std::string names;
    // Each name brings its line break in front, so the list starts below the colon and ends
    // without an empty line. With no files the sentence simply ends at the colon.
    for (const std::string& file : files) names += "\n" + file;
    return std::string(u8"Výsledky jsou uloženy ve složce hry "_cp1250) + folder + ':' + names;
}
inline std::string ResultsNotSaved(const std::string& error) {
    return std::string(
               u8"Výsledky se nepodařilo uložit; dřívější soubory výsledků zůstaly, jak byly:\n"_cp1250) +
           error;
}
inline std::string HistoryCopyWrittenAgain(const std::string& folder) {
    return std::string(u8"Kopie hry do složky "_cp1250) + folder +
           std::string(u8" se opět daří zapsat."_cp1250);
}

inline std::string SavesNothingWarning(const std::string& list) {
    return std::string(u8" — TENTO BĚH NIC NEUKLÁDÁ (nelze načíst "_cp1250) + list + ")";
}
inline std::string SavedBesideWarning(const std::string& file, const std::string& beside) {
    return std::string(u8" — HRA SE NEUKLÁDÁ DO "_cp1250) + file +
           std::string(u8", ALE DO "_cp1250) + beside;
}
inline std::string CannotSaveBesideWarning(const std::string& file, const std::string& beside) {
    return std::string(u8" — HRU NELZE ULOŽIT DO "_cp1250) + file +
           std::string(u8" ANI DO "_cp1250) + beside + "!";
}
inline std::string SavedBeside(const std::string& file, const std::string& beside) {
    return std::string(u8"Hra tohoto běhu není uložena v "_cp1250) + file +
           std::string(u8" (ten zůstal, jak byl), ale v "_cp1250) + beside + ".";
}
// The question is worded so that agreeing means quitting and losing this run's game; a box that
// shows it has to tie its yes to that.
inline std::string NothingSavedAsk(const std::string& file, const std::string& beside,
                                   const std::string& error) {
    return std::string(u8"Hru tohoto běhu nelze uložit do "_cp1250) + file +
           std::string(u8" ani do "_cp1250) + beside + ":\n" + error +
           std::string(u8"\n\nUkončit přesto a hru tohoto běhu ztratit?"_cp1250);
}

// The lock's texts name the lock by its whole path, so that a game master
// whom the box cannot help knows which file to delete by hand.
inline std::string AnotherConsoleRuns(long long pid, const std::string& lockPath) {
    // The text says that this console quits without touching a single file, so it may be shown
    // only as long as nothing in the folder has been written.
    return std::string(u8"V této složce hry už běží jiná konzole ZUZhra (proces "_cp1250) +
           std::to_string(pid) +
           std::string(
               u8").\nDvě konzole by si navzájem přepisovaly uloženou hru, a tak se tato ukončí, aniž by sáhla na jediný soubor. Pokračujte v té, která už běží.\n\nJste-li si jisti, že žádná jiná konzole neběží, smažte ručně soubor "_cp1250) +
           lockPath + std::string(u8" a spusťte konzoli znovu."_cp1250);
}
// Shared ending of ConsoleElsewhereAsk and LockUnreadableAsk, where the console cannot tell by
// itself whether another one still runs. It begins with a line break, so the text before it has to
// bring its own period.
inline constexpr std::string_view kTakeOverQuestion =
    u8"\nDvě konzole by si navzájem přepisovaly uloženou hru. Pokud tam už žádná konzole neběží, pokračovat?"_cp1250;
// A process number from another computer cannot be looked up on this one, so the text explains
// both possibilities and asks, where AnotherConsoleRuns refuses. An empty host is replaced by
// words: with pid 412 the parentheses read "beze jména, proces 412".
inline std::string ConsoleElsewhereAsk(long long pid, const std::string& host,
                                       const std::string& lockPath) {
    return std::string(u8"Tuto složku hry drží konzole ZUZhra z jiného počítače ("_cp1250) +
           (host.empty() ? std::string(u8"beze jména"_cp1250) : host) + ", proces " +
           std::to_string(pid) +
           std::string(
               u8"). Buď na něm dosud běží a složku sdílí po síti, nebo tam skončila pádem a složka se sem přenesla i se zámkem "_cp1250) +
           lockPath + "." + std::string(kTakeOverQuestion);
}
inline std::string LockUnreadableAsk(const std::string& lockPath, const std::string& why) {
    return std::string(u8"Zámek složky hry "_cp1250) + lockPath +
           std::string(u8" nelze přečíst ("_cp1250) + why +
           std::string(
               u8"), a tak nelze poznat, zda v této složce neběží jiná konzole ZUZhra, třeba na jiném počítači."_cp1250) +
           std::string(kTakeOverQuestion);
}
inline constexpr std::string_view kLockIsALink = u8"je to odkaz, ne soubor"_cp1250;
// what stands between a colon and a period, so it carries no period itself. kIsAFolder,
// kLockIsALink and the result of NotAFile all have that shape.
inline std::string LockIsAThing(const std::string& lockPath, std::string_view what) {
    return std::string(u8"Pod jménem zámku složky hry "_cp1250) + lockPath +
           std::string(u8" není zámek: "_cp1250) + std::string(what) +
           std::string(
               u8".\nBez zámku by v této složce mohly běžet dvě konzole a přepisovat si uloženou hru, a tak se tato ukončí, aniž by sáhla na jediný soubor. Přesuňte to ručně jinam nebo to přejmenujte a spusťte konzoli znovu."_cp1250);
}
// The wording is "no other file" where LockIsAThing says "not a single file": removing the lock
// has been tried already, so only the rest of the folder is untouched.
inline std::string LockNotRemoved(const std::string& lockPath, const std::string& why) {
    return std::string(u8"Zámek složky hry "_cp1250) + lockPath +
           std::string(u8" nelze odstranit ("_cp1250) + why +
           std::string(
               u8"), a tak se konzole ukončí, aniž by sáhla na jiný soubor. Smažte ho ručně a spusťte konzoli znovu."_cp1250);
}
inline std::string LockNotTaken(const std::string& lockPath) {
    return std::string(u8"Zámek složky hry "_cp1250) + lockPath +
           std::string(
               u8" se nepodařilo převzít: někdo ho mezitím opakovaně vytváří. Konzole se ukončí; ověřte, že v této složce neběží jiná konzole, smažte zámek ručně a spusťte konzoli znovu."_cp1250);
}

// Why the platform could not do what it was asked, in words for the game master.
inline constexpr std::string_view kAccessDenied = u8"přístup odepřen"_cp1250;
// The reasons begin in lower case and have no period, because FileFailure sets them behind a colon
// and closes the sentence itself.
inline constexpr std::string_view kReadOnlyDisk = u8"disk je jen pro čtení"_cp1250;
inline constexpr std::string_view kNoSuchFile = u8"soubor neexistuje"_cp1250;
inline constexpr std::string_view kDiskFull = u8"disk je plný"_cp1250;
inline constexpr std::string_view kReadOnlyFile = u8"soubor je jen pro čtení"_cp1250;
inline constexpr std::string_view kFileNameTaken = u8"soubor toho jména už existuje"_cp1250;
inline constexpr std::string_view kHeldOpen = u8"soubor drží otevřený jiný program"_cp1250;
inline constexpr std::string_view kNoFolder = u8"složka neexistuje"_cp1250;
inline constexpr std::string_view kDiskError = u8"chyba disku"_cp1250;
inline constexpr std::string_view kTooManyOpen = u8"otevřeno příliš mnoho souborů"_cp1250;
inline constexpr std::string_view kNameTooLong = u8"název je příliš dlouhý"_cp1250;
inline constexpr std::string_view kUnknownReason = u8"důvod systém neuvedl"_cp1250;
inline std::string SystemReason(int code) {
    return std::string(u8"chyba systému č. "_cp1250) + std::to_string(code);
}

// Every file error a box shows: the platform's own line, which names the
// file, then the same in the game master's words with the reason.
enum class FileStep { Open, Read, Create, Write, Rename, Remove };
// FileStep::Open, "a.txt" and kAccessDenied give "Cannot open file a.txt" and below it "Soubor
// a.txt nelze otevřít: přístup odepřen." An empty reason drops the colon too. Reason relies on the
// Czech line being the last, so the reason must not hold a line break.
inline std::string FileFailure(FileStep step, const std::string& name, std::string_view reason) {
    // Both tables are indexed by the value of FileStep and have to keep its order. Their sizes
    // come from their initialisers, so a step added to the enum without an entry in both would
    // compile and read past the end.
    static constexpr std::string_view kPlatform[] = {"Cannot open file ",   "Cannot read file ",
                                                     "Cannot create file ", "Cannot write file ",
                                                     "Cannot rename file ", "Cannot remove file "};
    static constexpr std::string_view kCzech[] = {
        u8" nelze otevřít"_cp1250, u8" nelze přečíst"_cp1250,     u8" nelze vytvořit"_cp1250,
        u8" nelze zapsat"_cp1250,  u8" nelze přejmenovat"_cp1250, u8" nelze smazat"_cp1250};
    const auto i = static_cast<size_t>(step);
    std::string text =
        std::string(kPlatform[i]) + name + "\nSoubor " + name + std::string(kCzech[i]);
    if (!reason.empty()) text += ": " + std::string(reason);
    return text + ".";
}

inline std::string BadCopyKept(const std::string& file, const std::string& copy) {
    return "Soubor " + file +
           std::string(
               u8" se nepodařilo načíst beze změn. Jeho přesná kopie je uložena jako "_cp1250) +
           copy + ".";
}
// The text promises that the file is not overwritten until its copy has been saved, so saving over
// it has to stay blocked that long.
inline std::string BadCopyNotWritten(const std::string& file, const std::string& copy) {
    return "Soubor " + file +
           std::string(u8" se nepodařilo načíst beze změn a jeho kopii "_cp1250) + copy +
           " nelze zapsat; " + file +
           std::string(u8" se nepřepíše, dokud kopie nebude uložena."_cp1250);
}
// Verb and noun both change with the number, so CzechPlural is asked twice with the same count.
// The forms are handed over in the order one, two to four, and the rest: "byla 1 položka", "byly 3
// položky", "bylo 5 položek".
inline std::string EntriesCleared(const std::string& file, int count) {
    return "V souboru " + file +
           std::string(
               CzechPlural(count, u8" byla "_cp1250, u8" byly "_cp1250, u8" bylo "_cp1250)) +
           std::to_string(count) +
           std::string(CzechPlural(count,
                                   u8" položka mimo povolený rozsah; byla vynulována."_cp1250,
                                   u8" položky mimo povolený rozsah; byly vynulovány."_cp1250,
                                   u8" položek mimo povolený rozsah; byly vynulovány."_cp1250));
}

// `holds` may be empty: then the line is named by its number alone.
inline std::string LineHolding(int line, const std::string& holds) {
    return std::to_string(line) + (holds.empty() ? std::string() : ": " + holds);
}
inline std::string LoadStoppedAt(const std::string& file, int line, const std::string& holds) {
    return std::string(u8"Načítání souboru "_cp1250) + file +
           std::string(u8" skončilo na řádku "_cp1250) + LineHolding(line, holds) + ".";
}
inline std::string FileEndsEarly(const std::string& file, int line, const std::string& holds,
                                 int lines) {
    return "Soubor " + file + std::string(u8" končí předčasně, před řádkem "_cp1250) +
           LineHolding(line, holds) + std::string(u8" (celá hra má "_cp1250) +
           std::to_string(lines) + std::string(u8" řádků)."_cp1250);
}

inline std::string PeriodEnded(int period) {
    return std::string(u8"Konec období "_cp1250) + std::to_string(period);
}
inline std::string HackDone(const std::vector<std::string>& names) {
    std::string text = "Hack: ";
    for (size_t i = 0; i < names.size(); ++i) text += (i > 0 ? ", " : "") + names[i];
    return text;
}
// A countdown of no time at all would end a period, and pay it out, at every tick.
inline std::string CountdownNotPositive(const std::string& typed) {
    return std::string(u8"Odpočet musí trvat déle než 0 minut (zadáno: "_cp1250) + typed +
           std::string(u8"). Zadejte kladný počet minut."_cp1250);
}
// The limit of 527040 minutes is 366 days of 1440 minutes, a leap year. It is written out in the
// sentence and has to match the limit the input is checked against.
inline std::string TooManyMinutes(const std::string& typed) {
    return std::string(u8"Tolik minut hra neodpočítá (zadáno: "_cp1250) + typed +
           std::string(
               u8"). Odpočet i hack mohou být nastaveny nejvýše na 527040 minut, tedy na rok."_cp1250);
}
inline std::string CountdownStopped(const std::string& typed) {
    return std::string(
               u8"Období skončilo, ale další odpočet nezačal: musí trvat déle než 0 minut (zadáno: "_cp1250) +
           typed + std::string(u8"). Opravte minuty a stiskněte Spustit."_cp1250);
}

// The minutes as typed, a field's worth at most: the row is one line.
inline std::string CountdownStarted(const std::string& minutes) {
    // substr with start 0 accepts a shorter or an empty string too. Windows-1250 has one byte per
    // character, so cutting at 40 bytes cannot split a letter.
    return std::string(u8"Odpočet "_cp1250) + minutes.substr(0, 40) + " min";
}
// A roll-over into a period of another length than the one before.
inline std::string PeriodLengthChanged(const std::string& minutes) {
    return std::string(u8"Další období trvá "_cp1250) + minutes.substr(0, 40) + " min";
}
inline std::string HackArmed(const std::string& minutes) {
    return std::string(u8"Hack za "_cp1250) + minutes.substr(0, 40) + " min";
}
inline constexpr std::string_view kRefusedCommand = u8"Příkaz"_cp1250;
inline std::string JournalNotWritten(const std::string& file) {
    return std::string(u8"Deník "_cp1250) + file +
           std::string(
               u8" nelze zapsat. Hra pokračuje a deník se vede dál v paměti; zapíše se, jakmile to půjde."_cp1250);
}

// ---------------------------------------------------------------- the records beside the game

// The last line of a file error: the reason in the game master's words.
inline std::string Reason(const std::string& error) {
    // Takes what follows the last line break, or the whole text where there is none. From
    // FileFailure's two lines on a.txt it keeps "Soubor a.txt nelze otevřít: přístup odepřen".
    const size_t line = error.rfind('\n');
    std::string reason = line == std::string::npos ? error : error.substr(line + 1);
    // The texts below close the sentence themselves, often behind a parenthesis, so one final
    // period is taken off. The test for empty comes first because back() on an empty string is
    // undefined, and an error that ends in a line break leaves nothing here.
    if (!reason.empty() && reason.back() == '.') reason.pop_back();
    return reason;
}
// A label, a colon and the number, such as "řádky: 3": with the noun standing apart, no plural
// form has to match the count as in EntriesCleared.
inline std::string Count(std::string_view what, size_t count) {
    return std::string(what) + ": " + std::to_string(count);
}

// What of the journal could not be read, each a part of one sentence.
inline std::string JournalUnread(int badLines, bool cutLast, int lost) {
    // Two bad lines and a cut last one give "řádky, které nejsou řádky deníku: 2; poslední řádek
    // je useknutý (zápis přerušený pádem)". Semicolons join the parts because the parts hold
    // commas themselves. There is no final period, as JournalDamaged adds it, and the result is
    // empty when there is nothing to tell.
    std::string parts;
    const auto add = [&parts](const std::string& part) {
        parts += (parts.empty() ? "" : "; ") + part;
    };
    // The test for more than zero also guards the cast, since a negative number would turn into a
    // huge size_t.
    if (badLines > 0)
        add(Count(u8"řádky, které nejsou řádky deníku"_cp1250, static_cast<size_t>(badLines)));
    if (cutLast) add(std::string(u8"poslední řádek je useknutý (zápis přerušený pádem)"_cp1250));
    if (lost > 0) add(Count(u8"znaky, které Windows-1250 nemá"_cp1250, static_cast<size_t>(lost)));
    return parts;
}
// How another program saved the journal, for "uložil jiný program (…)".
inline std::string JournalForm(DecodedText::Encoding encoding, bool mixed, char separator,
                               bool otherForm) {
    // Names only what differs from the form the game writes. UTF-16 with tabs gives "v UTF-16,
    // tabulátory mezi poli". A semicolon is the game's own separator, so it adds no part, and the
    // result may stay empty.
    std::string parts;
    const auto add = [&parts](std::string_view part) {
        parts += (parts.empty() ? "" : ", ") + std::string(part);
    };
    // mixed goes first, because a file of two encodings cannot be described by the single value in
    // encoding.
    if (mixed)
        add(u8"zčásti v UTF-8 a zčásti ve Windows-1250"_cp1250);
    else if (encoding == DecodedText::Encoding::Utf8)
        add("v UTF-8");
    else if (encoding == DecodedText::Encoding::Utf16)
        add("v UTF-16");
    if (separator == ',') add(u8"čárky mezi poli"_cp1250);
    if (separator == '\t') add(u8"tabulátory mezi poli"_cp1250);
    if (otherForm) add(u8"jiný zápis buněk nebo času"_cp1250);
    return parts;
}
inline constexpr std::string_view kRowsWait =
    u8"nové řádky čekají v paměti, dokud to nepůjde"_cp1250;

// First half of a message: JournalSetAside, JournalNotSetAside and JournalKeptNotRewritten begin
// with a line break and read on from its period. unread is a list such as JournalUnread makes, set
// between a colon and the period.
inline std::string JournalDamaged(const std::string& file, const std::string& unread, size_t rows) {
    return std::string(u8"Deník "_cp1250) + file + std::string(u8" nelze přečíst celý: "_cp1250) +
           unread + ".\n" + Count(u8"Přečtené řádky"_cp1250, rows) + ".";
}
inline std::string JournalSetAside(const std::string& file, const std::string& copy) {
    return std::string(u8"\nCelý soubor je uschován jako "_cp1250) + copy + " a " + file +
           std::string(
               u8" je zapsán znovu jen s přečtenými řádky, ve Windows-1250 se středníky; deník v něm pokračuje."_cp1250);
}
// Without a copy the file is left alone, because rewriting it would lose the lines that could not
// be read. "Jeho" refers to the journal named in JournalDamaged, so the text cannot stand by
// itself.
inline std::string JournalNotSetAside(const std::string& file, const std::string& copy,
                                      const std::string& error) {
    return std::string(u8"\nJeho kopii "_cp1250) + copy +
           std::string(u8" ale nelze zapsat ("_cp1250) + Reason(error) + "): " + file +
           std::string(u8" zůstává, jak je, a "_cp1250) + std::string(kRowsWait) + ".";
}
inline std::string JournalKeptNotRewritten(const std::string& file, const std::string& copy,
                                           const std::string& error) {
    return std::string(u8"\nCelý soubor je uschován jako "_cp1250) + copy + ", " + file +
           std::string(u8" ale znovu zapsat nelze ("_cp1250) + Reason(error) +
           std::string(u8"): zůstává, jak je, a "_cp1250) + std::string(kRowsWait) + ".";
}
// Stops after the parenthesis with the sentence still open. JournalConverted goes on with " a ",
// JournalNotConverted with ", ale", and either one brings the period. form is a list such as
// JournalForm makes.
inline std::string JournalResaved(const std::string& file, const std::string& form, size_t rows) {
    return std::string(u8"Deník "_cp1250) + file + std::string(u8" uložil jiný program ("_cp1250) +
           form + std::string(u8").\nPřečteny jsou všechny jeho řádky ("_cp1250) +
           std::to_string(rows) + ")";
}
inline std::string JournalConverted(const std::string& file) {
    return " a " + file +
           std::string(
               u8" je převeden zpět do podoby, v jaké ho píše hra: Windows-1250, středníky mezi poli."_cp1250);
}
inline std::string JournalNotConverted(const std::string& error) {
    return std::string(u8", ale zapsat ho znovu nelze ("_cp1250) + Reason(error) +
           std::string(u8"): zůstává, jak je, a "_cp1250) + std::string(kRowsWait) + ".";
}
inline std::string JournalUnreadable(const std::string& file, const std::string& error) {
    return std::string(u8"Deník "_cp1250) + file + std::string(u8" nelze přečíst ("_cp1250) +
           Reason(error) + ").";
}
inline std::string JournalMovedAside(const std::string& file, const std::string& copy) {
    return std::string(u8"\nJe odložen jako "_cp1250) + copy +
           std::string(u8" a deník pokračuje v novém souboru "_cp1250) + file +
           std::string(u8"; řádky dřívějších běhů v přehledu chybí."_cp1250);
}
inline std::string JournalNotMovedAside(const std::string& copy, const std::string& error) {
    return std::string(u8"\nOdložit ho jako "_cp1250) + copy + std::string(u8" nelze ("_cp1250) +
           Reason(error) +
           std::string(u8"): zůstává, jak je, řádky dřívějších běhů v přehledu chybí a "_cp1250) +
           std::string(kRowsWait) + ".";
}
inline std::string JournalNotAFile(const std::string& file, const std::string& error) {
    return JournalUnreadable(file, error) +
           std::string(u8"\nŘádky dřívějších běhů v přehledu chybí a "_cp1250) +
           std::string(kRowsWait) + ".";
}
// beside is the first argument but the last name in the sentence, and both are strings, so the
// compiler does not notice a swap. For "b", "a" and 3 it reads "zapsat do a, jsou převzaty ze
// souboru b (řádky: 3)".
inline std::string JournalBesideTaken(const std::string& beside, const std::string& file,
                                      size_t rows) {
    return std::string(
               u8"Řádky deníku, které se při minulém zavření nepodařilo zapsat do "_cp1250) +
           file + std::string(u8", jsou převzaty ze souboru "_cp1250) + beside + " (" +
           Count(u8"řádky"_cp1250, rows) + std::string(u8") a připisují se do deníku."_cp1250);
}
inline std::string JournalBesideUnread(const std::string& beside, const std::string& why) {
    return std::string(u8"Soubor "_cp1250) + beside +
           std::string(u8" s řádky deníku z minulého zavření nelze přečíst celý ("_cp1250) + why +
           std::string(u8"); převzato je, co přečíst šlo, a soubor zůstává, jak je."_cp1250);
}

// The periods' money: what could not be read, and what became of the file.
inline std::string PeriodMoneyDamaged(const std::string& file, int badLines, size_t periods) {
    return std::string(u8"Záznam peněz na konci období "_cp1250) + file +
           std::string(u8" nelze přečíst celý: "_cp1250) +
           Count(u8"řádky, které nejsou řádky záznamu"_cp1250, static_cast<size_t>(badLines)) +
           ".\n" + Count(u8"Přečtená období"_cp1250, periods) + ".";
}
inline std::string PeriodMoneyUnreadable(const std::string& file, const std::string& error) {
    return std::string(u8"Záznam peněz na konci období "_cp1250) + file +
           std::string(u8" nelze přečíst ("_cp1250) + Reason(error) +
           std::string(u8").\nGraf výsledků je bez dřívějších období."_cp1250);
}
inline std::string PeriodMoneySetAside(const std::string& file, const std::string& copy) {
    return std::string(u8"\nCelý soubor je uschován jako "_cp1250) + copy + " a " + file +
           std::string(u8" pokračuje jen s přečtenými obdobími."_cp1250);
}
inline std::string PeriodMoneyMovedAside(const std::string& copy) {
    return std::string(u8"\nJe odložen jako "_cp1250) + copy +
           std::string(u8" a záznam pokračuje v novém souboru."_cp1250);
}
// As long as no copy can be made, the record must not be overwritten, or the lines that could not
// be read would be gone for good.
inline std::string PeriodMoneyNotSetAside(const std::string& file, const std::string& copy,
                                          const std::string& error) {
    return std::string(u8"\nUschovat ho jako "_cp1250) + copy +
           std::string(u8" ale nelze ("_cp1250) + Reason(error) + "): " + file +
           std::string(u8" zůstává, jak je, a nepřepíše se, dokud to nepůjde."_cp1250);
}
inline std::string PeriodMoneyBesideTaken(const std::string& beside, const std::string& file) {
    return std::string(
               u8"Peníze hráčů na konci období, které se při minulém zavření nepodařilo zapsat do "_cp1250) +
           file + std::string(u8", jsou převzaty ze souboru "_cp1250) + beside + ".";
}
// Reads on from a text before it, hence the line break in front and the "ale". The promise to try
// at the next period's end differs from the journal's texts, whose rows wait only until writing
// works.
inline std::string NotWrittenYet(const std::string& file, const std::string& error) {
    return "\n" + file + std::string(u8" ale zatím nelze zapsat ("_cp1250) + Reason(error) +
           std::string(u8"); hra to zkusí znovu na konci příštího období."_cp1250);
}

// The close, when rows of the journal or the periods' money have not been
// written: the question, its three answers, and what saving them beside says.
inline std::string JournalWaiting(const std::string& file, size_t rows, const std::string& error) {
    return std::string(u8"– řádky deníku do "_cp1250) + file + " (" +
           Count(u8"čekající řádky"_cp1250, rows) + ")" +
           (error.empty() ? "" : ": " + Reason(error));
}
inline std::string PeriodMoneyWaiting(const std::string& file, const std::string& error) {
    return std::string(u8"– peníze hráčů na konci období do "_cp1250) + file +
           (error.empty() ? "" : ": " + Reason(error));
}
// waiting takes the items of JournalWaiting and PeriodMoneyWaiting, which bring no line breaks, so
// the caller joins them. The question names the three ways out in the order of kTryAgain,
// kSaveBeside and kCloseAnyway.
inline std::string RecordsWaitingAsk(const std::string& waiting, const std::string& besides) {
    return std::string(u8"Zapsat se nepodařilo:\n"_cp1250) + waiting +
           std::string(u8"\n\nZkusit to znovu, uložit to vedle hry ("_cp1250) + besides +
           std::string(
               u8"), odkud to příští spuštění převezme, nebo zavřít přesto a o to přijít?"_cp1250);
}
inline constexpr std::string_view kTryAgain = u8"Zkusit znovu"_cp1250;
inline constexpr std::string_view kSaveBeside = u8"Uložit vedle hry"_cp1250;
inline constexpr std::string_view kCloseAnyway = u8"Zavřít přesto"_cp1250;
inline std::string RecordsSavedBeside(const std::string& besides) {
    return std::string(u8"Co se nepodařilo zapsat, je uloženo vedle hry v "_cp1250) + besides +
           std::string(u8"; příští spuštění v této složce to převezme."_cp1250);
}
// Ends with an empty line because another text follows it, such as the question of
// RecordsWaitingAsk asked again.
inline std::string RecordsNotSavedBeside(const std::string& error) {
    return std::string(u8"Uložit to vedle hry nelze ("_cp1250) + Reason(error) + ").\n\n";
}

// The panel's menu stops the clocks; these are their log lines and what
// taking them back names.
inline constexpr std::string_view kCountdownStopped = u8"Odpočet zastaven"_cp1250;
inline constexpr std::string_view kHackCalledOff = u8"Hack zrušen"_cp1250;

// The room: what the players' window says at a period's end and at the hack,
// the journal's rows of the message and the darkening, and the panel's
// caption while either is on.
inline std::string PeriodOverNotice(int period) {
    return std::string(u8"KONEC OBDOBÍ "_cp1250) + std::to_string(period);
}
inline constexpr std::string_view kHackNotice = u8"HACK!"_cp1250;
inline std::string MessageShown(const std::string& text) {
    return std::string(u8"Zpráva pro hráče: "_cp1250) + text;
}
inline constexpr std::string_view kMessageHidden = u8"Zpráva skryta"_cp1250;
inline constexpr std::string_view kBlanked = u8"Projektor zatemněn"_cp1250;
inline constexpr std::string_view kUnblanked = u8"Projektor opět ukazuje hru"_cp1250;
inline constexpr std::string_view kMessageCaption = u8" — ZPRÁVA NA PROJEKTORU"_cp1250;
inline constexpr std::string_view kBlankCaption = u8" — PROJEKTOR ZATEMNĚN"_cp1250;

// On the console its own changes are asked as they always were; one that a
// station made says so.
inline std::string UndoQuestion(const std::string& what, const std::string& station = {}) {
    // An empty station adds nothing: "Vrátit zpět: X?". With station "S" it reads "Vrátit zpět: X
    // (zadala S)?".
    const std::string by = station.empty() ? "" : std::string(u8" (zadala "_cp1250) + station + ")";
    return std::string(u8"Vrátit zpět: "_cp1250) + what + by + "?";
}
// A station asks naming who made the change, the console too.
inline std::string StationUndoQuestion(const std::string& what, const std::string& station) {
    // UndoQuestion leaves out an empty station, which stands for the console, so the word
    // "konzole" is put in its place before the call.
    return UndoQuestion(what, station.empty() ? std::string(u8"konzole"_cp1250) : station);
}
// For a question answered after another change had come on top: taking back the newest one then
// would undo something the game master was not asked about.
inline constexpr std::string_view kUndoOvertaken =
    u8"Nic nebylo vráceno: mezitím přibyla jiná změna. Stiskněte Ctrl+Z znovu."_cp1250;
inline std::string AlreadyCarriedOut(const std::string& action) {
    return std::string(u8"Tento příkaz už konzole provedla: "_cp1250) + action;
}
inline std::string Undone(const std::string& what) {
    return std::string(u8"Vráceno: "_cp1250) + what;
}
inline std::string UndoMenuItem(const std::string& what) {
    return std::string(u8"Vrátit: "_cp1250) + what;
}

}  // namespace zuzhra::texts
