// The game's profile through a player's runs: first start, saves, resets and files it cannot use.
#include "game/match/profile.h"

#include "framework/core/profile_codec.h"

#include "engine/core/runtime.h"

#include "common/file_bytes.h"
#include "common/unprivileged.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using MOKADO::Profile;
using test_files::Bytes;

// Bytes from pairs of hex digits; spaces between pairs are for reading only.
Bytes hex(std::string_view spaced) {
    std::string digits;
    for (const char c : spaced)
        if (c != ' ') digits += c;
    Bytes out;
    // Takes two digits at a time; the bound i + 1 keeps substr on whole pairs, so an odd digit at
    // the end would be dropped without a word.
    for (std::size_t i = 0; i + 1 < digits.size(); i += 2)
        out.push_back(static_cast<std::uint8_t>(std::stoi(digits.substr(i, 2), nullptr, 16)));
    return out;
}

// A new player's file, laid out by hand: the boxed Int32 1, then MOKADO.Profile with botIndex 0,
// stageIdx 0, yourPlayer "P1", musicOn true, rated false, soundOn true.
const Bytes kDefaultFile = hex(
    // version stream: header, System.Int32 with its m_value member, value 1, end
    "00 01000000 FFFFFFFF 01000000 00000000 "
    "04 01000000 0C53797374656D2E496E743332 01000000 076D5F76616C7565 00 08 01000000 0B "
    // profile stream: header, library 2, class record 1 with six members
    "00 01000000 FFFFFFFF 01000000 00000000 "
    "0C 02000000 46417373656D626C792D4353686172702C2056657273696F6E3D302E302E302E302C2043756C747572653D6E"
    "65757472616C2C205075626C69634B6579546F6B656E3D6E756C6C "
    "05 01000000 0E4D4F4B41444F2E50726F66696C65 06000000 "
    "08626F74496E646578 087374616765496478 0A796F7572506C61796572 076D757369634F6E 057261746564 "
    "07736F756E644F6E "
    "00 00 01 00 00 00 08 08 01 01 01 02000000 "
    // values: 0, 0, string 3 "P1", true, false, true, end
    "00000000 00000000 06 03000000 025031 01 00 01 0B");

using test_files::namesIn;
using test_files::readBytes;
using test_files::writeBytes;

// The 9 bytes of one round times 15 make 135, more than the 127 that a single 7-bit length byte
// can hold, so this name also exercises a length prefix of two bytes. "P1" in the default file
// needs only the one byte 02.
std::string longPlayerName() {
    std::string name;
    for (int i = 0; i < 15; ++i)
        name += "\xC3\x84\xE6\x8B\xB3\xF0\x9F\xA5\x8A"; // 135 bytes: 2-, 3- and 4-byte forms
    return name;
}

// These are the same six values that kDefaultFile spells out in bytes; a change to a new player's
// defaults has to be made in both places.
void expectNewPlayer(const Profile& pro) {
    EXPECT_EQ(pro.botIndex, 0);
    EXPECT_EQ(pro.stageIdx, 0);
    EXPECT_EQ(pro.yourPlayer, "P1");
    EXPECT_TRUE(pro.musicOn);
    EXPECT_FALSE(pro.rated);
    EXPECT_TRUE(pro.soundOn);
}

// What the engine's log says while a test runs, so that warnings can be counted.
class WarningLog {
public:
    // The sink keeps this object's address, so a log has to stay where it was built. Other levels
    // are dropped, which lets the tests take lines.size() as the number of warnings.
    WarningLog() {
        rt.setLogSink([this](engine::LogLevel level, std::string_view line) {
            if (level == engine::LogLevel::Warning) lines.emplace_back(line);
        });
    }
    engine::Runtime rt;
    std::vector<std::string> lines;
};

// Each test is a fresh run (nothing cached) over its own data folder.
class ProfileTest : public ::testing::Test {
protected:
    // The folder is set before anything asks for a profile, and the cache is emptied so that the
    // first getProfile() of a test has to go to this folder instead of returning what an earlier
    // test left.
    ProfileTest() {
        folder = test_files::freshTestFolder("mokado_profile_");
        ZYNProfile::setDataDirectory(folder);
        Profile::profile.reset();
    }
    // The cache and the held file are static state that would otherwise leak into the next test.
    // Permissions come back before the removal because a test may have taken them from the folder,
    // and errors go into `ignored` so that tidying up does not fail a test.
    ~ProfileTest() override {
        Profile::profile.reset();
        ZYNProfile::releaseHeldFile(Profile::profileKind());
        std::error_code ignored;
        fs::permissions(folder, fs::perms::all, ignored);
        ZYNProfile::setDataDirectory({});
        fs::remove_all(folder, ignored);
    }

    fs::path file() const { return folder / "mokado_profile_object.ser"; }
    fs::path badFile() const { return folder / "mokado_profile_object.ser.bad"; }

    fs::path folder;
};

TEST_F(ProfileTest, HandLaidDefaultFileIsWhatTheGameWrites) {
    // The length is asserted first, so a slip in the typed hex shows up as a wrong size before the
    // byte comparison: 54 bytes of version stream and 203 of profile stream make 257.
    ASSERT_EQ(kDefaultFile.size(), 257u);
    EXPECT_EQ(encodeProfileFile(Profile()), kDefaultFile);
}

TEST_F(ProfileTest, FirstRunGivesANewPlayerAndSavesIt) {
    // No save() is called here: for a missing file getProfile() itself both makes the defaults and
    // writes them.
    const Profile& pro = Profile::getProfile();
    expectNewPlayer(pro);
    EXPECT_EQ(readBytes(file()), kDefaultFile);
    EXPECT_EQ(namesIn(folder), std::set<std::string>{"mokado_profile_object.ser"})
        << "no .bad for a missing file";
    EXPECT_EQ(&Profile::getProfile(), &pro) << "later calls return the cached profile";
}

TEST_F(ProfileTest, SavedProfileComesBackInTheNextRun) {
    // yourPlayer is optional because no name and an empty name are different values in the file,
    // and both have to come back as they were.
    struct Case {
        const char* name;
        int botIndex;
        int stageIdx;
        std::optional<std::string> yourPlayer;
        bool musicOn, rated, soundOn;
    };
    const Case cases[] = {
        {"new player", 0, 0, "P1", true, false, true},
        {"everything changed", 7, 3, longPlayerName(), false, true, false},
        {"no player name", 2, 1, std::nullopt, true, true, true},
        {"empty player name", 1, 0, "", false, false, false},
        // Kept as read: clamping to the opponent catalogue belongs to whoever picks the opponent.
        {"out of range indexes", 2147483647, -5, "P2", true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both the cache and the file go, since a save keeps a higher botIndex already stored: the
        // 7 of the second case would otherwise survive into the third, which expects 2.
        Profile::profile.reset();
        fs::remove_all(file());
        Profile& live = Profile::getProfile();
        live.botIndex = c.botIndex;
        live.stageIdx = c.stageIdx;
        live.yourPlayer = c.yourPlayer;
        live.musicOn = c.musicOn;
        live.rated = c.rated;
        live.soundOn = c.soundOn;
        live.save();
        // A copy, because `live` refers to the cached object and that is destroyed by the reset
        // below.
        const Profile saved = live;

        // load() reads the file without going through the cache, so this compares what is on disk
        // and not the object that was just saved.
        const std::unique_ptr<ZYNProfile> loaded = ZYNProfile::load(Profile::storedKinds());
        const auto* read = dynamic_cast<const Profile*>(loaded.get());
        ASSERT_NE(read, nullptr);
        EXPECT_TRUE(*read == saved);

        const Bytes onDisk = readBytes(file());
        Profile::profile.reset(); // the next run
        EXPECT_TRUE(Profile::getProfile() == saved);
        EXPECT_EQ(readBytes(file()), onDisk) << "a readable file is not rewritten";
        EXPECT_FALSE(fs::exists(badFile()));
    }
}

TEST_F(ProfileTest, FileTheGameCannotUseIsKeptAsBadAndReplacedByDefaults) {
    // A botIndex of 4 makes a file that was read after all visible: the defaults checked below
    // have 0.
    Profile changed;
    changed.botIndex = 4;
    const Bytes good = encodeProfileFile(changed);
    // The header takes 17 bytes; the record's type, id, name, member count, member name and two
    // type bytes take 1 + 4 + 13 + 4 + 8 + 2 = 32 more, so the value starts at 49. The number is
    // little-endian, so changing this one byte turns 1 into 2.
    const std::size_t versionValue = 49; // the boxed Int32's value in the first stream
    const std::size_t bytesFromEnd = 4;  // musicOn, then rated, soundOn and the end record

    Bytes version2 = good;
    version2[versionValue] = 2;
    // Only the last byte goes, the end record, so all the values are still there and the file must
    // be refused for its missing end alone.
    Bytes truncated(good.begin(), good.end() - 1);
    Bytes trailing = good;
    trailing.push_back(0x0B);
    Bytes otherClass = good;
    const std::string_view name = "MOKADO.Profile";
    // The replacement has six letters like MOKADO, so the length byte before the name stays right
    // and only the class name is wrong.
    std::copy_n("OTHERS", 6, std::search(otherClass.begin(), otherClass.end(), name.begin(), name.end()));
    Bytes badBoolean = good;
    // With four bytes left this is musicOn. It may hold 0 or 1, and 2 has to be refused instead of
    // being read as true.
    badBoolean[good.size() - bytesFromEnd] = 2;

    struct Case {
        const char* name;
        Bytes file;
    };
    const Case cases[] = {
        {"version 2", version2},      {"zero-length", {}},           {"truncated", truncated},
        {"trailing bytes", trailing}, {"another class", otherClass}, {"boolean 2", badBoolean},
    };
    // Guards the offset: if the layout moved, the "version 2" case would damage some other byte
    // and still pass.
    ASSERT_EQ(good[versionValue], 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Profile::profile.reset();
        writeBytes(file(), c.file);

        // The plain load only reports that it cannot use the file. It must leave it in place,
        // because getProfile() below is what moves it aside. The log starts after this call, so it
        // counts the warnings of getProfile() alone.
        EXPECT_EQ(ZYNProfile::load(Profile::storedKinds()), nullptr);
        WarningLog log;
        expectNewPlayer(Profile::getProfile());
        ASSERT_EQ(log.lines.size(), 1u) << "the player is told where the old file went";
        EXPECT_NE(log.lines[0].find("kept it as " + badFile().string()), std::string::npos) << log.lines[0];
        EXPECT_EQ(readBytes(file()), kDefaultFile);
        EXPECT_EQ(readBytes(badFile()), c.file);
        EXPECT_EQ(namesIn(folder),
                  (std::set<std::string>{"mokado_profile_object.ser", "mokado_profile_object.ser.bad"}));
        // Frees the name for the next case, which would otherwise find its file kept under
        // ".bad.1".
        fs::remove(badFile());
    }
}

TEST_F(ProfileTest, EachDamagedFileIsKeptBesideTheEarlierOnes) {
    const std::string bad = "mokado_profile_object.ser.bad";
    for (std::uint8_t run = 0; run < ZYNProfile::MAX_KEPT_FILES; ++run) {
        Profile::profile.reset();
        // The file's single byte is the run's number, which is no valid profile and also tells the
        // kept files apart afterwards.
        writeBytes(file(), {run});
        expectNewPlayer(Profile::getProfile());
    }
    // The first kept file has no number and the later ones count from 1. The loop below indexes
    // this list up to MAX_KEPT_FILES, so a higher limit needs more names here.
    const std::string names[] = {bad, bad + ".1", bad + ".2", bad + ".3", bad + ".4"};
    for (std::uint8_t run = 0; run < ZYNProfile::MAX_KEPT_FILES; ++run)
        EXPECT_EQ(readBytes(folder / names[run]), Bytes{run}) << names[run];
    EXPECT_EQ(readBytes(file()), kDefaultFile);
}

// A file there that the run cannot use without losing what it may hold: it stays exactly as it is,
// the player gets a new profile in memory, saves write nothing, and the run says so once.
TEST_F(ProfileTest, FileThatCannotBeReadOrKeptIsLeftAloneAndTheRunPlaysFromMemory) {
    Profile changed;
    changed.botIndex = 4;
    const Bytes good = encodeProfileFile(changed);
    struct Case {
        const char* name;
        // Runs in an empty folder with full permissions and leaves there the one thing that stands
        // in the way.
        std::function<void()> arrange;
        const char* reason;
    };
    const Case cases[] = {
        {"a folder in its place", [&] { fs::create_directories(file() / "inside"); }, "not a regular file"},
        {"a symbolic link loop", [&] { fs::create_symlink(file(), file()); }, "symbolic links"},
        {"no read permission",
         [&] {
             writeBytes(file(), good);
             fs::permissions(file(), fs::perms::none);
         },
         "permission denied"},
        {"damaged, every name for kept files taken",
         [&] {
             // Five names are taken, as many as are ever used for kept files. The damaged file
             // then has nowhere to go, and overwriting it would lose it.
             writeBytes(file(), {1, 2, 3});
             for (const char* suffix : {".bad", ".bad.1", ".bad.2", ".bad.3", ".bad.4"})
                 writeBytes(file().string() + suffix, {9});
         },
         "cannot be kept aside"},
        {"damaged, the folder refuses the move",
         [&] {
             writeBytes(file(), {1, 2, 3});
             // The file stays readable, so its damage is noticed; the folder may be listed and
             // entered but not written, and a rename needs write permission on the folder. The
             // bits for others are set too, for a user who does not own the files.
             fs::permissions(file(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
             fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                                         fs::perms::others_exec);
         },
         "cannot be kept aside"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::permissions(folder, fs::perms::all);
        fs::remove_all(folder);
        fs::create_directories(folder);
        Profile::profile.reset();
        c.arrange();
        const auto before = namesIn(folder);
        // symlink_status looks at the link itself; following it would fail for the loop.
        const auto status = fs::symlink_status(file());
        // Only a regular file has bytes to compare. They are read before rights are dropped,
        // because a file without permissions opens only for a privileged process.
        const Bytes bytes = status.type() == fs::file_type::regular ? readBytes(file()) : Bytes{};

        WarningLog log;
        {
            // Root passes over permission bits, so without this the cases that rest on them would
            // read and write as usual. Rights come back at the end of the block, before the checks
            // that must look into the folder.
            test_files::Unprivileged user;
            ASSERT_TRUE(user.active());
            Profile& live = Profile::getProfile();
            expectNewPlayer(live);
            live.botIndex = 2;
            // Saving twice shows that the warning belongs to the run and not to each save:
            // together with the load there is one line in the log.
            live.save();
            live.save();
            EXPECT_EQ(Profile::getProfile().botIndex, 2) << "the run goes on from memory";
        }
        fs::permissions(folder, fs::perms::all);
        EXPECT_EQ(namesIn(folder), before);
        EXPECT_EQ(fs::symlink_status(file()).type(), status.type());
        if (status.type() == fs::file_type::regular) {
            // The bits are opened up just to read the bytes back; what is compared is the content,
            // not the permissions.
            fs::permissions(file(), fs::perms::owner_read | fs::perms::owner_write);
            EXPECT_EQ(readBytes(file()), bytes);
        }
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find(file().string()), std::string::npos) << log.lines[0];
        EXPECT_NE(log.lines[0].find(c.reason), std::string::npos) << log.lines[0];
        EXPECT_NE(log.lines[0].find("in memory"), std::string::npos) << log.lines[0];
        // Without this the next case would still count the file as held and would not judge its
        // own obstacle.
        ZYNProfile::releaseHeldFile(Profile::profileKind());
    }
}

TEST_F(ProfileTest, ResetReplacesAFileTheRunLeftAlone) {
    fs::create_directories(file() / "inside");
    WarningLog log;
    Profile::getProfile().botIndex = 3;
    // The obstacle is gone, yet the save below writes nothing: the run remembers its decision and
    // does not look again. Only the reset lifts it, and it writes defaults, not the botIndex of 3
    // set above.
    fs::remove_all(file());
    Profile::getProfile().save();
    EXPECT_FALSE(fs::exists(file())) << "held until a reset";
    EXPECT_EQ(Profile::RESET_GAME(), "");
    EXPECT_EQ(readBytes(file()), kDefaultFile);
}

TEST_F(ProfileTest, StartRemovesStaleTemporaryFilesOfKilledSaves) {
    // Age is the second condition for removal: a temporary file that was written just now may
    // belong to a save still under way.
    const auto old = fs::file_time_type::clock::now() - std::chrono::minutes(5);
    const std::string base = "mokado_profile_object.ser";
    const std::string stale[] = {base + ".tmp-a1B2c3", base + ".tmp-ZZZZZZ"};
    // Not of our naming, or possibly still being written by another process: left alone.
    const std::string kept[] = {base + ".tmp-a1B2c", base + ".tmp-a1B2c3d", base + ".tmp-a1B-c3",
                                "other.ser.tmp-a1B2c3", base + ".bad"};
    for (const std::string& name : stale) {
        writeBytes(folder / name, {1});
        // Set after the write, which would bring the time back to now.
        fs::last_write_time(folder / name, old);
    }
    for (const std::string& name : kept) {
        writeBytes(folder / name, {1});
        fs::last_write_time(folder / name, old);
    }
    // The name fits the pattern, so only its recent time keeps this one.
    const std::string fresh = base + ".tmp-f00bar";
    writeBytes(folder / fresh, {1});
    // Six letters and digits and old enough, but a folder, so it has to stay as well.
    fs::create_directory(folder / (base + ".tmp-dir123"));
    fs::last_write_time(folder / (base + ".tmp-dir123"), old);

    expectNewPlayer(Profile::getProfile());
    std::set<std::string> expected(std::begin(kept), std::end(kept));
    expected.insert({base, fresh, base + ".tmp-dir123"});
    EXPECT_EQ(namesIn(folder), expected);
}

TEST_F(ProfileTest, FailedSaveIsSaidOnceAndTriedAgainAtTheNextSave) {
    // Root ignores permission bits, so the folder is made unwritable by putting a file in its way.
    const fs::path blocker = folder / "blocker";
    writeBytes(blocker, {1, 2, 3});
    // The data folder would have to be made below a regular file, which the system refuses for
    // root too.
    ZYNProfile::setDataDirectory(blocker / "mokado");
    WarningLog log;

    Profile* live = nullptr;
    // The first failed save happens inside getProfile(), which writes the defaults; the save()
    // further down is the second. A pointer is used because the assignment sits inside the macro.
    EXPECT_NO_THROW(live = &Profile::getProfile());
    expectNewPlayer(*live);
    live->botIndex = 6;
    EXPECT_NO_THROW(live->save());
    EXPECT_EQ(namesIn(folder), std::set<std::string>{"blocker"});
    EXPECT_EQ(readBytes(blocker), (Bytes{1, 2, 3}));
    ASSERT_EQ(log.lines.size(), 1u) << "two failed saves, one warning";
    EXPECT_NE(log.lines[0].find((blocker / "mokado").string()), std::string::npos) << log.lines[0];
    EXPECT_NE(log.lines[0].find("Not a directory"), std::string::npos) << log.lines[0];

    fs::remove(blocker);
    // With the obstacle gone the save makes the missing folders itself and writes the botIndex of
    // 6 that memory kept through the failures.
    live->save();
    const auto loaded = ZYNProfile::load(Profile::storedKinds());
    ASSERT_NE(dynamic_cast<const Profile*>(loaded.get()), nullptr);
    EXPECT_EQ(dynamic_cast<const Profile&>(*loaded).botIndex, 6);

    // A new failure after a save that worked is said again.
    fs::remove_all(blocker);
    writeBytes(blocker, {1});
    // The save that worked ended the silence, so this failure gives the second line.
    live->save();
    EXPECT_EQ(log.lines.size(), 2u);
}

TEST_F(ProfileTest, FailedSaveKeepsTheOlderFile) {
    Profile& live = Profile::getProfile();
    // The refusal has to come before the stored file is touched, and no temporary file may stay
    // behind.
    live.yourPlayer = "\xFF\xFE"; // not UTF-8: the writer refuses it
    EXPECT_NO_THROW(live.save());
    EXPECT_EQ(readBytes(file()), kDefaultFile);
    EXPECT_EQ(namesIn(folder), std::set<std::string>{"mokado_profile_object.ser"});
}

TEST_F(ProfileTest, SaveWritesTheCachedProfileWhicheverObjectItIsCalledOn) {
    Profile stray;
    stray.botIndex = 9;
    stray.save(); // nothing cached yet: nothing to save
    EXPECT_FALSE(fs::exists(file()));

    // Now there is a cached profile, and the stray object's save writes that one: stageIdx 2 with
    // botIndex 0, not the stray's 9.
    Profile::getProfile().stageIdx = 2;
    stray.save();
    Profile expected;
    expected.stageIdx = 2;
    EXPECT_EQ(readBytes(file()), encodeProfileFile(expected));
}

TEST_F(ProfileTest, ResetGameReplacesCacheAndFile) {
    // The reference is used again after the reset, which is valid because RESET_GAME refills the
    // cached object instead of replacing it.
    Profile& live = Profile::getProfile();
    live.botIndex = 5;
    live.yourPlayer.reset();
    live.rated = true;
    live.save();
    ASSERT_NE(readBytes(file()), kDefaultFile);

    EXPECT_EQ(Profile::RESET_GAME(), "");
    expectNewPlayer(live); // the same cached object, now a new player's
    EXPECT_EQ(&Profile::getProfile(), &live);
    EXPECT_EQ(readBytes(file()), kDefaultFile);

    // With nothing cached the reset has to make the object itself.
    Profile::profile.reset();
    EXPECT_EQ(Profile::RESET_GAME(), "");
    ASSERT_NE(Profile::profile, nullptr);
    expectNewPlayer(*Profile::profile);
}

TEST_F(ProfileTest, ResetGameReportsAFailedSave) {
    writeBytes(folder / "blocker", {});
    // The data folder is itself a regular file here. The reset returns the error as text, and
    // memory still gets its new player.
    ZYNProfile::setDataDirectory(folder / "blocker");
    const std::string error = Profile::RESET_GAME();
    EXPECT_NE(error.find("blocker"), std::string::npos) << error;
    ASSERT_NE(Profile::profile, nullptr);
    expectNewPlayer(*Profile::profile);
}

// The file's botIndex as the next run would read it.
int storedBotIndex() {
    // Reads past the cache, so a test can ask what is on disk while it holds a live profile. -1000
    // stands for a file that could not be loaded, and no test expects it.
    const std::unique_ptr<ZYNProfile> loaded = ZYNProfile::load(Profile::storedKinds());
    const auto* read = dynamic_cast<const Profile*>(loaded.get());
    return read ? read->botIndex : -1000;
}

TEST_F(ProfileTest, SaveNeverTakesTheStoredBotIndexBack) {
    struct Case {
        const char* name;
        int stored;
        int live; // what the run holds when it saves
        int expected;
    };
    // The higher of the two indexes is stored: 8 against 1 stays 8, 3 against 5 becomes 5, and -4
    // against 0 becomes 0. The other fields come from the run that saves.
    const Case cases[] = {
        {"a run clamped to a shorter catalogue", 8, 1, 8},
        {"a run that got further", 3, 5, 5},
        {"a negative index brought into range", -4, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Profile stored;
        stored.botIndex = c.stored;
        // Written directly, since going through save() would let the previous case's index take
        // part.
        writeBytes(file(), encodeProfileFile(stored));
        Profile::profile.reset();
        Profile& live = Profile::getProfile();
        live.botIndex = c.live;
        live.stageIdx = 2;
        live.save();
        EXPECT_EQ(storedBotIndex(), c.expected);
        const std::unique_ptr<ZYNProfile> loaded = ZYNProfile::load(Profile::storedKinds());
        EXPECT_EQ(dynamic_cast<const Profile&>(*loaded).stageIdx, 2) << "the rest is the run's";
        EXPECT_EQ(live.botIndex, c.live) << "what the run uses stays as it set it";
    }
    EXPECT_EQ(Profile::RESET_GAME(), "");
    EXPECT_EQ(readBytes(file()), kDefaultFile) << "a reset goes back on purpose";
}

// Runs `body` in a child process with a run of its own (nothing cached) and waits for it.
void inAnotherProcess(const std::function<void()>& body) {
    const ::pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The fork copies the parent's cached profile, which has to go for the child to read the
        // file itself. _exit then skips the destructors, so the child does not remove the folder
        // that the parent still uses. Only the exit status comes back from `body`.
        Profile::profile.reset();
        body();
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
}

TEST_F(ProfileTest, TwoProcessesOnOneProfileNeverLoseEachOthersProgress) {
    // A menu left open since before another instance won three matches.
    Profile& menu = Profile::getProfile();
    inAnotherProcess([] {
        Profile& other = Profile::getProfile();
        for (int won = 0; won < 3; ++won) {
            ++other.botIndex;
            other.save();
        }
    });
    ASSERT_EQ(storedBotIndex(), 3);
    // The menu still holds botIndex 0 from before the other run. Its save must bring in stageIdx
    // without taking the stored 3 down.
    menu.stageIdx = 1;
    menu.save(); // PLAY saves the match's start
    EXPECT_EQ(storedBotIndex(), 3);

    // Several instances saving at once take turns: the furthest progress is what stays.
    constexpr int Instances = 4;
    constexpr int SavesEach = 25;
    std::vector<::pid_t> children;
    for (int k = 0; k < Instances; ++k) {
        // All the children are started before any is waited for, so that their saves overlap.
        const ::pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            Profile::profile = std::make_unique<Profile>();
            for (int i = 0; i < SavesEach; ++i) {
                // Each save in the group has its own number: child k writes 4 + k, 8 + k and so
                // on, all above the 3 already stored. A failure is told through the exit code,
                // since the parent cannot see a check that fails in a child.
                Profile::profile->botIndex = 4 + i * Instances + k;
                if (!ZYNProfile::persistChecked(*Profile::profile).empty()) ::_exit(3);
            }
            ::_exit(0);
        }
        children.push_back(child);
    }
    for (const ::pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    }
    // The last save of the last child has the highest number, 4 + 24 * 4 + 3 = 103, and it has to
    // stay whichever child finishes last.
    EXPECT_EQ(storedBotIndex(), 4 + (SavesEach - 1) * Instances + Instances - 1);
    EXPECT_EQ(namesIn(folder), std::set<std::string>{"mokado_profile_object.ser"});
}

TEST_F(ProfileTest, ProfileThatIsASymbolicLinkIsWrittenThroughToItsTarget) {
    const fs::path elsewhere = folder / "synced";
    fs::create_directories(elsewhere);
    const fs::path target = elsewhere / "profile.ser";
    Profile stored;
    stored.botIndex = 4;
    struct Case {
        const char* name;
        // A relative path is resolved from the folder that holds the link, so "synced/profile.ser"
        // leads to the same target.
        fs::path linkTo;
        std::optional<Bytes> targetHolds; // empty: no file there yet
        int botIndexRead;
        bool keptAside;
    };
    const Case cases[] = {
        {"absolute link", target, encodeProfileFile(stored), 4, false},
        {"relative link", fs::path("synced") / "profile.ser", encodeProfileFile(stored), 4, false},
        {"link to no file yet", target, std::nullopt, 0, false},
        {"link to a damaged file", target, Bytes{1, 2, 3}, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the link and not what it leads to; the target's folder is emptied separately.
        fs::remove(file());
        fs::remove_all(elsewhere);
        fs::create_directories(elsewhere);
        if (c.targetHolds) writeBytes(target, *c.targetHolds);
        fs::create_symlink(c.linkTo, file());
        Profile::profile.reset();

        // For a missing or damaged target this already writes defaults through the link, so the
        // target exists before the save below.
        Profile& live = Profile::getProfile();
        EXPECT_EQ(live.botIndex, c.botIndexRead);
        live.stageIdx = 3;
        live.save();

        EXPECT_TRUE(fs::is_symlink(file())) << "the link stays";
        EXPECT_EQ(fs::read_symlink(file()), c.linkTo);
        Profile expected;
        expected.botIndex = c.botIndexRead;
        expected.stageIdx = 3;
        EXPECT_EQ(readBytes(target), encodeProfileFile(expected));
        std::set<std::string> besideTarget{"profile.ser"};
        // A damaged file is kept beside the target, where it lay, and not beside the link.
        if (c.keptAside) besideTarget.insert("profile.ser.bad");
        EXPECT_EQ(namesIn(elsewhere), besideTarget);
        if (c.keptAside) {
            EXPECT_EQ(readBytes(elsewhere / "profile.ser.bad"), *c.targetHolds);
        }
    }
}

} // namespace
