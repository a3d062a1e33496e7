// The framework's profile file: saving without partial files, loading only known classes, every failure
// quiet.
#include "framework/core/profile_codec.h"
#include "framework/core/profile_paths.h"
#include "framework/core/zyn_log.h"
#include "framework/core/zyn_profile.h"

#include "engine/core/runtime.h"
#include "engine/serialization/nrbf_format_error.h"
#include "engine/serialization/nrbf_writer.h"

#include "common/file_bytes.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using engine::nrbf::MemberType;
using test_files::Bytes;

// Two profile classes of two imaginary games, so that loading has a choice to make by class name.
class LevelProfile : public ZYNProfile {
public:
    int level = 1;

    // Describes the class to the loader: its name, its library, its stored members and a function
    // that makes an object from their values. The values arrive by position, in the order of the
    // member list.
    static const ZYNProfileKind& profileKind() {
        static const ZYNProfileKind kind{
            "TEST.LevelProfile",
            "Test-Library",
            {{"level", MemberType::Int32}},
            [](std::span<const engine::nrbf::Value> values) -> std::unique_ptr<ZYNProfile> {
                auto pro = std::make_unique<LevelProfile>();
                // std::get throws when the variant holds another type, so this relies on the value
                // matching the Int32 declared above.
                pro->level = std::get<std::int32_t>(values[0]);
                return pro;
            }};
        return kind;
    }
    const ZYNProfileKind& kind() const override { return profileKind(); }
    // Must give one value for each listed member, in the same order and of the declared type,
    // because the maker above reads them back by position.
    std::vector<engine::nrbf::Value> gameValues() const override { return {std::int32_t{level}}; }
    // The defaulted comparison includes the base class, so the inherited musicOn, rated and
    // soundOn settings count as well as the level.
    bool operator==(const LevelProfile&) const = default;
};

// Has a member that may be null, so the tests can tell a missing title from an empty one after a
// round trip.
class TitleProfile : public ZYNProfile {
public:
    std::optional<std::string> title;

    static const ZYNProfileKind& profileKind() {
        static const ZYNProfileKind kind{
            "TEST.TitleProfile",
            "Test-Library",
            {{"title", MemberType::String}},
            [](std::span<const engine::nrbf::Value> values) -> std::unique_ptr<ZYNProfile> {
                auto pro = std::make_unique<TitleProfile>();
                // A null title arrives as a value that is not a string; get_if then gives a null
                // pointer and the title stays unset.
                if (const auto* text = std::get_if<std::string>(&values[0])) pro->title = *text;
                return pro;
            }};
        return kind;
    }
    const ZYNProfileKind& kind() const override { return profileKind(); }
    std::vector<engine::nrbf::Value> gameValues() const override {
        if (title) return {*title};
        // std::monostate is the null value, which keeps an unset title apart from "".
        return {std::monostate{}};
    }
    bool operator==(const TitleProfile&) const = default;
};

/// Two games' classes, to show that only the kinds asked for are read.
std::span<const ZYNProfileKind> testKinds() {
    // Static because the returned span only points at the array; a local array would be gone when
    // the caller reads it.
    static const ZYNProfileKind kinds[] = {LevelProfile::profileKind(), TitleProfile::profileKind()};
    return kinds;
}

using test_files::namesIn;
using test_files::readBytes;
using test_files::writeBytes;

// Makes the first part of a profile file, the stream with the version number. The tests use it to
// swap in another version and, by its length, to find where the profile's own stream begins.
Bytes versionStream(std::int32_t version) {
    Bytes bytes;
    engine::nrbf::Writer(bytes).writeBoxedInt32Stream(version);
    return bytes;
}

LevelProfile levelProfile(int level) {
    LevelProfile pro;
    pro.level = level;
    return pro;
}

TitleProfile titleProfile(std::optional<std::string> title) {
    TitleProfile pro;
    pro.title = std::move(title);
    return pro;
}

// Each test gets its own data folder, set as the profile's, and the framework log switched on.
class ZYNProfileTest : public ::testing::Test {
protected:
    // The sink appends to this fixture's `log`, so a test can look for a failure that the profile
    // functions report without throwing.
    ZYNProfileTest() {
        folder = test_files::freshTestFolder("zyn_profile_");
        ZYNProfile::setDataDirectory(folder);
        rt.setLogSink([this](engine::LogLevel, std::string_view line) { log.emplace_back(line); });
        ZYNLog::enable();
    }
    // The data folder and the log switch are static and outlast the fixture, so both are reset
    // here. The log goes off first, while the vector that the sink writes to still exists.
    ~ZYNProfileTest() override {
        ZYNLog::disable();
        // An empty path drops the chosen folder, and the platform's own folder applies again.
        ZYNProfile::setDataDirectory({});
        // With an error code remove_all reports a failure instead of throwing; an exception
        // leaving a destructor would end the whole test program.
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    // Built from the fixture's folder, not from profilePath(), so it stays put when a test points
    // the data directory elsewhere.
    fs::path file() const { return folder / "mokado_profile_object.ser"; }

    // Matches a fragment anywhere in a line, so callers need not know what text the log puts
    // around it.
    bool logged(const std::string& fragment) const {
        return std::any_of(log.begin(), log.end(),
                           [&](const std::string& line) { return line.find(fragment) != std::string::npos; });
    }

    engine::Runtime rt;
    std::vector<std::string> log;
    fs::path folder;
};

// Both variables are passed in as arguments, so the cases need not change the real environment. An
// empty home counts as unset: with a relative XDG folder it leaves no folder at all.
TEST(ProfilePaths, PlatformFolderIsXdgDataHomeWhenAbsoluteElseUnderHome) {
    struct Case {
        const char* xdg;
        const char* home;
        std::optional<fs::path> expected;
    };
    const Case cases[] = {
        {"/xdg/data", "/home/ann", fs::path("/xdg/data/mokado")},
        {"relative/data", "/home/ann", fs::path("/home/ann/.local/share/mokado")},
        {"", "/home/ann", fs::path("/home/ann/.local/share/mokado")},
        {nullptr, "/home/ann", fs::path("/home/ann/.local/share/mokado")},
        {"/xdg/data", nullptr, fs::path("/xdg/data/mokado")},
        {"relative/data", "", std::nullopt},
        {nullptr, nullptr, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platformDataDirectory(c.xdg, c.home), c.expected)
            << (c.xdg ? c.xdg : "(unset)") << " / " << (c.home ? c.home : "(unset)");
    }
}

TEST_F(ZYNProfileTest, FileNameIsAppendedToTheFolderWithoutASeparator) {
    EXPECT_EQ(ZYNProfile::profilePath(), file());
    ZYNProfile::setDataDirectory("/saves/");
    // Compared as text because fs::path equality treats a repeated separator as a single one and
    // would not notice the double slash.
    EXPECT_EQ(ZYNProfile::profilePath().string(), "/saves//mokado_profile_object.ser");
    ZYNProfile::setDataDirectory({});
    // The outcome depends on the environment the tests run in, so either is accepted as long as
    // dataDirectory() agrees with it.
    if (const auto platform = platformDataDirectoryFromEnvironment()) {
        EXPECT_EQ(ZYNProfile::dataDirectory(), *platform);
    } else {
        EXPECT_THROW(ZYNProfile::dataDirectory(), std::runtime_error);
    }
}

// Sets an environment variable for one test and puts the old value back.
class ScopedEnvironment {
public:
    // A null `value` removes the variable for the object's lifetime, which is not the same as
    // setting it to "".
    ScopedEnvironment(const char* name, const char* value) : name_(name) {
        // Copied into a string at once, because the pointer from getenv may no longer be valid
        // after the variable is changed.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    // An empty optional means the variable did not exist before, so it is removed again, not left
    // behind as an empty string.
    ~ScopedEnvironment() {
        if (old_) {
            ::setenv(name_, old_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }
    // A copy would restore the old value a second time, possibly while the other object's change
    // is still wanted.
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    // Only the pointer is kept, so the name must outlive this object; the tests pass string
    // literals.
    const char* name_;
    std::optional<std::string> old_;
};

TEST_F(ZYNProfileTest, WithoutAnyDataFolderSavesAndLoadsFailQuietly) {
    // A relative XDG folder is ignored and HOME is removed, which closes both ways to a platform
    // folder.
    const ScopedEnvironment xdg("XDG_DATA_HOME", "relative/ignored");
    const ScopedEnvironment home("HOME", nullptr);
    // Clears the folder set by the fixture, which would otherwise be used without looking at the
    // environment.
    ZYNProfile::setDataDirectory({});

    EXPECT_NO_THROW(ZYNProfile::persist(levelProfile(2)));
    EXPECT_NE(ZYNProfile::persistChecked(levelProfile(2)).find("no data folder"), std::string::npos);
    const ZYNProfileLoad loaded = ZYNProfile::loadChecked(testKinds());
    EXPECT_EQ(loaded.profile, nullptr);
    // rfind with position 0 can match only at the start, so this requires the message to begin
    // with the text.
    EXPECT_EQ(loaded.error.rfind("no data folder", 0), 0u) << loaded.error;
    EXPECT_NO_THROW(ZYNProfile::keepUnreadableFile());
    // The ignored relative path must not have been created under the current directory either.
    EXPECT_FALSE(fs::exists("relative"));
}

TEST_F(ZYNProfileTest, SavedProfilesLoadBackAsTheirOwnClass) {
    LevelProfile settingsChanged = levelProfile(7);
    settingsChanged.musicOn = false;
    settingsChanged.rated = true;
    settingsChanged.soundOn = false;
    // Holds characters of 2, 3 and 4 bytes, 9 bytes a round and 360 in all. That is more than 127,
    // so the stored length prefix needs more than one byte.
    std::string longTitle;
    for (int i = 0; i < 40; ++i)
        longTitle += "\xC3\x84\xE6\x8B\xB3\xF0\x9F\xA5\x8A";

    // Saves a profile, loads it with both kinds on offer and compares the two. A failed ASSERT
    // leaves only this lambda, so the later round trips still run.
    const auto roundTrip = [&](const auto& saved) {
        using Kind = std::decay_t<decltype(saved)>;
        EXPECT_EQ(ZYNProfile::persistChecked(saved), "");
        const std::unique_ptr<ZYNProfile> loaded = ZYNProfile::load(testKinds());
        // The cast gives null both for a failed load and for an object of another class, so one
        // check covers both.
        const auto* same = dynamic_cast<const Kind*>(loaded.get());
        ASSERT_NE(same, nullptr) << saved.kind().className << " loaded as another class or not at all";
        EXPECT_TRUE(*same == saved) << saved.kind().className;
    };
    roundTrip(LevelProfile());
    roundTrip(settingsChanged);
    // The smallest 32-bit value, written as a subtraction because 2147483648 does not fit an int
    // literal.
    roundTrip(levelProfile(-2147483647 - 1));
    roundTrip(titleProfile(std::nullopt));
    roundTrip(titleProfile(""));
    roundTrip(titleProfile(longTitle));
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // log.
    EXPECT_TRUE(log.empty()) << log.front();
}

TEST_F(ZYNProfileTest, GameMembersAreStoredBeforeTheFrameworkOnes) {
    // Member names are stored as plain text, so the byte offset of each name shows the order of
    // the members.
    const Bytes file = encodeProfileFile(levelProfile(3));
    const auto at = [&](std::string_view name) {
        return std::search(file.begin(), file.end(), name.begin(), name.end()) - file.begin();
    };
    EXPECT_LT(at("level"), at("musicOn"));
    EXPECT_LT(at("musicOn"), at("rated"));
    EXPECT_LT(at("rated"), at("soundOn"));
}

// The second save replaces the first, and the folder listing would show any temporary file that
// either of them left.
TEST_F(ZYNProfileTest, SaveCreatesMissingFoldersAndLeavesOnlyTheProfile) {
    const fs::path nested = folder / "a" / "b";
    ZYNProfile::setDataDirectory(nested);
    ZYNProfile::persist(levelProfile(1));
    ZYNProfile::persist(levelProfile(2));
    EXPECT_EQ(namesIn(nested), std::set<std::string>{"mokado_profile_object.ser"});
    EXPECT_EQ(readBytes(ZYNProfile::profilePath()), encodeProfileFile(levelProfile(2)));
}

// A game whose profile kind names a folder: the same file name, one level down.
class FolderProfile : public LevelProfile {
public:
    static const ZYNProfileKind& profileKind() {
        static const ZYNProfileKind kind = [] {
            // Starts from a copy of the base kind, so the member list and library stay the same
            // and only the name, maker and folder differ.
            ZYNProfileKind k = LevelProfile::profileKind();
            k.className = "TEST.FolderProfile";
            // The inherited maker would build a plain LevelProfile, and the cast to FolderProfile
            // in the test below would fail.
            k.make = [](std::span<const engine::nrbf::Value> values) -> std::unique_ptr<ZYNProfile> {
                auto pro = std::make_unique<FolderProfile>();
                pro->level = std::get<std::int32_t>(values[0]);
                return pro;
            };
            k.folder = "other_game";
            return k;
        }();
        return kind;
    }
    // Without this override a FolderProfile would be saved under the base kind, into the base
    // class's file.
    const ZYNProfileKind& kind() const override { return profileKind(); }
};

TEST_F(ZYNProfileTest, KindsWithAFolderKeepTheirFileApartFromTheDataFolders) {
    FolderProfile other;
    other.level = 9;
    ZYNProfile::persist(levelProfile(4));
    ZYNProfile::persist(other);
    EXPECT_EQ(ZYNProfile::profilePath(FolderProfile::profileKind()),
              folder / "other_game" / "mokado_profile_object.ser");
    // Read after both saves, so it shows that the second one did not overwrite the first.
    EXPECT_EQ(readBytes(file()), encodeProfileFile(levelProfile(4)));

    const ZYNProfileKind folderKinds[] = {FolderProfile::profileKind()};
    const std::unique_ptr<ZYNProfile> loaded = ZYNProfile::load(folderKinds);
    ASSERT_NE(dynamic_cast<FolderProfile*>(loaded.get()), nullptr);
    EXPECT_EQ(static_cast<FolderProfile&>(*loaded).level, 9);

    // Setting aside an unreadable file of one game leaves the other's alone.
    ZYNProfile::keepUnreadableFile(FolderProfile::profileKind());
    EXPECT_TRUE(fs::exists(folder / "other_game" / "mokado_profile_object.ser.bad"));
    EXPECT_TRUE(fs::exists(file()));

    // A load reads one file for all the kinds it is given, so kinds that live in different folders
    // are refused instead of one being picked.
    const ZYNProfileKind mixed[] = {FolderProfile::profileKind(), LevelProfile::profileKind()};
    const ZYNProfileLoad refused = ZYNProfile::loadChecked(mixed);
    EXPECT_EQ(refused.profile, nullptr);
    EXPECT_NE(refused.error.find("different folders"), std::string::npos) << refused.error;
}

TEST_F(ZYNProfileTest, FailedSavesChangeNothingAndThrowNothing) {
    struct Case {
        const char* name;
        // Runs after the folder has been reset and before the snapshot, so what it creates counts
        // as the state that a failed save must preserve.
        std::function<void()> arrange;
        TitleProfile pro;
        const char* reason;
    };
    const Case cases[] = {
        {"folder under a regular file",
         [&] {
             // The temporary stream closes at the end of this statement, so the regular file is in
             // place before a folder beneath it is asked for.
             std::ofstream(folder / "blocker") << "not a folder";
             ZYNProfile::setDataDirectory(folder / "blocker" / "data");
         },
         titleProfile("ok"), "blocker"},
        {"a folder where the file goes", [&] { fs::create_directories(file() / "inside"); },
         titleProfile("ok"), "cannot rename"},
        {"text that is not UTF-8 over an older file",
         [&] { writeBytes(file(), encodeProfileFile(levelProfile(5))); }, titleProfile("\xFF"), "UTF-8"},
    };
    // The second case fails only at the rename, with the new content already written. In the
    // third, the byte 0xFF cannot occur in UTF-8, and the older file must survive.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(folder);
        fs::create_directories(folder);
        // Set again for each case because the first one points the data directory below its
        // blocker.
        ZYNProfile::setDataDirectory(folder);
        log.clear();
        c.arrange();
        const std::set<std::string> before = namesIn(folder);
        // Only a regular file has content to compare; in the second case a folder has this name.
        const Bytes oldFile = fs::is_regular_file(file()) ? readBytes(file()) : Bytes{};

        // Saves twice on purpose: persist must hide the failure, while persistChecked must return
        // the reason.
        EXPECT_NO_THROW(ZYNProfile::persist(c.pro));
        const std::string error = ZYNProfile::persistChecked(c.pro);
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_TRUE(logged(error)) << error;

        EXPECT_EQ(namesIn(folder), before) << "a temporary file was left or something was created";
        if (fs::is_regular_file(file())) {
            EXPECT_EQ(readBytes(file()), oldFile);
        }
    }
}

// Each case prepares something that cannot be loaded. The load must then give no profile, a status
// and a reason, and must leave what it found as it was.
TEST_F(ZYNProfileTest, UnusableFilesLoadAsAbsent) {
    const Bytes good = encodeProfileFile(levelProfile(4));
    const Bytes version1 = versionStream(1);
    // The first 17 bytes are the stream header, reused below to start a second stream by hand.
    const Bytes header(version1.begin(), version1.begin() + 17);

    Bytes version2 = versionStream(2);
    // Joins a version 2 stream to the object part of a good file, so the version number is the
    // only thing wrong.
    version2.insert(version2.end(), good.begin() + static_cast<std::ptrdiff_t>(version1.size()), good.end());
    Bytes trailing = good;
    trailing.push_back(0);
    // Changes the L after "TEST." to lower case. The name keeps its length, so the rest of the
    // file still parses and only the class lookup fails.
    Bytes unknownClass = good;
    const std::string_view name = "TEST.LevelProfile";
    *(std::search(unknownClass.begin(), unknownClass.end(), name.begin(), name.end()) + 5) = 'l';
    // A valid version part followed by a second stream that holds a null record where the profile
    // should be.
    Bytes nullObject = version1;
    nullObject.insert(nullObject.end(), header.begin(), header.end());
    nullObject.insert(nullObject.end(), {0x0A, 0x0B});
    // The second kind damaged after its name: the reason must be the damage, not the first kind's name.
    Bytes damagedSecondKind = encodeProfileFile(titleProfile("x"));
    // musicOn, rated and soundOn take one byte each and one closing byte follows, so musicOn is
    // fourth from the end. The value 2 is neither false nor true.
    damagedSecondKind[damagedSecondKind.size() - 4] = 2; // musicOn

    using Status = ZYNProfileLoad::Status;
    struct Case {
        const char* name;
        std::function<void()> arrange;
        const char* reason;
        Status status;
    };
    // Absent means nothing is at the path, CannotRead that something other than a readable regular
    // file is there, and Damaged that the content was refused, which includes a file one byte over
    // the limit.
    const Case cases[] = {
        {"missing", [] {}, "no such file", Status::Absent},
        {"missing folder on the way", [&] { ZYNProfile::setDataDirectory(folder / "none" / "deeper"); },
         "no such file", Status::Absent},
        {"zero-length", [&] { writeBytes(file(), {}); }, "the input ends", Status::Damaged},
        {"version 2", [&] { writeBytes(file(), version2); }, "version 2", Status::Damaged},
        {"trailing byte", [&] { writeBytes(file(), trailing); }, "1 trailing byte", Status::Damaged},
        {"unknown class", [&] { writeBytes(file(), unknownClass); }, "found 'TEST.levelProfile'",
         Status::Damaged},
        {"null object", [&] { writeBytes(file(), nullObject); }, "ObjectNull", Status::Damaged},
        {"damaged second kind", [&] { writeBytes(file(), damagedSecondKind); }, "'musicOn' must be a boolean",
         Status::Damaged},
        {"folder", [&] { fs::create_directory(file()); }, "not a regular file", Status::CannotRead},
        {"pipe", [&] { ASSERT_EQ(::mkfifo(file().c_str(), 0600), 0); }, "not a regular file",
         Status::CannotRead},
        {"symbolic link loop", [&] { fs::create_symlink(file(), file()); },
         "too many levels of symbolic links", Status::CannotRead},
        {"oversized", [&] { writeBytes(file(), Bytes(ZYNProfile::MAX_FILE_BYTES + 1)); }, "more than",
         Status::Damaged},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZYNProfile::setDataDirectory(folder);
        // remove_all also clears the folder, pipe or link of an earlier case, and removes a
        // symbolic link itself without following it.
        fs::remove_all(file());
        log.clear();
        c.arrange();
        // symlink_status looks at the link itself; following the link that points to itself would
        // end in an error.
        const bool exists = fs::exists(fs::symlink_status(ZYNProfile::profilePath()));
        // Read only if regular, because reading a pipe that has no writer would block the test.
        const Bytes before = fs::is_regular_file(fs::symlink_status(file())) ? readBytes(file()) : Bytes{};

        std::unique_ptr<ZYNProfile> loaded;
        EXPECT_NO_THROW(loaded = ZYNProfile::load(testKinds()));
        EXPECT_EQ(loaded, nullptr);
        const ZYNProfileLoad checked = ZYNProfile::loadChecked(testKinds());
        EXPECT_EQ(checked.profile, nullptr);
        EXPECT_EQ(checked.status, c.status);
        EXPECT_EQ(checked.error.rfind(ZYNProfile::profilePath().string() + ": ", 0), 0u) << checked.error;
        EXPECT_NE(checked.error.find(c.reason), std::string::npos) << checked.error;
        EXPECT_TRUE(logged("cannot load " + checked.error));

        // A failed load must neither create the missing file nor remove or rename the unusable
        // one.
        EXPECT_EQ(fs::exists(fs::symlink_status(ZYNProfile::profilePath())), exists);
        if (fs::is_regular_file(fs::symlink_status(file()))) {
            EXPECT_EQ(readBytes(file()), before);
        }
    }
}

TEST(ProfileCodec, EveryTruncationOfAFileIsRefused) {
    const Bytes file = encodeProfileFile(titleProfile("P1"));
    // The whole file must decode first, so that each refusal below can only come from the cut.
    ASSERT_NE(decodeProfileFile(file, testKinds()), nullptr);
    // Runs from the empty input to one byte short of the full size.
    for (std::size_t size = 0; size < file.size(); ++size) {
        const std::span<const std::uint8_t> prefix(file.data(), size);
        EXPECT_THROW(decodeProfileFile(prefix, testKinds()), std::runtime_error) << size << " bytes";
    }
}

// The list passed in decides what may be made: a well-formed file of an unlisted class is refused,
// and an empty list allows nothing.
TEST(ProfileCodec, OnlyListedKindsAreMade) {
    const Bytes file = encodeProfileFile(titleProfile("P1"));
    const ZYNProfileKind onlyLevel[] = {LevelProfile::profileKind()};
    EXPECT_THROW(decodeProfileFile(file, onlyLevel), engine::nrbf::FormatError);
    EXPECT_THROW(decodeProfileFile(file, {}), std::runtime_error);
}

TEST_F(ZYNProfileTest, UnreadableFilesAreKeptUnderTheFirstFreeName) {
    writeBytes(folder / "mokado_profile_object.ser.bad", {9});
    fs::create_directory(folder / "mokado_profile_object.ser.bad.1"); // taken, even if not by a file
    writeBytes(file(), {1, 2, 3});
    // The plain ".bad" name and ".bad.1" are taken, so the file moves to ".bad.2" and the older
    // ones keep their content.
    EXPECT_TRUE(ZYNProfile::keepUnreadableFile());
    EXPECT_EQ(readBytes(folder / "mokado_profile_object.ser.bad"), Bytes{9});
    EXPECT_EQ(readBytes(folder / "mokado_profile_object.ser.bad.2"), (Bytes{1, 2, 3}));
    EXPECT_FALSE(fs::exists(file()));

    // Having no file to set aside counts as success and creates nothing, so the three names from
    // before remain.
    EXPECT_TRUE(ZYNProfile::keepUnreadableFile()); // nothing left to keep
    EXPECT_EQ(namesIn(folder).size(), 3u);

    // Together with the three names already there, these take the plain name and numbers 1 to 4,
    // which leaves no name to move to.
    writeBytes(folder / "mokado_profile_object.ser.bad.3", {});
    writeBytes(folder / "mokado_profile_object.ser.bad.4", {});
    writeBytes(file(), {4});
    EXPECT_FALSE(ZYNProfile::keepUnreadableFile()) << "no free name: the file stays";
    EXPECT_EQ(readBytes(file()), Bytes{4});
    EXPECT_TRUE(logged("all hold files kept earlier"));
}

} // namespace
