#include "framework/core/profile_codec.h"

#include "engine/serialization/nrbf_format_error.h"
#include "engine/serialization/nrbf_reader.h"
#include "engine/serialization/nrbf_writer.h"

#include <optional>
#include <stdexcept>
#include <string>

namespace {

using engine::nrbf::Member;
using engine::nrbf::MemberType;

std::vector<Member> membersOf(const ZYNProfileKind& kind) {
    std::vector<Member> members = kind.gameMembers;
    members.insert(
        members.end(),
        {{"musicOn", MemberType::Boolean}, {"rated", MemberType::Boolean}, {"soundOn", MemberType::Boolean}});
    return members;
}

std::unique_ptr<ZYNProfile> makeProfile(const ZYNProfileKind& kind, const engine::nrbf::ClassRecord& record) {
    const std::size_t game = kind.gameMembers.size();
    const std::span<const engine::nrbf::Value> values(record.values);
    std::unique_ptr<ZYNProfile> pro = kind.make(values.first(game));
    if (!pro) throw std::logic_error("profile class " + kind.className + " made no profile");
    pro->musicOn = std::get<bool>(values[game]);
    pro->rated = std::get<bool>(values[game + 1]);
    pro->soundOn = std::get<bool>(values[game + 2]);
    return pro;
}

} // namespace

std::vector<std::uint8_t> encodeProfileFile(const ZYNProfile& pro) {
    return encodeProfileFile(pro, pro.gameValues());
}

std::vector<std::uint8_t> encodeProfileFile(const ZYNProfile& pro,
                                            std::vector<engine::nrbf::Value> gameValues) {
    const ZYNProfileKind& kind = pro.kind();
    engine::nrbf::ClassRecord record{kind.className, kind.libraryName, membersOf(kind),
                                     std::move(gameValues)};
    record.values.insert(record.values.end(), {pro.musicOn, pro.rated, pro.soundOn});

    std::vector<std::uint8_t> file;
    engine::nrbf::Writer writer(file);
    writer.writeBoxedInt32Stream(ZYNProfile::VERSION);
    writer.writeClassStream(record);
    return file;
}

std::unique_ptr<ZYNProfile> decodeProfileFile(std::span<const std::uint8_t> file,
                                              std::span<const ZYNProfileKind> kinds) {
    const std::int32_t version = engine::nrbf::Reader(file).readBoxedInt32Stream();
    if (version != ZYNProfile::VERSION) {
        throw std::runtime_error("the file holds profile version " + std::to_string(version) +
                                 ", this program reads version " + std::to_string(ZYNProfile::VERSION));
    }
    if (kinds.empty()) throw std::runtime_error("this program knows no profile classes");

    // The reader checks the class name it finds against the one it is given, so each known kind is
    // tried in turn and nothing is made unless a kind's name and whole layout match. When none does,
    // the error that got furthest is the one to report: for a damaged profile of a known class that
    // is the damage, not every other kind's name mismatch.
    std::optional<engine::nrbf::FormatError> furthest;
    for (const ZYNProfileKind& kind : kinds) {
        engine::nrbf::Reader reader(file);
        reader.readBoxedInt32Stream();
        try {
            const engine::nrbf::ClassRecord record = reader.readClassStream(kind.className, membersOf(kind));
            reader.expectEnd();
            return makeProfile(kind, record);
        } catch (const engine::nrbf::FormatError& error) {
            if (!furthest || error.offset() > furthest->offset()) furthest = error;
        }
    }
    throw *furthest;
}
