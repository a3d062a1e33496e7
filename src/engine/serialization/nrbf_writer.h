// Appends NRBF streams laid out byte for byte as the .NET BinaryFormatter writes them.
#pragma once

#include "engine/serialization/nrbf_class_record.h"

#include <cstdint>
#include <vector>

namespace engine::nrbf {

/// Each call appends one complete stream (header ... MessageEnd) to the buffer it was given, so a
/// file of several streams is several calls. A record that cannot be written (values not matching
/// the members, duplicate member names, text that is not UTF-8) throws std::invalid_argument and
/// leaves the buffer as it was.
class Writer {
public:
    explicit Writer(std::vector<std::uint8_t>& out) : out_(out) {}

    /// A boxed System.Int32 as the stream's root.
    void writeBoxedInt32Stream(std::int32_t value);
    /// The class in its library as the stream's root: library id 2, object id 1, string ids from 3.
    void writeClassStream(const ClassRecord& record);

private:
    std::vector<std::uint8_t>& out_;
};

} // namespace engine::nrbf
