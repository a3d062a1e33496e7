// The template's profile: its own class and folder, and a cache that lasts only until the next save.
#include "common/file_bytes.h"

#include "framework/core/profile_codec.h"
#include "game/match/profile.h"
#include "template/profile.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

// Both the data folder and the cached profiles are static state shared by the whole process, so
// each test gets a fresh folder and starts with the template's cache empty; otherwise a profile
// left by an earlier test could be returned instead of one read from disk.
class TemplateProfile : public ::testing::Test {
protected:
    TemplateProfile() {
        folder = test_files::freshTestFolder("template_profile_");
        ZYNProfile::setDataDirectory(folder);
        TEMPLATE::Profile::profile.reset();
    }
    ~TemplateProfile() override {
        TEMPLATE::Profile::profile.reset();
        MOKADO::Profile::profile.reset();
        ZYNProfile::setDataDirectory({});
        // The overload taking an error code reports a failed delete instead of throwing, since an
        // exception leaving a destructor would end the test run.
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    // Both games use the same file name, so only the "template" subfolder keeps their saves apart.
    fs::path file() const { return folder / "template" / "mokado_profile_object.ser"; }

    fs::path folder;
};

TEST_F(TemplateProfile, FirstRunSavesTheDefaultsInTheTemplatesOwnFolder) {
    const std::shared_ptr<TEMPLATE::Profile> pro = TEMPLATE::Profile::getProfile();
    ASSERT_NE(pro, nullptr);
    EXPECT_TRUE(pro->musicOn);
    EXPECT_TRUE(pro->soundOn);
    EXPECT_FALSE(pro->rated);
    EXPECT_EQ(TEMPLATE::Profile::profile, nullptr) << "the save cleared the cache";
    // The returned object still holds the defaults after the save, so encoding it again must give
    // exactly the bytes on disk.
    EXPECT_EQ(test_files::readBytes(file()), encodeProfileFile(*pro));
    EXPECT_FALSE(fs::exists(folder / "mokado_profile_object.ser"))
        << "the data folder itself is the boxing game's";
}

TEST_F(TemplateProfile, EachGameKeepsItsProgressBesideTheOther) {
    MOKADO::Profile::getProfile().botIndex = 4;
    MOKADO::Profile::getProfile().save();
    TEMPLATE::Profile::getProfile()->musicOn = false;
    TEMPLATE::Profile::RESET_GAME();

    // Dropping the cached object forces the next read to come from disk, so the 4 proves the
    // boxing game's file survived the template's reset.
    MOKADO::Profile::profile.reset();
    EXPECT_EQ(MOKADO::Profile::getProfile().botIndex, 4);
    EXPECT_TRUE(TEMPLATE::Profile::getProfile()->musicOn);
}

TEST_F(TemplateProfile, ASaveBetweenTwoReadsGivesTwoEqualObjects) {
    const std::shared_ptr<TEMPLATE::Profile> first = TEMPLATE::Profile::getProfile(); // fresh, saved
    first->musicOn = false;
    first->save(); // nothing cached: the object itself is what is saved
    const std::shared_ptr<TEMPLATE::Profile> second = TEMPLATE::Profile::getProfile();
    // The pointers differ because the second read built a new object from the file; the contents
    // match, with musicOn false in both.
    EXPECT_NE(first, second);
    EXPECT_TRUE(*first == *second);
    EXPECT_EQ(TEMPLATE::Profile::getProfile(), second) << "cached until the next save";
    second->save();
    EXPECT_EQ(TEMPLATE::Profile::profile, nullptr);
}

TEST_F(TemplateProfile, AnotherGamesFileInItsFolderIsKeptAsideAndReplaced) {
    fs::create_directories(file().parent_path());
    MOKADO::Profile stranger;
    stranger.botIndex = 3;
    test_files::writeBytes(file(), encodeProfileFile(stranger));
    const std::shared_ptr<TEMPLATE::Profile> pro = TEMPLATE::Profile::getProfile();
    EXPECT_TRUE(*pro == TEMPLATE::Profile());
    // The suffix is added to the full name, giving "mokado_profile_object.ser.bad", and the
    // rejected bytes must be unchanged there.
    EXPECT_EQ(test_files::readBytes(file().string() + ".bad"), encodeProfileFile(stranger));
    EXPECT_EQ(test_files::readBytes(file()), encodeProfileFile(TEMPLATE::Profile()));
}

} // namespace
