// Writes the seed corpus of the asset files' fuzz target: the game's data files and the test fixtures.
#include <filesystem>
#include <iostream>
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
    for (const char* dir : {MOKADO_SEED_ASSETS, MOKADO_SEED_FIXTURES})
        for (const auto& entry : fs::recursive_directory_iterator(dir))
            if (entry.is_regular_file() && entry.path().extension() == ".json")
                fs::copy_file(entry.path(), out / ("seed" + std::to_string(n++) + ".json"),
                              fs::copy_options::overwrite_existing);
    std::cout << "asset_seed_corpus: " << n << " seeds\n";
    return 0;
}
