// The player's saved profile: the framework's settings, the game's fields, and the one file both live in.
#pragma once

#include "engine/serialization/nrbf_class_record.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <vector>

class ZYNProfile;

/// One profile class as it is stored: its names in the file, the game's members, and how to make it
/// from what was read. A game passes the kinds it reads to load().
struct ZYNProfileKind {
    std::string className;
    std::string libraryName;
    /// Stored before the framework's three members (musicOn, rated, soundOn).
    std::vector<engine::nrbf::Member> gameMembers;
    /// A profile holding `gameValues`, one per gameMember and of its type (the reader has checked);
    /// the framework's fields are set on it afterwards.
    std::unique_ptr<ZYNProfile> (*make)(std::span<const engine::nrbf::Value> gameValues);
    /// The subfolder of the data folder that holds this kind's file, empty for the data folder itself.
    /// Games that share one data folder and the file name keep their progress apart this way.
    std::filesystem::path folder = {};
};

struct ZYNProfileLoad;

/// Base of a game's profile. The file at dataDirectory() + PROFILE_FILE holds two streams: the boxed
/// Int32 VERSION, then the profile object (the game's members, then the framework's).
class ZYNProfile {
public:
    static constexpr int VERSION = 1;
    /// The file name with its leading slash, appended to the data folder as it is.
    static inline std::string PROFILE_FILE = "/mokado_profile_object.ser";
    /// Larger files are neither written nor read; a real profile is a few hundred bytes.
    static constexpr std::size_t MAX_FILE_BYTES = std::size_t{1} << 20;
    /// Damaged files kept aside at most: PROFILE_FILE.bad, then .bad.1 up to .bad.4.
    static constexpr int MAX_KEPT_FILES = 5;
    /// Called after each save that put a profile in its file (a web page then copies the file to the
    /// browser's storage); empty by default.
    static inline std::function<void()> afterSave;

    bool musicOn;
    bool rated;
    bool soundOn;

    ZYNProfile();
    virtual ~ZYNProfile();

    virtual const ZYNProfileKind& kind() const = 0;
    /// One value per kind().gameMembers, in that order.
    virtual std::vector<engine::nrbf::Value> gameValues() const = 0;
    /// What a save writes in place of gameValues() when the file holds `stored`, a profile of the same
    /// kind read just before (another process may have saved since this one loaded). A game whose
    /// progress must never go back keeps the further of the two here; by default gameValues().
    virtual std::vector<engine::nrbf::Value> gameValuesOver(const ZYNProfile& stored) const;

    bool operator==(const ZYNProfile&) const = default;

    /// How a save treats the profile already in the file.
    enum class SaveMode {
        /// Merged through gameValuesOver(), so that progress saved by another run is never lost.
        KeepStoredProgress,
        /// Written as it is: a deliberate reset.
        Replace,
    };

    /// Replaces the file with `pro` (merged with what the file holds, see gameValuesOver()), never
    /// leaving it partly written; saves of several processes take turns. A failure is said once on the
    /// engine's log as a warning (standard error in the game), with the reason, and is not repeated
    /// until a save has worked again; saves held by loadForPlay() say nothing more. Nothing is thrown:
    /// the caller keeps its profile and the next save simply tries again.
    static void persist(const ZYNProfile& pro);
    /// persist() that answers instead of warning: empty when the file now holds `pro`, else the error
    /// text (also given to ZYNLog).
    [[nodiscard]] static std::string persistChecked(const ZYNProfile& pro,
                                                    SaveMode mode = SaveMode::KeepStoredProgress);

    /// The profile in the file of the kinds' folder (they share one), or empty when it holds none of
    /// `kinds`. Only those classes are ever
    /// built, picked by the class name in the file; anything else is unreadable. Errors go to
    /// ZYNLog; nothing is thrown. (One program may hold several games, so the kinds are the caller's.)
    static std::unique_ptr<ZYNProfile> load(std::span<const ZYNProfileKind> kinds);
    /// load() with the reason when the result is empty (starting with the file's path).
    static ZYNProfileLoad loadChecked(std::span<const ZYNProfileKind> kinds);

    /// What a game calls once when it starts: removes what killed saves left behind, then loads. An
    /// empty result asks the caller for a new player's profile, and whether saving it may replace the
    /// file is decided here: a missing file may be replaced; a damaged one (read and found to hold
    /// none of `kinds`) once it is kept aside (see keepUnreadableFile()); a file that could not be
    /// read at all, or a damaged one that could not be kept, is held: saves leave it as it is for the
    /// rest of the run, and the game plays on from memory. A hold is said once on the engine's log as
    /// a warning (standard error in the game).
    static std::unique_ptr<ZYNProfile> loadForPlay(std::span<const ZYNProfileKind> kinds);

    /// Moves the profile file, if there is one, to the first free name of ".bad", ".bad.1", ... (at
    /// most MAX_KEPT_FILES, never replacing a file kept earlier), so that saving a fresh profile over
    /// a file this program could not read keeps it for recovery. False, with the reason on ZYNLog, when
    /// there was a file and it could not be kept.
    static bool keepUnreadableFile();
    /// The same for the file of `kind`'s folder.
    static bool keepUnreadableFile(const ZYNProfileKind& kind);

    /// True while saves of `kind` leave its file alone (see loadForPlay()).
    static bool savesHeld(const ZYNProfileKind& kind);
    /// Lets saves of `kind` replace its file again: a deliberate reset of the profile.
    static void releaseHeldFile(const ZYNProfileKind& kind);

    /// The folder of the profile file; an empty path goes back to the platform's per-user folder
    /// (see platformDataDirectory()).
    static void setDataDirectory(std::filesystem::path directory);
    /// The folder set, else the platform's; throws std::runtime_error when the platform has none.
    static std::filesystem::path dataDirectory();
    /// dataDirectory() with PROFILE_FILE appended, no separator added.
    static std::filesystem::path profilePath();
    /// The file of `kind`: dataDirectory(), then the kind's folder, then PROFILE_FILE.
    static std::filesystem::path profilePath(const ZYNProfileKind& kind);

protected:
    ZYNProfile(const ZYNProfile&) = default;
    ZYNProfile& operator=(const ZYNProfile&) = default;

private:
    static inline std::filesystem::path dataDirectory_;
    /// Files that saves must not replace this run (loadForPlay()), with the reason.
    static inline std::map<std::filesystem::path, std::string> heldFiles_;
    /// Files whose last save failed and was said so (persist()); empty path: no folder at all.
    static inline std::set<std::filesystem::path> failingSaves_;
};

struct ZYNProfileLoad {
    /// Loaded: `profile` is set. Absent: there is no file. CannotRead: a file is there but could not
    /// be opened or read (no permission, an I/O error, not a regular file); its content may be good.
    /// Damaged: it was read and holds no profile of the kinds asked for (or is far too large to).
    enum class Status { Loaded, Absent, CannotRead, Damaged };

    std::unique_ptr<ZYNProfile> profile;
    Status status = Status::Absent;
    /// Why `profile` is empty.
    std::string error;
};
