#include "framework/core/zyn_profile.h"

#include "framework/core/profile_codec.h"
#include "framework/core/profile_paths.h"
#include "framework/core/profile_storage.h"
#include "framework/core/zyn_log.h"

#include <stdexcept>
#include <string>

ZYNProfile::ZYNProfile() : musicOn(true), rated(false), soundOn(true) {}

ZYNProfile::~ZYNProfile() = default;

void ZYNProfile::setDataDirectory(std::filesystem::path directory) {
    dataDirectory_ = std::move(directory);
}

std::filesystem::path ZYNProfile::dataDirectory() {
    if (!dataDirectory_.empty()) return dataDirectory_;
    if (std::optional<std::filesystem::path> platform = platformDataDirectoryFromEnvironment())
        return *platform;
    throw std::runtime_error("no data folder: none was given, XDG_DATA_HOME is not an absolute path and "
                             "HOME is not set");
}

std::filesystem::path ZYNProfile::profilePath() {
    return dataDirectory().string() + PROFILE_FILE;
}

std::filesystem::path ZYNProfile::profilePath(const ZYNProfileKind& kind) {
    if (kind.folder.empty()) return profilePath();
    return (dataDirectory() / kind.folder).string() + PROFILE_FILE;
}

void ZYNProfile::persist(const ZYNProfile& pro) {
    static_cast<void>(persistChecked(pro));
}

std::string ZYNProfile::persistChecked(const ZYNProfile& pro) {
    std::string where = "the profile";
    std::string error;
    try {
        const std::filesystem::path file = profilePath(pro.kind());
        where = file.string();
        const std::vector<std::uint8_t> bytes = encodeProfileFile(pro);
        if (bytes.size() > MAX_FILE_BYTES) {
            throw std::length_error("the profile takes " + std::to_string(bytes.size()) +
                                    " bytes, more than the " + std::to_string(MAX_FILE_BYTES) +
                                    " a profile file may hold");
        }
        std::filesystem::create_directories(file.parent_path());
        replaceStoredFile(file, bytes);
        return {};
    } catch (const std::exception& e) {
        error = "cannot save " + where + ": " + e.what();
    } catch (...) {
        error = "cannot save " + where + ": unknown error";
    }
    ZYNLog::log("ZYNProfile: " + error);
    return error;
}

std::unique_ptr<ZYNProfile> ZYNProfile::load(std::span<const ZYNProfileKind> kinds) {
    return loadChecked(kinds).profile;
}

ZYNProfileLoad ZYNProfile::loadChecked(std::span<const ZYNProfileKind> kinds) {
    ZYNProfileLoad result;
    // Every reason starts with the file's path once it is known.
    std::string where;
    try {
        for (const ZYNProfileKind& kind : kinds) {
            if (kind.folder != kinds.front().folder)
                throw std::invalid_argument("profile kinds of different folders cannot be read together");
        }
        const std::filesystem::path file = kinds.empty() ? profilePath() : profilePath(kinds.front());
        where = file.string() + ": ";
        StoredFile stored = readStoredFile(file, MAX_FILE_BYTES);
        if (stored.error.empty()) {
            result.profile = decodeProfileFile(stored.bytes, kinds);
        } else {
            result.error = where + stored.error;
        }
    } catch (const std::exception& e) {
        result.error = where + e.what();
    } catch (...) {
        result.error = where + "unknown error";
    }
    if (!result.error.empty()) ZYNLog::log("ZYNProfile: cannot load " + result.error);
    return result;
}

void ZYNProfile::keepUnreadableFile() {
    keepUnreadableFile(ZYNProfileKind{});
}

void ZYNProfile::keepUnreadableFile(const ZYNProfileKind& kind) {
    try {
        const std::filesystem::path file = profilePath(kind);
        const std::filesystem::path kept = file.string() + ".bad";
        if (moveStoredFile(file, kept))
            ZYNLog::log("ZYNProfile: kept the unreadable profile as " + kept.string());
    } catch (const std::exception& e) {
        ZYNLog::log(std::string("ZYNProfile: cannot keep the unreadable profile: ") + e.what());
    }
}
