#include "engine/assets/regular_file.h"

#include <algorithm>
#include <cerrno>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {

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

} // namespace

std::string systemErrorReason(int code) {
    std::string text = std::generic_category().message(code);
    if (text.size() > 1 && text[0] >= 'A' && text[0] <= 'Z' && text[1] >= 'a' && text[1] <= 'z')
        text[0] = static_cast<char>(text[0] - 'A' + 'a');
    return text;
}

RegularFile readRegularFile(const std::filesystem::path& path, std::size_t maxBytes) {
    RegularFile result;
    // Non-blocking, so that a pipe put where the file should be cannot hang the open.
    Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (file.get() < 0) {
        const int code = errno;
        // A folder missing on the way is no more than a missing file.
        const bool missing = code == ENOENT || code == ENOTDIR;
        result.problem = missing ? RegularFile::Problem::Missing : RegularFile::Problem::CannotRead;
        result.error = missing ? "no such file" : systemErrorReason(code);
        return result;
    }
    struct ::stat info {};
    if (::fstat(file.get(), &info) != 0) {
        result.problem = RegularFile::Problem::CannotRead;
        result.error = systemErrorReason(errno);
        return result;
    }
    if (!S_ISREG(info.st_mode)) {
        result.problem = RegularFile::Problem::CannotRead;
        result.error = "not a regular file";
        return result;
    }
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
        result.problem = RegularFile::Problem::TooLarge;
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
                result.problem = RegularFile::Problem::TooLarge;
                result.error = "the file grew past the " + std::to_string(maxBytes) + " bytes it may hold";
                return result;
            }
            bytes.resize(std::min(bytes.size() * 2, maxBytes + 1));
        }
        const ::ssize_t n = ::read(file.get(), bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            result.problem = RegularFile::Problem::CannotRead;
            result.error = systemErrorReason(errno);
            return result;
        }
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    bytes.resize(done);
    result.bytes = std::move(bytes);
    return result;
}

} // namespace engine
