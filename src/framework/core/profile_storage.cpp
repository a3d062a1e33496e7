#include "framework/core/profile_storage.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::system_error errnoError(const std::string& what) {
    return std::system_error(errno, std::generic_category(), what);
}

// Closes the descriptor on every way out of the function that opened it.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return fd_; }

private:
    int fd_;
};

// The temporary file of one replacement; removed unless it was renamed into place.
class TemporaryFile {
public:
    explicit TemporaryFile(const std::filesystem::path& beside) : name_(beside.string() + ".tmp-XXXXXX") {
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
        fd_ = -1;
        if (result != 0) throw errnoError("cannot close " + name_);
    }

    void renameTo(const std::filesystem::path& path) {
        if (::rename(name_.c_str(), path.c_str()) != 0) {
            throw errnoError("cannot rename " + name_ + " to " + path.string());
        }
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
    if (folder.empty()) folder = ".";
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

StoredFile readStoredFile(const std::filesystem::path& path, std::size_t maxBytes) {
    StoredFile result;
    // Non-blocking, so that a pipe put where the file should be cannot hang the open.
    Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (file.get() < 0) {
        const int code = errno;
        // A folder missing on the way is no more than a missing file.
        const bool missing = code == ENOENT || code == ENOTDIR;
        result.error = missing ? "no such file" : std::generic_category().message(code);
        return result;
    }
    struct ::stat info {};
    if (::fstat(file.get(), &info) != 0) {
        result.error = std::generic_category().message(errno);
        return result;
    }
    if (!S_ISREG(info.st_mode)) {
        result.error = "not a regular file";
        return result;
    }
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
        result.error = "the file is " + std::to_string(info.st_size) + " bytes, more than the " +
                       std::to_string(maxBytes) + " it may hold";
        return result;
    }

    // Read until end of file rather than trusting st_size, which may change while we read.
    // One byte more than expected, so that reaching the end is seen without a second pass.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(info.st_size) + 1);
    std::size_t done = 0;
    while (true) {
        if (done == bytes.size()) {
            if (done > maxBytes) {
                result.error = "the file grew past the " + std::to_string(maxBytes) + " bytes it may hold";
                return result;
            }
            bytes.resize(std::min(bytes.size() * 2, maxBytes + 1));
        }
        const ::ssize_t n = ::read(file.get(), bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            result.error = std::generic_category().message(errno);
            return result;
        }
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    bytes.resize(done);
    result.bytes = std::move(bytes);
    return result;
}

void replaceStoredFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    TemporaryFile temporary(path);
    temporary.write(bytes);
    temporary.syncAndClose();
    temporary.renameTo(path);
    syncFolderOf(path);
}

bool moveStoredFile(const std::filesystem::path& path, const std::filesystem::path& keptAs) {
    if (::rename(path.c_str(), keptAs.c_str()) == 0) return true;
    if (errno == ENOENT || errno == ENOTDIR) return false;
    throw errnoError("cannot rename " + path.string() + " to " + keptAs.string());
}
