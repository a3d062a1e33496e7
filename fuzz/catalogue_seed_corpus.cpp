// Seeds for the catalogue fuzzer: the shipped catalogue, one record of it, and near misses.
#include "seed_files.h"

#include <fstream>
#include <iterator>

int main(int argc, char** argv) {
    std::ifstream in(MOKADO_SEED_CATALOGUE, std::ios::binary);
    const std::string shipped{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // The search starts at 3 to step over the first record: in text opening "[\n {" its own match
    // sits at index 1, so the next hit is the second record.
    const std::size_t second = shipped.find("\n {", 3);
    // With no second record the whole text is kept.
    const std::string one = second == std::string::npos ? shipped : shipped.substr(0, second) + "\n]";
    auto bytes = [](const std::string& s) { return std::vector<std::uint8_t>(s.begin(), s.end()); };
    // The argument count is checked only inside this call, whose result becomes the exit status.
    return fuzz::writeSeedFiles(argc, argv,
                                {{"shipped.json", bytes(shipped)},
                                 {"one.json", bytes(one.back() == ']' ? one : one + "]")},
                                 {"empty.json", bytes("[]")},
                                 {"object.json", bytes("{\"array\":[]}")}});
}
