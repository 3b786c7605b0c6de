#include "commands/service_commands.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "commands/command_rules.h"
#include "game/conversions.h"
#include "game/cp1250.h"
#include "game/texts.h"
#include "game/wrap_around.h"

namespace zuzhra {

using commands_detail::Done;
using commands_detail::EmptyField;
using commands_detail::FieldToInt;
using commands_detail::Join;
using commands_detail::LabelOf;
using commands_detail::NoLetter;
using commands_detail::RefuseWithoutCode;
using commands_detail::Rejected;
using texts::kBadInput;

namespace {

static_assert(static_cast<int>(FoundingField::Row2Letter) ==
                      static_cast<int>(FoundingField::Row1Letter) + 3 &&
                  static_cast<int>(FoundingField::Count) ==
                      static_cast<int>(FoundingField::Row1Letter) + 3 * kFounderRows,
              "RowField counts on three fields per founder row");

// The field of founder row r (0-based) that `rowOne` is in row 1.
FoundingField RowField(int r, FoundingField rowOne) {
    return static_cast<FoundingField>(static_cast<int>(rowOne) + 3 * r);
}

// The founder index is taken in byte arithmetic: '@' gives 0 (no founder) and
// every character outside '@'..'Z' lands above 26.
uint8_t FounderIndex(const std::string& letterField) {
    if (letterField.empty()) return 0;
    return ToByte(static_cast<unsigned char>(letterField.front()) - 64);
}

int HighestFreeSlot(const GameState& state) {
    for (int s = kSlots; s >= 1; --s)
        if (state.ServiceType[s] == 0) return s;
    return 0;
}

// The named slot whose founders are these, row for row; 0 if none.
int SlotOfFounders(const GameState& state, const std::array<uint8_t, kFounderRows>& founders) {
    for (int s = 1; s <= kSlots; ++s) {
        if (state.ServiceName[s].empty()) continue;
        bool same = true;
        for (int r = 0; r < kFounderRows; ++r)
            if (state.ServiceFounder[s][r + 1] != founders[r]) same = false;
        if (same) return s;
    }
    return 0;
}

// Appends the `count` lowest of the player's spare trees to `used`. Every row
// looks at the table as it was before the command, so one player in two rows
// is given the same trees twice. False when the player has too few.
bool PickSpareTrees(const std::vector<int>& spare, int32_t count, std::vector<int>& used) {
    if (count <= 0) return true;
    if (spare.size() < static_cast<size_t>(count)) return false;
    used.insert(used.end(), spare.begin(), spare.begin() + count);
    return true;
}

// A service whose name is the typed one but for letter case, accents and
// blanks: what the game master most likely meant. Empty when there is none.
std::string SimilarName(const GameState& state, const std::string& name) {
    const auto loose = [](const std::string& text) {
        std::string folded = FoldForSearch(text);
        std::erase(folded, ' ');
        return folded;
    };
    const std::string wanted = loose(name);
    if (wanted.empty()) return {};
    for (int s = kSlots; s >= 1; --s)
        if (!state.ServiceName[s].empty() && loose(state.ServiceName[s]) == wanted)
            return state.ServiceName[s];
    return {};
}

// "Služba nenalezena." and the name that was looked for.
Reply NotFound(const GameState& state, const FieldValue& name) {
    using enum ServiceNameField;
    if (name.bytes.empty())
        return Rejected(texts::kServiceNotFound, texts::FieldEmpty(FieldLabel(Name)), Name);
    return Rejected(texts::kServiceNotFound,
                    texts::NoServiceNamed(name.bytes, SimilarName(state, name.bytes)), Name);
}

std::string JoinTrees(const std::vector<int>& trees) {
    std::string text;
    for (size_t i = 0; i < trees.size(); ++i) {
        if (i > 0) text += ',';
        text += std::to_string(trees[i]);
    }
    return text;
}

// What a founding that passed its checks puts into the game.
struct Founding {
    int slot = 0;
    std::array<uint8_t, kFounderRows> founders{};  // 0 for an absent row
    std::vector<int> used;                         // the trees it takes, row by row
    uint8_t multiplier = 0;
    std::array<uint8_t, kFounderRows> shares{};

    bool Present(int r) const { return founders[r] != 0; }
};

// The entries every founding needs, before anything of the game is looked at.
std::optional<Reply> CheckEntries(const FoundingForm& form) {
    using enum FoundingField;
    const FoundingForm::Row& first = form.rows[0];
    const FoundingForm::Row& second = form.rows[1];
    const FoundingForm::Row& third = form.rows[2];
    RefuseWithoutCode<FoundingField>({&form.name, nullptr, &form.multiplier, &first.letter,
                                      &first.share, &first.trees, &second.letter, &second.share,
                                      &second.trees, &third.letter, &third.share, &third.trees});
    const std::pair<const std::string&, FoundingField> required[] = {
        {form.name.bytes, Name},
        {first.trees.bytes, Row1Trees},
        {first.letter.bytes, Row1Letter},
        {first.share.bytes, Row1Share},
        {form.multiplier.bytes, Multiplier},
    };
    for (const auto& [text, field] : required)
        if (text.empty()) return EmptyField(field);
    if (form.category < 1 || form.category > kCategories)
        return Rejected(kBadInput, texts::NothingChosen(FieldLabel(Category)), Category);
    // A CR would end the name's line in the state file and byte 1A the whole
    // file, so such a name could be founded but never loaded again.
    if (form.name.bytes.find_first_of("\r\x1A") != std::string::npos)
        return Rejected(kBadInput, texts::NameNotStorable(FieldLabel(Name)), Name);
    return std::nullopt;
}

// The slot, the name and the founders' letters against the game.
std::optional<Reply> CheckSlotAndFounders(const GameState& state, const FoundingForm& form,
                                          Founding& founding) {
    using enum FoundingField;
    // The slot is chosen before the name test, but a full table is reported only
    // after it, so a duplicate name is named as such even when no slot is free.
    founding.slot = HighestFreeSlot(state);
    // Free slots count too: a name left in a free slot by a state file still blocks it.
    if (const int held = FindService(state, form.name.bytes); held != 0)
        return Rejected(texts::kNameTaken,
                        texts::NameHeld(form.name.bytes, state.ServiceType[held]), Name);
    if (founding.slot == 0) return Rejected(texts::kNoFreeSlot, texts::kAllSlotsTaken);

    std::array<uint8_t, kFounderRows>& founders = founding.founders;
    for (int r = 0; r < kFounderRows; ++r) founders[r] = FounderIndex(form.rows[r].letter.bytes);
    // Row 1's letter is not empty here: the required entries came first.
    if (founders[0] < 1 || founders[0] > kPlayers)
        return NoLetter(Row1Letter, form.rows[0].letter.bytes);
    for (int r = 1; r < kFounderRows; ++r)
        if (founders[r] > kPlayers)
            return NoLetter(RowField(r, Row1Letter), form.rows[r].letter.bytes, true);
    // No one field is wrong: any of the letters may be the one to change.
    if (const int held = SlotOfFounders(state, founders); held != 0)
        return Rejected(texts::kFoundersTaken,
                        texts::CombinationHeld(state.ServiceName[held], state.ServiceType[held]));
    return std::nullopt;
}

// The later rows' entries and every present founder's spare trees.
std::optional<Reply> PickTrees(const GameState& state, const FoundingForm& form,
                               Founding& founding) {
    using enum FoundingField;
    // An absent row's entries are never looked at, whatever they hold.
    const std::tuple<int, const std::string&, FoundingField> laterRows[] = {
        {1, form.rows[1].share.bytes, Row2Share},
        {2, form.rows[2].share.bytes, Row3Share},
        {1, form.rows[1].trees.bytes, Row2Trees},
        {2, form.rows[2].trees.bytes, Row3Trees},
    };
    for (const auto& [r, text, field] : laterRows)
        if (founding.Present(r) && text.empty()) return EmptyField(field);

    for (int r = 0; r < kFounderRows; ++r) {
        if (!founding.Present(r)) continue;
        const int32_t count = FieldToInt(form.rows[r].trees.bytes, RowField(r, Row1Trees));
        const std::vector<int> spare = SpareTrees(state, founding.founders[r]);
        if (!PickSpareTrees(spare, count, founding.used))
            return Rejected(Join(texts::kTooFewTreesBefore, form.rows[r].letter.bytes,
                                 texts::kTooFewTreesAfter),
                            texts::SpareTreesShort(spare.size(), count), RowField(r, Row1Trees));
    }
    return std::nullopt;
}

// Every number is converted before the first change, so a bad one leaves the game as it was.
void ConvertNumbers(const FoundingForm& form, Founding& founding) {
    using enum FoundingField;
    founding.multiplier = ToByte(FieldToInt(form.multiplier.bytes, Multiplier));
    for (int r = 0; r < kFounderRows; ++r)
        if (founding.Present(r))
            founding.shares[r] =
                ToByte(FieldToInt(form.rows[r].share.bytes, RowField(r, Row1Share)));
}

void Found(GameState& state, const FoundingForm& form, const Founding& founding) {
    const int slot = founding.slot;
    for (int t : founding.used) state.TreeService[t] = static_cast<uint8_t>(slot);
    state.ServiceType[slot] = static_cast<uint8_t>(form.category);
    state.ServiceName[slot] = form.name.bytes;
    state.ServiceState[slot] = kStateNormal;
    state.ServiceMultiplier[slot] = founding.multiplier;
    for (int r = 0; r < kFounderRows; ++r) state.ServiceFounder[slot][r + 1] = founding.founders[r];
    for (int r = 0; r < kFounderRows; ++r) {
        // The share of an absent row is left as the slot held it; nobody reads it.
        if (!founding.Present(r)) continue;
        state.ServiceShare[slot][r + 1] = founding.shares[r];
        // The fee is the stored share, whatever the founder's balance.
        const int founder = founding.founders[r];
        state.Money[founder] = WrapSub(state.Money[founder], founding.shares[r]);
    }
}

}  // namespace

std::string_view FieldLabel(FoundingField field) {
    return LabelOf(texts::kFoundingFields, field);
}
std::string_view FieldLabel(ServiceNameField field) {
    return LabelOf(texts::kServiceNameFields, field);
}

Reply FoundService(GameState& state, const FoundingForm& form) {
    Founding founding;
    if (std::optional<Reply> refused = CheckEntries(form)) return *refused;
    if (std::optional<Reply> refused = CheckSlotAndFounders(state, form, founding)) return *refused;
    if (std::optional<Reply> refused = PickTrees(state, form, founding)) return *refused;
    ConvertNumbers(form, founding);
    Found(state, form, founding);
    return Done(Join(texts::kFounded, JoinTrees(founding.used)),
                Join(form.name.bytes, texts::kFoundedLog));
}

Reply ProtectService(const GameState& state, const FieldValue& name) {
    RefuseWithoutCode<ServiceNameField>({&name});
    const int slot = FindService(state, name.bytes);
    if (slot == 0) return NotFound(state, name);
    return Reply{Join(texts::kProtected), Join(name.bytes, texts::kProtectedLog),
                 DeferredChange{DeferredChange::Kind::Protect, slot}, std::nullopt};
}

Reply CancelService(const GameState& state, const FieldValue& name) {
    RefuseWithoutCode<ServiceNameField>({&name});
    const int slot = FindService(state, name.bytes);
    if (slot == 0) return NotFound(state, name);
    return Reply{Join(texts::kCancelled), Join(name.bytes, texts::kCancelledLog),
                 DeferredChange{DeferredChange::Kind::Cancel, slot}, std::nullopt};
}

}  // namespace zuzhra
