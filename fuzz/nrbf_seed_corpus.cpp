// Writes the NRBF fuzz target's seed corpus, profile files made by the Writer, into the folder given.
#include "engine/serialization/nrbf_writer.h"
#include "nrbf_profile_layout.h"

#include "seed_files.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

struct Seed {
    const char* fileName;
    engine::nrbf::ClassRecord profile;
};

std::vector<Seed> seeds() {
    engine::nrbf::ClassRecord changed = fuzz::defaultProfile();
    // Over 127 bytes, so its length prefix takes two bytes, with 2-, 3- and 4-byte UTF-8 forms.
    std::string longName;
    for (int i = 0; i < 15; ++i)
        longName += "\xC3\x84\xE6\x8B\xB3\xF0\x9F\xA5\x8A";
    changed.values = {std::int32_t{7}, std::int32_t{3}, longName, false, true, false};

    engine::nrbf::ClassRecord nullPlayer = fuzz::defaultProfile();
    nullPlayer.values[2] = std::monostate{};

    engine::nrbf::ClassRecord veryLong = fuzz::defaultProfile();
    std::string veryLongName;
    for (int i = 0; i < 2000; ++i)
        veryLongName += "\xD0\x91"; // 4000 bytes of Cyrillic
    veryLong.values[2] = veryLongName;

    return {{"default.nrbf", fuzz::defaultProfile()},
            {"changed.nrbf", changed},
            {"null_player.nrbf", nullPlayer},
            {"long_utf8_player.nrbf", veryLong}};
}

} // namespace

int main(int argc, char** argv) {
    std::vector<fuzz::SeedFile> files;
    for (const Seed& seed : seeds()) {
        std::vector<std::uint8_t> file;
        engine::nrbf::Writer writer(file);
        writer.writeBoxedInt32Stream(fuzz::kProfileVersion);
        writer.writeClassStream(seed.profile);
        files.emplace_back(seed.fileName, std::move(file));
    }
    return fuzz::writeSeedFiles(argc, argv, files);
}
