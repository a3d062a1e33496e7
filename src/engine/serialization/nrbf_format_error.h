// The exception the NRBF reader throws for bytes it will not accept, with the offset where it stopped.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>

namespace engine::nrbf {

class FormatError : public std::runtime_error {
public:
    FormatError(const std::string& problem, std::size_t offset)
        : std::runtime_error("NRBF: " + problem + " at byte " + std::to_string(offset)), offset_(offset) {}

    /// Offset from the start of the reader's input of the field that could not be accepted.
    std::size_t offset() const noexcept { return offset_; }

private:
    std::size_t offset_;
};

} // namespace engine::nrbf
