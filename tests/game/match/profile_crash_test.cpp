// Saving survives the process being killed at any moment: the file is always a whole profile.
#include "game/match/profile.h"

#include "common/file_bytes.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <random>

namespace {

namespace fs = std::filesystem;
using MOKADO::Profile;

// The child: saves botIndex = first, first + 1, ... and reports each save on `done` once it returned.
[[noreturn]] void saveForever(int first, int done) {
    Profile::profile = std::make_unique<Profile>();
    for (std::int32_t i = first;; ++i) {
        Profile::profile->botIndex = i;
        if (!ZYNProfile::persistChecked(*Profile::profile).empty()) ::_exit(3);
        if (::write(done, &i, sizeof i) != static_cast<::ssize_t>(sizeof i)) ::_exit(4);
    }
}

TEST(ProfileCrash, AKilledSaveLeavesTheLastWholeSaveOrTheOneItWasMaking) {
    const fs::path folder = test_files::freshTestFolder("mokado_profile_crash_");
    ZYNProfile::setDataDirectory(folder);
    Profile::profile = std::make_unique<Profile>();
    ASSERT_EQ(ZYNProfile::persistChecked(*Profile::profile), "");

    std::mt19937 random(20240611u);
    std::int32_t confirmed = 0; // the last save known to be complete
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    int rounds = 0;
    while (rounds < 60 && std::chrono::steady_clock::now() < deadline) {
        ++rounds;
        int pipeEnds[2];
        ASSERT_EQ(::pipe(pipeEnds), 0);
        const ::pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeEnds[0]);
            saveForever(confirmed + 1, pipeEnds[1]);
        }
        ::close(pipeEnds[1]);
        // Let it finish a few saves, then kill it somewhere inside a later one.
        const int wholeSaves = std::uniform_int_distribution<int>(0, 3)(random);
        for (int i = 0; i < wholeSaves; ++i) {
            std::int32_t n = 0;
            if (::read(pipeEnds[0], &n, sizeof n) != static_cast<::ssize_t>(sizeof n)) break;
            confirmed = n;
        }
        const auto killAt = std::chrono::steady_clock::now() +
                            std::chrono::microseconds(std::uniform_int_distribution<int>(0, 3000)(random));
        while (std::chrono::steady_clock::now() < killAt) {
        }
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving process stopped on its own, status " << status;
        // Saves it finished before dying but had no time to report.
        for (std::int32_t n = 0; ::read(pipeEnds[0], &n, sizeof n) == static_cast<::ssize_t>(sizeof n);)
            confirmed = n;
        ::close(pipeEnds[0]);

        const ZYNProfileLoad loaded = ZYNProfile::loadChecked(Profile::storedKinds());
        ASSERT_EQ(loaded.status, ZYNProfileLoad::Status::Loaded)
            << "round " << rounds << ": " << loaded.error;
        const auto& read = dynamic_cast<const Profile&>(*loaded.profile);
        ASSERT_TRUE(read.botIndex == confirmed || read.botIndex == confirmed + 1)
            << "round " << rounds << ": read " << read.botIndex << ", last whole save " << confirmed;
        confirmed = read.botIndex;
    }
    EXPECT_GT(confirmed, 0) << "no save ever completed";

    Profile::profile.reset();
    ZYNProfile::setDataDirectory({});
    fs::remove_all(folder);
}

} // namespace
