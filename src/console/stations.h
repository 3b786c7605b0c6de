#pragma once

// Who may enter the game from a second computer: a station joins with a
// six-digit code that the game master has just been shown, good for one
// join and a few minutes, and holds a token of its own from then on. Wrong
// codes are counted by the address they came from, and in all, so that no
// one tries his way through the million codes.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace zuzhra {

// Random bits from the system's source, which the caller provides.
using RandomSource = std::function<uint64_t()>;

class StationDoor {
  public:
    static constexpr double kCodeDays = 5.0 / (24 * 60);  // a code is good for five minutes
    static constexpr int kFreeWrongCodes = 5;             // per address, before tries wait
    static constexpr double kWaitDays = 10.0 / 86400;     // between tries after that
    static constexpr int kWrongCodesPerCode = 20;         // from anywhere, then the code is void
    static constexpr size_t kMostAddresses = 1000;        // remembered for their wrong codes

    explicit StationDoor(RandomSource random) : random_(std::move(random)) {}

    // A new code for the next station, in place of one not yet used.
    std::string NewCode(double now);
    // The code waiting for a station, if one is good now; empty when none.
    std::string OpenCode(double now) const;

    struct Joined {
        std::string station;  // "Stanice 1", the name the journal keeps
        std::string token;
    };
    struct Refused {
        std::string reason;  // Windows-1250, for the station's box
    };
    // A join from `address` with `code`: the code is used up, or counted wrong.
    std::variant<Joined, Refused> Join(const std::string& code, const std::string& address,
                                       double now);
    // The station a token belongs to; none for a token of no station here.
    std::optional<std::string> StationOf(const std::string& token) const;
    // The stations joined, in the order they joined.
    std::vector<std::string> Stations() const;
    // Its token no longer counts: the station must join again with a code.
    void Drop(const std::string& station);

  private:
    struct Tries {
        int wrong = 0;
        double last = 0;
    };
    std::string RandomHex(int digits);

    RandomSource random_;
    std::string code_;
    double codeUntil_ = 0;
    int wrongForCode_ = 0;
    std::map<std::string, Tries> tries_;  // by address
    struct Station {
        std::string name;
        std::string token;
    };
    std::vector<Station> stations_;
    int joined_ = 0;
};

}  // namespace zuzhra
