// Whole-file reads and crash-safe replacement of small files, as the profile is kept on disk (POSIX).
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

/// What reading a file gave: its bytes, or why there are none.
struct StoredFile {
    std::vector<std::uint8_t> bytes;
    /// Empty when `bytes` holds the whole file; "no such file" when nothing is there.
    std::string error;
};

/// Reads the regular file at `path` whole. Anything else there (a folder, a pipe) or a file over
/// `maxBytes` is an error, so a hostile file can neither block the read nor make it allocate much.
StoredFile readStoredFile(const std::filesystem::path& path, std::size_t maxBytes);

/// Puts `bytes` at `path` so that, whatever happens, `path` holds either its old content or all of the
/// new: writes a temporary file beside it, flushes it to disk, then renames it over `path`. On failure
/// the temporary file is removed and std::system_error says which step failed.
void replaceStoredFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

/// Renames `path` to `keptAs`, replacing what was there. Returns false when there was nothing at
/// `path`; throws std::system_error when it could not be moved.
bool moveStoredFile(const std::filesystem::path& path, const std::filesystem::path& keptAs);
