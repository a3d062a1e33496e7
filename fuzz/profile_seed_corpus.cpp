// Writes the profile fuzz target's seed corpus, profile files saved by the game's own code, into the folder
// given.
#include "framework/core/profile_codec.h"
#include "game/match/profile.h"

#include "seed_files.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

struct Seed {
    const char* fileName;
    MOKADO::Profile profile;
};

std::vector<Seed> seeds() {
    MOKADO::Profile changed;
    changed.botIndex = 7;
    changed.stageIdx = 3;
    changed.musicOn = false;
    changed.rated = true;
    changed.soundOn = false;
    // Over 127 bytes, so its length prefix takes two bytes, with 2-, 3- and 4-byte UTF-8 forms.
    changed.yourPlayer.emplace();
    for (int i = 0; i < 15; ++i)
        *changed.yourPlayer += "\xC3\x84\xE6\x8B\xB3\xF0\x9F\xA5\x8A";

    MOKADO::Profile nameless;
    nameless.yourPlayer.reset();

    MOKADO::Profile outOfRange;
    outOfRange.botIndex = -1;
    outOfRange.stageIdx = 2147483647;

    return {{"default.ser", MOKADO::Profile()},
            {"changed.ser", changed},
            {"null_player.ser", nameless},
            {"out_of_range.ser", outOfRange}};
}

} // namespace

int main(int argc, char** argv) {
    std::vector<fuzz::SeedFile> files;
    for (const Seed& seed : seeds())
        files.emplace_back(seed.fileName, encodeProfileFile(seed.profile));
    return fuzz::writeSeedFiles(argc, argv, files);
}
