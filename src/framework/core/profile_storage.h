// Whole-file reads and crash-safe replacement of small files, as the profile is kept on disk (POSIX).
#pragma once

#include "engine/assets/regular_file.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

/// A file as read by readStoredFile().
using StoredFile = engine::RegularFile;

/// Reads the regular file at `path` whole. Anything else there (a folder, a pipe) or a file over
/// `maxBytes` is an error, so a hostile file can neither block the read nor make it allocate much.
StoredFile readStoredFile(const std::filesystem::path& path, std::size_t maxBytes);

/// The file `path` stands for: `path` itself, or, when it is a symbolic link, the file the chain of
/// links ends at (which need not exist yet). Throws std::system_error when the links loop or a link
/// cannot be read.
std::filesystem::path resolveStoredFile(const std::filesystem::path& path);

/// Puts `bytes` at `path` so that, whatever happens, `path` holds either its old content or all of the
/// new: writes a temporary file beside it, flushes it to disk, then renames it over `path`. A symbolic
/// link at `path` stays and the file it leads to is replaced (see resolveStoredFile()). On failure
/// the temporary file is removed and std::system_error says which step failed.
void replaceStoredFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

/// Moves `path` (for a symbolic link: the file it leads to) to the first free name of `path`.bad,
/// `path`.bad.1, ... `path`.bad.(maxKept - 1), so that no file kept earlier is replaced, and returns
/// that name. Throws std::system_error when the file cannot be moved, std::runtime_error when every
/// name is taken.
std::filesystem::path keepStoredFileAside(const std::filesystem::path& path, int maxKept);

/// An exclusive hold on the folder of `path`, for one read-change-write of a file in it, so that two
/// processes saving there take turns. Advisory (flock): only processes that ask for it wait.
class StoredFolderLock {
public:
    /// Waits for the hold. Throws std::system_error when the folder cannot be opened or locked.
    explicit StoredFolderLock(const std::filesystem::path& path);
    ~StoredFolderLock();
    StoredFolderLock(const StoredFolderLock&) = delete;
    StoredFolderLock& operator=(const StoredFolderLock&) = delete;

private:
    int fd_ = -1;
};

/// Removes the temporary files replaceStoredFile() leaves when the process dies mid-save: regular
/// files beside `path` (for a symbolic link: beside the file it leads to) named `path`.tmp-XXXXXX (six
/// letters or digits) and last written more than `minimumAge` ago, so that a save another process is making
/// right now is left alone. Returns how many were removed; errors are skipped.
int removeStaleTemporaryFiles(const std::filesystem::path& path,
                              std::filesystem::file_time_type::duration minimumAge);
