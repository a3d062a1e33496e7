/*
 * Finds, loads and saves the player's profile file, and keeps a file that could not be loaded from
 * being overwritten unnoticed. A game calls loadForPlay() before its first save: it loads the
 * profile, moves a damaged file aside, or records the path in heldFiles_, which persistChecked()
 * consults before touching the disk. persist() wraps persistChecked() and uses failingSaves_ to
 * warn once per run of failures. Both records are keyed by the path worked out at each call, and
 * errors end as text, a status or a null profile rather than as exceptions from these calls.
 */
#include "framework/core/zyn_profile.h"

#include "framework/core/profile_codec.h"
#include "framework/core/profile_paths.h"
#include "framework/core/profile_storage.h"
#include "framework/core/zyn_log.h"

#include "engine/core/debug.h"

#include <sys/stat.h>

#include <cerrno>
#include <chrono>

#include <stdexcept>
#include <string>

ZYNProfile::ZYNProfile() : musicOn(true), rated(false), soundOn(true) {}

ZYNProfile::~ZYNProfile() = default;

void ZYNProfile::setDataDirectory(std::filesystem::path directory) {
    // Paths are worked out anew at each call, so the next load or save uses this folder. Holds and
    // failure records made under the earlier folder stay with their old paths. An empty path
    // brings back the platform's folder.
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
    // Joined as text, with no separator added here; the path operator / would drop the folder if
    // PROFILE_FILE began with a slash.
    return dataDirectory().string() + PROFILE_FILE;
}

std::filesystem::path ZYNProfile::profilePath(const ZYNProfileKind& kind) {
    if (kind.folder.empty()) return profilePath();
    return (dataDirectory() / kind.folder).string() + PROFILE_FILE;
}

// This version ignores the stored profile, so with it a KeepStoredProgress save writes the same
// values as a plain one.
std::vector<engine::nrbf::Value> ZYNProfile::gameValuesOver(const ZYNProfile&) const {
    return gameValues();
}

namespace {

// The reason a save was refused because loadForPlay() holds its file; said once already.
constexpr std::string_view HeldReason = "left as it is for this run: ";

// The profile of `pro`'s kind in `file` as it is now, if it holds one; anything else is simply
// written over, as a save always did.
std::unique_ptr<ZYNProfile> storedProfileAt(const std::filesystem::path& file, const ZYNProfile& pro) {
    const StoredFile stored = readStoredFile(file, ZYNProfile::MAX_FILE_BYTES);
    if (stored.problem != StoredFile::Problem::None) return nullptr;
    try {
        // Only `pro`'s own kind is offered to the decoder, so a stored profile of another class
        // throws and ends as null, just like damage.
        std::unique_ptr<ZYNProfile> read = decodeProfileFile(stored.bytes, {&pro.kind(), 1});
        // Kinds are compared by address: two kind objects with equal contents do not match.
        if (read && &read->kind() == &pro.kind()) return read;
    } catch (const std::exception&) {
    }
    return nullptr;
}

} // namespace

void ZYNProfile::persist(const ZYNProfile& pro) {
    std::filesystem::path file;
    try {
        // Worked out here only as the key for failingSaves_. Without a data folder it stays empty,
        // and the empty path then serves as the key, so that failure is also reported once.
        file = profilePath(pro.kind());
    } catch (const std::exception&) {
    }
    const std::string error = persistChecked(pro);
    if (error.empty()) {
        // erase() returns nonzero only if an earlier save of this file failed. Three failures and
        // then a success give one warning and one "again" line.
        if (failingSaves_.erase(file) != 0)
            engine::Debug::log("saved the profile " + file.string() + " again");
        return;
    }
    // The held test comes first, so a held file never enters failingSaves_; loadForPlay() has
    // already warned about it. insert() reports false for a file whose failure was already
    // announced.
    if (error.find(HeldReason) != std::string::npos || !failingSaves_.insert(file).second) return;
    engine::Debug::logWarning(error + "; the game plays on and tries again at the next save");
}

std::string ZYNProfile::persistChecked(const ZYNProfile& pro, SaveMode mode) {
    std::string where = "the profile";
    std::string error;
    try {
        const std::filesystem::path file = profilePath(pro.kind());
        where = file.string();
        // Checked before the folder is created or locked, so a held file's save leaves the disk
        // alone.
        if (const auto held = heldFiles_.find(file); held != heldFiles_.end())
            throw std::runtime_error(std::string(HeldReason) + held->second);
        // Must precede the lock, which opens this folder and throws if it does not exist.
        std::filesystem::create_directories(file.parent_path());
        // Held to the end of the try block, so the stored profile read below cannot be replaced by
        // another process that takes the same lock before this save is in place.
        const StoredFolderLock turn(file);
        std::vector<engine::nrbf::Value> values;
        if (mode == SaveMode::KeepStoredProgress) {
            if (const std::unique_ptr<ZYNProfile> stored = storedProfileAt(file, pro))
                values = pro.gameValuesOver(*stored);
        }
        // Empty after a plain save's skip, when no usable profile is stored, or when
        // gameValuesOver() gave nothing; in each case `pro`'s own values are written.
        if (values.empty()) values = pro.gameValues();
        const std::vector<std::uint8_t> bytes = encodeProfileFile(pro, std::move(values));
        // loadChecked() reads with the same limit, so a larger file would come back as Damaged at
        // the next start. Exactly MAX_FILE_BYTES is still accepted.
        if (bytes.size() > MAX_FILE_BYTES) {
            throw std::length_error("the profile takes " + std::to_string(bytes.size()) +
                                    " bytes, more than the " + std::to_string(MAX_FILE_BYTES) +
                                    " a profile file may hold");
        }
        replaceStoredFile(file, bytes);
        // Runs while `turn` still holds the folder, so it must not save into that folder: flock
        // treats a second open as another holder, even in one process, and would wait forever.
        if (afterSave) afterSave();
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
        // One file is read for all the kinds, so they have to share the folder that its path is
        // built from.
        for (const ZYNProfileKind& kind : kinds) {
            if (kind.folder != kinds.front().folder)
                throw std::invalid_argument("profile kinds of different folders cannot be read together");
        }
        const std::filesystem::path file = kinds.empty() ? profilePath() : profilePath(kinds.front());
        where = file.string() + ": ";
        StoredFile stored = readStoredFile(file, MAX_FILE_BYTES);
        switch (stored.problem) {
        case StoredFile::Problem::None:
            // From here on every failure is the content's.
            result.status = ZYNProfileLoad::Status::Damaged;
            // A throw here lands in the handlers below, which leave the Damaged status set above
            // as it is.
            result.profile = decodeProfileFile(stored.bytes, kinds);
            result.status = ZYNProfileLoad::Status::Loaded;
            break;
        case StoredFile::Problem::Missing:
            result.status = ZYNProfileLoad::Status::Absent;
            break;
        case StoredFile::Problem::CannotRead:
            result.status = ZYNProfileLoad::Status::CannotRead;
            break;
        // Too large counts as damage, not as unreadable, so loadForPlay() moves the file aside
        // instead of holding it.
        case StoredFile::Problem::TooLarge:
            result.status = ZYNProfileLoad::Status::Damaged;
            break;
        }
        if (!stored.error.empty()) result.error = where + stored.error;
    } catch (const std::exception& e) {
        // Failures before decoding, such as no data folder or mixed kinds, become CannotRead;
        // Damaged is kept because the two lead loadForPlay() to different actions.
        if (result.status != ZYNProfileLoad::Status::Damaged)
            result.status = ZYNProfileLoad::Status::CannotRead;
        result.error = where + e.what();
    } catch (...) {
        if (result.status != ZYNProfileLoad::Status::Damaged)
            result.status = ZYNProfileLoad::Status::CannotRead;
        result.error = where + "unknown error";
    }
    if (!result.error.empty()) ZYNLog::log("ZYNProfile: cannot load " + result.error);
    return result;
}

namespace {

// A killed save's temporary file is at most this recent when another process may still be writing it.
constexpr auto StaleTemporaryAge = std::chrono::minutes(1);

} // namespace

std::unique_ptr<ZYNProfile> ZYNProfile::loadForPlay(std::span<const ZYNProfileKind> kinds) {
    // The conditional yields a value, so `kind` is a copy that lives until the function returns,
    // also for an empty span.
    const ZYNProfileKind& kind = kinds.empty() ? ZYNProfileKind{} : kinds.front();
    std::filesystem::path file;
    try {
        file = profilePath(kind);
    } catch (const std::exception& e) {
        ZYNLog::log(std::string("ZYNProfile: ") + e.what());
        return nullptr; // no folder: saves fail on their own, and there is no file to protect
    }
    // A held file is not read again this run, even if it has become readable; releaseHeldFile()
    // has to lift the hold first.
    if (heldFiles_.contains(file)) return nullptr;
    if (const int removed = removeStaleTemporaryFiles(file, StaleTemporaryAge))
        ZYNLog::log("ZYNProfile: removed " + std::to_string(removed) + " unfinished save(s) beside " +
                    file.string());

    ZYNProfileLoad loaded = loadChecked(kinds);
    std::string hold;
    switch (loaded.status) {
    case ZYNProfileLoad::Status::Loaded:
        return std::move(loaded.profile);
    // No file means a new player: null is returned without a hold, so the first save creates the
    // file.
    case ZYNProfileLoad::Status::Absent:
        return nullptr;
    case ZYNProfileLoad::Status::CannotRead:
        // The content may be intact and only out of reach, so the file is neither moved nor
        // overwritten, just held.
        hold = "cannot read the profile " + loaded.error;
        break;
    case ZYNProfileLoad::Status::Damaged:
        try {
            // Once the file is moved its name is free, so no hold is needed and later saves go
            // through. If the move fails, the handler below falls back to a hold.
            const std::filesystem::path kept = keepStoredFileAside(file, MAX_KEPT_FILES);
            engine::Debug::logWarning("the profile " + loaded.error + "; kept it as " + kept.string() +
                                      " and started a new player's profile");
            return nullptr;
        } catch (const std::exception& e) {
            hold = "the profile " + loaded.error + ", and it cannot be kept aside: " + e.what();
        }
        break;
    }
    // From here persistChecked() refuses this path and quotes `hold` as the reason.
    heldFiles_.emplace(file, hold);
    engine::Debug::logWarning(hold + "; playing on a new player's profile in memory, which will not be "
                                     "saved over that file this run");
    return nullptr;
}

bool ZYNProfile::savesHeld(const ZYNProfileKind& kind) {
    try {
        return heldFiles_.contains(profilePath(kind));
    } catch (const std::exception&) {
        return false;
    }
}

void ZYNProfile::releaseHeldFile(const ZYNProfileKind& kind) {
    try {
        // Lifts the hold and nothing more: the next save replaces whatever is at the path, so a
        // file worth keeping must go through keepUnreadableFile() first.
        heldFiles_.erase(profilePath(kind));
    } catch (const std::exception&) {
    }
}

bool ZYNProfile::keepUnreadableFile() {
    return keepUnreadableFile(ZYNProfileKind{});
}

bool ZYNProfile::keepUnreadableFile(const ZYNProfileKind& kind) {
    try {
        const std::filesystem::path file = profilePath(kind);
        struct ::stat info {};
        // A missing file leaves nothing to keep and counts as success. After any other lstat
        // failure the move is still tried, and its own error decides the result.
        if (::lstat(file.c_str(), &info) != 0 && errno == ENOENT) return true;
        const std::filesystem::path kept = keepStoredFileAside(file, MAX_KEPT_FILES);
        engine::Debug::logWarning("kept the unreadable profile " + file.string() + " as " + kept.string());
        return true;
    } catch (const std::exception& e) {
        ZYNLog::log(std::string("ZYNProfile: cannot keep the unreadable profile: ") + e.what());
        return false;
    }
}
