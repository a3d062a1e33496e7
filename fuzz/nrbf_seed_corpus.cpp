// Writes the NRBF fuzz target's seed corpus, profile files made by the Writer, into the folder given.
#include "engine/serialization/nrbf_writer.h"
#include "nrbf_profile_layout.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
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
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR\n", argc > 0 ? argv[0] : "nrbf_seed_corpus");
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    if (error) {
        std::fprintf(stderr, "cannot create %s: %s\n", dir.c_str(), error.message().c_str());
        return 1;
    }
    for (const Seed& seed : seeds()) {
        std::vector<std::uint8_t> file;
        engine::nrbf::Writer writer(file);
        writer.writeBoxedInt32Stream(fuzz::kProfileVersion);
        writer.writeClassStream(seed.profile);
        const std::filesystem::path path = dir / seed.fileName;
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
        out.close();
        if (!out) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
