#include "console/stations.h"

#include <algorithm>

#include "game/cp1250.h"

namespace zuzhra {

namespace {

// Compares every character whatever the first difference, so that the time
// an answer takes tells nothing of how much of a token was right.
bool SameSecret(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    unsigned char differ = 0;
    for (size_t i = 0; i < a.size(); ++i) differ |= static_cast<unsigned char>(a[i] ^ b[i]);
    return differ == 0;
}

}  // namespace

std::string StationDoor::RandomHex(int digits) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    while (static_cast<int>(text.size()) < digits) {
        uint64_t bits = random_();
        for (int i = 0; i < 16 && static_cast<int>(text.size()) < digits; ++i, bits >>= 4)
            text += kHex[bits & 15];
    }
    return text;
}

std::string StationDoor::NewCode(double now) {
    // Taken from 64 random bits: the bias of the remainder is below 1e-13.
    const uint64_t number = random_() % 1000000;
    std::string code = std::to_string(number);
    code_ = std::string(6 - code.size(), '0') + code;
    codeUntil_ = now + kCodeDays;
    wrongForCode_ = 0;
    return code_;
}

std::string StationDoor::OpenCode(double now) const {
    return !code_.empty() && now < codeUntil_ ? code_ : std::string();
}

std::variant<StationDoor::Joined, StationDoor::Refused> StationDoor::Join(
    const std::string& code, const std::string& address, double now) {
    auto found = tries_.find(address);
    if (found == tries_.end()) {
        // A flood of addresses must not grow the table without end: the
        // oldest tries are forgotten, which lets them try five more.
        if (tries_.size() >= kMostAddresses) {
            auto oldest = std::min_element(tries_.begin(), tries_.end(), [](auto& a, auto& b) {
                return a.second.last < b.second.last;
            });
            tries_.erase(oldest);
        }
        found = tries_.emplace(address, Tries{}).first;
    }
    Tries& tries = found->second;
    if (tries.wrong >= kFreeWrongCodes && now < tries.last + kWaitDays)
        return Refused{std::string(
            u8"Příliš mnoho špatných kódů z tohoto počítače. Zkuste to znovu za 10 sekund."_cp1250)};
    tries.last = now;
    if (OpenCode(now).empty())
        return Refused{std::string(
            u8"Konzole teď nečeká žádnou stanici. Na konzoli zvolte v nabídce „Přidat stanici…“ a zadejte kód, který ukáže."_cp1250)};
    if (!SameSecret(code, code_)) {
        ++tries.wrong;
        if (++wrongForCode_ >= kWrongCodesPerCode) code_.clear();
        return Refused{std::string(u8"Špatný kód stanice."_cp1250)};
    }
    code_.clear();  // good for one join
    tries.wrong = 0;
    Station station{"Stanice " + std::to_string(++joined_), RandomHex(32)};
    stations_.push_back(station);
    return Joined{station.name, station.token};
}

std::optional<std::string> StationDoor::StationOf(const std::string& token) const {
    for (const Station& station : stations_)
        if (SameSecret(token, station.token)) return station.name;
    return std::nullopt;
}

std::vector<std::string> StationDoor::Stations() const {
    std::vector<std::string> names;
    for (const Station& station : stations_) names.push_back(station.name);
    return names;
}

void StationDoor::Drop(const std::string& station) {
    std::erase_if(stations_, [&](const Station& s) { return s.name == station; });
}

}  // namespace zuzhra
