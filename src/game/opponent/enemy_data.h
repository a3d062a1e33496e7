// The opponent catalogue of the run: read once on first demand, kept in catalogue order.
#pragma once

#include "game/opponent/enemy_model.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace MOKADO {

/// Records keyed by id that also remember the catalogue order. Records never move once added, so the
/// AI and the cards may keep pointers to them.
class EnemyDictionary {
public:
    EnemyModel* find(const std::string& id);
    const std::vector<std::string>& ids() const { return ids_; }
    std::size_t size() const { return ids_.size(); }
    void add(EnemyModel record);

private:
    std::vector<std::string> ids_;
    std::unordered_map<std::string, std::unique_ptr<EnemyModel>> records_;
};

/// Only static operations: the game driver keeps one instance, which carries nothing. The catalogue
/// comes from the text resource "enemy_data" of the current runtime, or from the text a run set with
/// `useText`. A broken catalogue throws engine::LoadError from the first call and leaves none loaded.
class EnemyData {
public:
    static EnemyDictionary& dictionary();
    /// Every id in catalogue order, a fresh array on every call.
    static std::vector<std::string> keys();

    /// The next load reads `text` and names `file` in its errors (a player's own catalogue); drops the
    /// loaded one. `useResource()` goes back to the resource "enemy_data".
    static void useText(std::string text, std::string file);
    static void useResource();
    /// The file the catalogue is (or will be) read from, for messages.
    static std::string sourceName();
    /// Checks every record's skin indices against the scene's four skin stores, before the first
    /// frame: a game never runs on a catalogue it cannot show. Throws engine::LoadError naming the
    /// record; checks nothing while a store is missing.
    static void checkAgainstSkinStores();

    static inline std::unique_ptr<EnemyDictionary> dic;

private:
    static void load();
};

} // namespace MOKADO
