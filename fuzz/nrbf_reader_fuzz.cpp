// Loads arbitrary bytes the way the game loads a profile file; any input must end in a value or a
// FormatError.
#include "engine/serialization/nrbf_format_error.h"
#include "engine/serialization/nrbf_reader.h"
#include "engine/serialization/nrbf_writer.h"
#include "nrbf_profile_layout.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <vector>

namespace {

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "nrbf_reader_fuzz: %s\n", what);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<engine::nrbf::Member> members = fuzz::profileMembers();
    std::int32_t version = 0;
    engine::nrbf::ClassRecord profile;
    try {
        engine::nrbf::Reader reader(std::span(data, size));
        version = reader.readBoxedInt32Stream();
        profile = reader.readClassStream(fuzz::kProfileClass, members);
        reader.expectEnd();
    } catch (const engine::nrbf::FormatError&) {
        return 0; // unreadable input is expected; anything else escaping is a bug libFuzzer reports
    }

    // Whatever the reader accepts, the writer must write back into a file that reads the same. The
    // reader takes only minimal length prefixes and fixed-size ids, so the rewrite is exactly as long.
    std::vector<std::uint8_t> rewritten;
    engine::nrbf::Writer writer(rewritten);
    writer.writeBoxedInt32Stream(version);
    writer.writeClassStream(profile);
    if (rewritten.size() != size) fail("an accepted file rewrites to a different length");
    engine::nrbf::Reader again(rewritten);
    if (again.readBoxedInt32Stream() != version) fail("rewritten version differs");
    if (again.readClassStream(fuzz::kProfileClass, members) != profile) fail("rewritten profile differs");
    if (!again.atEnd()) fail("rewritten file has trailing bytes");
    return 0;
}
