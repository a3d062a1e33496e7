/*
 * Loads the opponent catalogue on first demand and hands out its records by id. A run may swap in
 * its own text; useText() and useResource() drop the loaded dictionary, so the next dictionary()
 * call reads whichever source is then in force. The skin check goes through dictionary() too and
 * may trigger that load.
 */
#include "game/opponent/enemy_data.h"

#include "engine/assets/asset_database.h"
#include "engine/assets/resources.h"
#include "engine/core/runtime.h"
#include "framework/core/json_helper.h"
#include "framework/core/zyn_log.h"
#include "game/fighter/skin_stores.h"
#include "game/opponent/enemy_catalogue.h"

#include <optional>
#include <utility>

namespace MOKADO {

namespace {

constexpr const char* ResourceName = "enemy_data";

/// The text a run chose instead of the resource; empty while the resource is used.
struct Override {
    std::string text;
    std::string file;
};
std::optional<Override>& override_() {
    static std::optional<Override> o;
    return o;
}

} // namespace

EnemyModel* EnemyDictionary::find(const std::string& id) {
    const auto it = records_.find(id);
    return it == records_.end() ? nullptr : it->second.get();
}

void EnemyDictionary::add(EnemyModel record) {
    // Copied first, because the move below empties the record's own id. Ids must be unique: a
    // repeated one would be listed twice and would free the earlier record.
    const std::string id = record.id;
    ids_.push_back(id);
    records_[id] = std::make_unique<EnemyModel>(std::move(record));
}

EnemyDictionary& EnemyData::dictionary() {
    // If load() throws, dic stays null and the next call tries again.
    if (!dic) load();
    return *dic;
}

std::vector<std::string> EnemyData::keys() {
    return dictionary().ids();
}

void EnemyData::useText(std::string text, std::string file) {
    override_() = Override{std::move(text), std::move(file)};
    // Frees the loaded records, so pointers got from find() must not be used after this.
    dic.reset();
}

void EnemyData::useResource() {
    override_().reset();
    dic.reset();
}

std::string EnemyData::sourceName() {
    if (override_()) return override_()->file;
    engine::Runtime* rt = engine::Runtime::current();
    const std::string relative = std::string("texts/") + ResourceName + ".json";
    if (!rt) return relative;
    return (rt->system<engine::AssetDatabase>().root() / relative).generic_string();
}

void EnemyData::checkAgainstSkinStores() {
    const ColorStore* colors = ColorStore::inst.get();
    const AvatarStore* avatars = AvatarStore::inst.get();
    const WeaponStore* weapons = WeaponStore::inst.get();
    const MaterialStore* materials = MaterialStore::inst.get();
    // Fetched before the stores are tested, so a broken catalogue throws even while a store is
    // missing.
    EnemyDictionary& dic = dictionary();
    if (!colors || !avatars || !weapons || !materials) return;
    std::vector<EnemyModel> records;
    for (const std::string& id : dic.ids())
        records.push_back(*dic.find(id));
    checkEnemySkins(records, sourceName(),
                    {static_cast<int>(colors->colors.size()), static_cast<int>(avatars->avatars.size()),
                     static_cast<int>(weapons->weapons.size()),
                     static_cast<int>(materials->heroMaterials.size())});
}

void EnemyData::load() {
    const std::string file = sourceName();
    const std::string& text = override_() ? override_()->text : engine::Resources::text(ResourceName);
    std::vector<EnemyModel> records = readEnemyCatalogue(text, file);
    // Filled only once every record has been read: a broken catalogue leaves none at all.
    dic = std::make_unique<EnemyDictionary>();
    // Adds copies, since the log below still needs the records whole.
    for (EnemyModel& m : records)
        dic->add(m);
    ZYNLog::log("ENEMY SIZE:" + std::to_string(dic->size()));
    if (ZYNLog::enableFlg) ZYNLog::log(JsonHelper::arrayToJson(records));
}

} // namespace MOKADO
