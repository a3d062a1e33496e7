// Reading a whole regular file safely: a pipe cannot block the read, a huge file cannot exhaust memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

/// What reading a file gave: its bytes, or why there are none.
struct RegularFile {
    /// Why there are no bytes. Callers tell a file that is simply not there from one that is there but
    /// could not be read (its content may still be good) and from one too large to be theirs.
    enum class Problem { None, Missing, CannotRead, TooLarge };

    std::vector<std::uint8_t> bytes;
    Problem problem = Problem::None;
    /// Empty when `bytes` holds the whole file, else the reason in lower case: "no such file",
    /// "permission denied", "not a regular file", "the file is N bytes, more than the M it may hold".
    std::string error;
};

/// Reads the regular file at `path` whole. Anything else there (a folder, a pipe, a device) or a file
/// over `maxBytes` is an error; nothing blocks, and no more than `maxBytes` + 1 bytes are allocated.
RegularFile readRegularFile(const std::filesystem::path& path, std::size_t maxBytes);

/// The C library's text for the errno value `code`, starting in lower case ("permission denied").
std::string systemErrorReason(int code);

} // namespace engine
