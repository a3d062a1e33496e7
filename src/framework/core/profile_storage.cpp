/*
 * Replaces, reads and sets aside small files through POSIX calls, so that a save cut short leaves
 * the old file whole. A replacement first follows symbolic links, then fills and flushes a
 * uniquely named temporary file in the target's folder, and only then renames it over the target.
 * The functions share no state in memory: the folder lock is taken by the caller around its own
 * read and write, and leftovers of a killed save are recognised later by name and age alone.
 */
#include "framework/core/profile_storage.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <system_error>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Picks up errno itself, so it has to run before any other call that may change it.
std::system_error errnoError(const std::string& what) {
    return std::system_error(errno, std::generic_category(), what);
}

// For the base "p" the prefix is "p.tmp-", so "p.tmp-aB3xY9" matches, while "p.tmp-aB3" (too
// short) and "p.tmp-aB3x.9" (a dot) do not. The pattern has to stay in step with the name
// TemporaryFile builds.
bool isTemporaryNameOf(const std::string& name, const std::string& base) {
    const std::string prefix = base + ".tmp-";
    if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0) return false;
    for (std::size_t i = prefix.size(); i < name.size(); ++i) {
        const char c = name[i];
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
    }
    return true;
}

// The temporary file of one replacement; removed unless it was renamed into place.
class TemporaryFile {
public:
    explicit TemporaryFile(const std::filesystem::path& beside) : name_(beside.string() + ".tmp-XXXXXX") {
        // mkstemp writes the chosen letters over the X's in name_, so name_ is the real file name
        // from here on. If it fails, the constructor throws and the destructor does not run, so
        // nothing is unlinked.
        fd_ = ::mkstemp(name_.data());
        if (fd_ < 0) throw errnoError("cannot create a temporary file beside " + beside.string());
    }
    ~TemporaryFile() {
        if (fd_ >= 0) ::close(fd_);
        if (!committed_) ::unlink(name_.c_str());
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    void write(std::span<const std::uint8_t> bytes) {
        std::size_t done = 0;
        // A write may take only part of the bytes: if 4 of 10 are accepted, the next round starts
        // at offset 4 with 6 left. A signal that interrupts the call before anything is written
        // just repeats it.
        while (done < bytes.size()) {
            const ::ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) throw errnoError("cannot write " + name_);
            done += static_cast<std::size_t>(n);
        }
    }

    void syncAndClose() {
        if (::fsync(fd_) != 0) throw errnoError("cannot flush " + name_ + " to disk");
        const int result = ::close(fd_);
        // Cleared before the result is looked at, so the destructor cannot close the same number a
        // second time, even when this close failed.
        fd_ = -1;
        if (result != 0) throw errnoError("cannot close " + name_);
    }

    void renameTo(const std::filesystem::path& path) {
        if (::rename(name_.c_str(), path.c_str()) != 0) {
            throw errnoError("cannot rename " + name_ + " to " + path.string());
        }
        // Set only after the rename worked; until then each exit, by exception too, makes the
        // destructor delete the temporary file.
        committed_ = true;
    }

private:
    std::string name_;
    int fd_ = -1;
    bool committed_ = false;
};

// Makes the rename itself durable. The new file is already in place when this runs, so a failure
// here is not reported: the save did happen, only its survival of a power cut is less certain.
void syncFolderOf(const std::filesystem::path& path) {
    std::filesystem::path folder = path.parent_path();
    // A bare file name has an empty parent path, which open() would reject; "." names the folder
    // it is in.
    if (folder.empty()) folder = ".";
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

std::filesystem::path resolveStoredFile(const std::filesystem::path& path) {
    // As many links as the kernel follows before it says ELOOP.
    constexpr int MaxLinks = 40;
    std::filesystem::path current = path;
    for (int i = 0; i <= MaxLinks; ++i) {
        struct ::stat info {};
        // Any lstat failure ends the walk, not just a missing file, and the path reached is
        // returned; a real problem then shows up when the caller uses it.
        if (::lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return current;
        // Some file systems report a link's size as 0, so 255 is assumed then. readlink adds no
        // terminator and returns the length, which the resize below cuts the buffer to.
        std::string target(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : 255) + 1, '\0');
        const ::ssize_t n = ::readlink(current.c_str(), target.data(), target.size());
        if (n < 0) throw errnoError("cannot read the symbolic link " + current.string());
        target.resize(static_cast<std::size_t>(n));
        const std::filesystem::path next(target);
        // A relative target counts from the link's own folder: /a/p pointing to ../b/p becomes
        // /a/../b/p.
        current = next.is_absolute() ? next : current.parent_path() / next;
    }
    errno = ELOOP;
    throw errnoError("cannot follow " + path.string());
}

StoredFile readStoredFile(const std::filesystem::path& path, std::size_t maxBytes) {
    return engine::readRegularFile(path, maxBytes);
}

void replaceStoredFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    // Renaming over a link would put a regular file in its place and cut the player's link.
    const std::filesystem::path target = resolveStoredFile(path);
    // Created beside the resolved target rather than beside the link, because rename cannot move a
    // file between file systems.
    TemporaryFile temporary(target);
    temporary.write(bytes);
    // The data must reach the disk before the rename, or a power cut could leave the new name on
    // an incomplete file.
    temporary.syncAndClose();
    temporary.renameTo(target);
    syncFolderOf(target);
}

std::filesystem::path keepStoredFileAside(const std::filesystem::path& link, int maxKept) {
    const std::filesystem::path path = resolveStoredFile(link);
    for (int i = 0; i < maxKept; ++i) {
        const std::filesystem::path keptAs = path.string() + ".bad" + (i == 0 ? "" : "." + std::to_string(i));
        struct ::stat info {};
        // lstat also sees a dangling link, so such a name counts as taken. With maxKept 3 the
        // names tried are .bad, .bad.1 and .bad.2.
        if (::lstat(keptAs.c_str(), &info) == 0) continue;
        // Only ENOENT proves the name is free; after any other error a rename might replace a file
        // kept earlier.
        if (errno != ENOENT) throw errnoError("cannot look at " + keptAs.string());
        if (::rename(path.c_str(), keptAs.c_str()) != 0)
            throw errnoError("cannot rename " + path.string() + " to " + keptAs.string());
        return keptAs;
    }
    throw std::runtime_error(path.string() + ".bad to .bad." + std::to_string(maxKept - 1) +
                             " all hold files kept earlier");
}

StoredFolderLock::StoredFolderLock(const std::filesystem::path& path) {
    std::filesystem::path folder = path.parent_path();
    if (folder.empty()) folder = ".";
    // The folder is locked rather than the file, since each save puts a new file under the name
    // and a lock on the old one would no longer guard it.
    fd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0) throw errnoError("cannot open the folder " + folder.string());
    while (::flock(fd_, LOCK_EX) != 0) {
        if (errno == EINTR) continue;
        // Built before close(), which may overwrite errno.
        const std::system_error error = errnoError("cannot lock the folder " + folder.string());
        ::close(fd_);
        throw error;
    }
}

StoredFolderLock::~StoredFolderLock() {
    // Closing the descriptor releases the lock.
    ::close(fd_);
}

int removeStaleTemporaryFiles(const std::filesystem::path& link,
                              std::filesystem::file_time_type::duration minimumAge) {
    std::filesystem::path path;
    try {
        path = resolveStoredFile(link);
    } catch (const std::system_error&) {
        return 0;
    }
    std::filesystem::path folder = path.parent_path();
    if (folder.empty()) folder = ".";
    const std::string base = path.filename().string();
    int removed = 0;
    std::error_code ec;
    const auto now = std::filesystem::file_time_type::clock::now();
    for (auto it = std::filesystem::directory_iterator(folder, ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        if (!isTemporaryNameOf(it->path().filename().string(), base)) continue;
        std::error_code entryError;
        // is_regular_file follows links, so a link to a regular file has to be ruled out
        // separately.
        if (!it->is_regular_file(entryError) || it->is_symlink(entryError)) continue;
        const auto written = it->last_write_time(entryError);
        // With a minimum age of one minute, a file 59 seconds old stays and one 60 seconds old
        // goes. A write time in the future gives a negative age and is kept as well.
        if (entryError || now - written < minimumAge) continue;
        if (std::filesystem::remove(it->path(), entryError)) ++removed;
    }
    return removed;
}
