// What a game folder's lock means: every state a crash, a USB stick or a
// careless hand leaves under its name, decided without a disk.

#include "console/game_lock.h"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>

namespace zuzhra {
namespace {

using Kind = LockLook::Kind;

// The cases below vary the computer's name, the identity and the boot against these three values.
const ThisComputer kHere{"hriste", "machine-a", "boot-2"};

struct LockCase {
    const char* name;
    LockLook look;
    LockStep expected;
    // The answer the callback gives if it is asked. Many take-over cases set it to true, to show
    // that a running process does not save a lock that is damaged or from another boot.
    bool running = false;  // whether the named process runs here
};

void PrintTo(const LockCase& c, std::ostream* out) {
    *out << c.name;
}

class DecideLockTest : public ::testing::TestWithParam<LockCase> {};

// DecideLock() gets the question about the process as a callback, so no real process is looked up;
// the lambda notes what it was asked and answers from the case.
TEST_P(DecideLockTest, Step) {
    const LockCase& c = GetParam();
    // Stays -1 when the callback is not called. The case with -5 in the lock would still be
    // noticed if it were asked about.
    long long askedPid = -1;
    std::string askedProgram;
    const LockStep step = DecideLock(c.look, kHere, [&](long long pid, const std::string& program) {
        askedPid = pid;
        askedProgram = program;
        return c.running;
    });
    EXPECT_EQ(static_cast<int>(step), static_cast<int>(c.expected));
    // Only a lock of this computer and of this boot is worth asking after.
    if (askedPid != -1) {
        // Every lock with a usable number names this process. The one with Windows line ends must
        // also arrive here as "ZUZhra", without the carriage return.
        EXPECT_EQ(askedPid, 4242);
        EXPECT_EQ(askedProgram, "ZUZhra");
    }
}

// A readable lock file; the last field stays empty, as it carries the error text of the unreadable
// case.
LockLook File(std::string content) {
    return {Kind::File, std::move(content), {}};
}

// The identity outweighs the computer's name: machine-a under an old name is still this computer,
// while machine-b under the name "hriste" is another and needs asking. A lock without an identity
// is judged by its name. An empty third line still counts as a complete lock, but a missing one
// means the writing was cut. The twenty-digit number does not fit the callback's long long.
INSTANTIATE_TEST_SUITE_P(
    States, DecideLockTest,
    ::testing::Values(
        LockCase{"absent", {}, LockStep::Take},
        LockCase{"empty", File(""), LockStep::TakeOver, true},
        LockCase{"cut before the computer", File("4242\nZUZhra\n"), LockStep::TakeOver, true},
        LockCase{"number without its line end", File("4242"), LockStep::TakeOver, true},
        LockCase{"garbage", File("\x01\xff\nZUZhra\nhriste\n"), LockStep::TakeOver, true},
        LockCase{"number zero", File("0\nZUZhra\nhriste\n"), LockStep::TakeOver, true},
        LockCase{"negative number", File("-5\nZUZhra\nhriste\n"), LockStep::TakeOver, true},
        LockCase{"number beyond any process", File("99999999999999999999\nZUZhra\nhriste\n"),
                 LockStep::TakeOver, true},
        LockCase{"dead process", File("4242\nZUZhra\nhriste\nmachine-a\nboot-2\n"),
                 LockStep::TakeOver, false},
        LockCase{"live process", File("4242\nZUZhra\nhriste\nmachine-a\nboot-2\n"),
                 LockStep::RefuseLive, true},
        LockCase{"live, written on Windows", File("4242\r\nZUZhra\r\nhriste\r\nmachine-a\r\n"),
                 LockStep::RefuseLive, true},
        LockCase{"live, from before identities", File("4242\nZUZhra\nhriste\n"),
                 LockStep::RefuseLive, true},
        LockCase{"live, without a computer's name", File("4242\nZUZhra\n\n"), LockStep::RefuseLive,
                 true},
        LockCase{"before a restart", File("4242\nZUZhra\nhriste\nmachine-a\nboot-1\n"),
                 LockStep::TakeOver, true},
        LockCase{"other computer", File("4242\nZUZhra\nucebna\nmachine-b\nboot-2\n"), LockStep::Ask,
                 false},
        LockCase{"other computer of the same name",
                 File("4242\nZUZhra\nhriste\nmachine-b\nboot-2\n"), LockStep::Ask, false},
        LockCase{"other computer, no identity", File("4242\nZUZhra\nucebna\n"), LockStep::Ask,
                 false},
        LockCase{"this computer renamed", File("4242\nZUZhra\nstare-jmeno\nmachine-a\nboot-2\n"),
                 LockStep::TakeOver, false},
        LockCase{"unreadable", {Kind::Unreadable, {}, "denied"}, LockStep::Ask},
        LockCase{"dangling link", {Kind::Link, {}, {}}, LockStep::Ask},
        LockCase{"pipe", {Kind::Pipe, {}, {}}, LockStep::Ask},
        LockCase{"folder", {Kind::Folder, {}, {}}, LockStep::RefuseThing},
        LockCase{"device", {Kind::Device, {}, {}}, LockStep::RefuseThing}),
    [](const ::testing::TestParamInfo<LockCase>& info) {
        // gtest accepts only letters, digits and underscores here, so "live process" becomes
        // "live_process". The cast matters because isalnum() is undefined for negative values
        // other than EOF.
        std::string name = info.param.name;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

TEST(ReadLockOwner, ReadsEveryLine) {
    const auto owner = ReadLockOwner("4242\nZUZhra.exe\nucebna-7\nmachine\nboot\n");
    // Stops the test here when nothing was read, because the lines below dereference the result.
    ASSERT_TRUE(owner);
    EXPECT_EQ(owner->pid, 4242);
    EXPECT_EQ(owner->program, "ZUZhra.exe");
    EXPECT_EQ(owner->host, "ucebna-7");
    EXPECT_EQ(owner->machineId, "machine");
    EXPECT_EQ(owner->bootId, "boot");
}

}  // namespace
}  // namespace zuzhra
