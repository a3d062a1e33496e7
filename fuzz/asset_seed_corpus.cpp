// Writes the seed corpus of the asset files' fuzz target: the game's data files and the test fixtures,
// each as compact JSON and no larger than the target's input cap. A scene too large for it gives one
// seed per top-level object instead, so that every component type it uses still has a seed.
#include <nlohmann/json.hpp>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: asset_seed_corpus DIR\n";
        return 2;
    }
    namespace fs = std::filesystem;
    const fs::path out = argv[1];
    fs::create_directories(out);
    int n = 0;
    int tooLarge = 0;
    auto seed = [&](const std::string& text) {
        if (text.size() > MOKADO_SEED_MAX_BYTES) {
            ++tooLarge;
            return;
        }
        std::ofstream(out / ("seed" + std::to_string(n++) + ".json"), std::ios::binary) << text;
    };
    for (const char* dir : {MOKADO_SEED_ASSETS, MOKADO_SEED_FIXTURES})
        for (const auto& entry : fs::recursive_directory_iterator(dir)) {
            if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
            std::ifstream in(entry.path(), std::ios::binary);
            const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            // Fixtures may be broken on purpose: those are seeds as they are.
            const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
            if (doc.is_discarded()) {
                seed(text);
                continue;
            }
            const std::string compact = doc.dump();
            if (compact.size() <= MOKADO_SEED_MAX_BYTES || !doc.is_object() || !doc.contains("objects") ||
                !doc["objects"].is_array()) {
                seed(compact);
                continue;
            }
            for (const nlohmann::json& object : doc["objects"])
                seed(nlohmann::json{{"objects", nlohmann::json::array({object})}}.dump());
        }
    std::cout << "asset_seed_corpus: " << n << " seeds (" << tooLarge << " parts over "
              << MOKADO_SEED_MAX_BYTES << " bytes left out)\n";
    return 0;
}
