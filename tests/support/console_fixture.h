#pragma once

// A console on an in-memory world with windows that only record, for the
// suites that drive the running game through its commands.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "console/console.h"
#include "memory_world.h"

namespace zuzhra::testing {

inline constexpr double kMinute = 1.0 / 1440.0;
// Four players and two periods of yields (E-mail pays 1000, then 1100).
inline const std::string kIpList = "10.0.0.1\r\n10.0.0.2\r\n10.0.0.3\r\n10.0.1.3\r\n";
inline const std::string kYields =
    "1000\t2000\t3000\t4000\t5000\r\n1100\t2100\t3100\t4100\t5100\r\n";

class ConsoleFixture : public ::testing::Test {
  protected:
    void WriteInputLists() {
        world.files["ipcka.txt"] = kIpList;
        world.files["vynosy.txt"] = kYields;
    }
    // A console started as the program starts one, on the files as they are.
    void Start() {
        console = std::make_unique<Console>(world, display);
        console->StartUp();
    }
    GameState& State() { return console->State(); }
    // A game in progress, keeping the lists the start-up read.
    void Play(const GameState& game) {
        const LineList ipList = State().IpList, yields = State().YieldTable;
        State() = game;
        State().IpList = ipList;
        State().YieldTable = yields;
    }

    MemoryPlatform world;
    RecordingDisplay display;
    std::unique_ptr<Console> console;
};

}  // namespace zuzhra::testing
