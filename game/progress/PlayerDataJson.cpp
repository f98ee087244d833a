#include "game/progress/PlayerDataJson.h"

#include <limits>
#include <optional>

#include "game/progress/PlayerData.h"

using nlohmann::json;
using nlohmann::ordered_json;

namespace {

// ---------------------------------------------------------------------------------------------
// Writing

ordered_json AssetReference() { return ordered_json{{"instanceID", 0}}; }

ordered_json WriteAchievement(const Achievement& a) {
    ordered_json j = ordered_json::object();
    j["Id"] = a.Id;
    j["Level"] = a.Level;
    j["LevelMax"] = a.LevelMax;
    j["Description"] = a.Description;
    j["Current"] = a.Current;
    j["Target"] = a.Target;
    j["CoinEarn"] = a.CoinEarn;
    j["IsComplete"] = a.IsComplete;
    return j;
}

ordered_json WriteItem(const Item& i) {
    ordered_json j = ordered_json::object();
    j["itemType"] = static_cast<int>(i.itemType);
    j["Level"] = i.Level;
    j["value"] = i.value;
    j["icon"] = AssetReference();
    j["ob"] = AssetReference();
    j["mesh"] = AssetReference();
    j["weaponEffect"] = static_cast<int>(i.weaponEffect);
    j["weaponEffect2"] = static_cast<int>(i.weaponEffect2);
    j["IsSpecialWeapon"] = i.IsSpecialWeapon;
    return j;
}

ordered_json WriteDailyItem(const DailyItem& d) {
    ordered_json j = ordered_json::object();
    j["itemType"] = static_cast<int>(d.itemType);
    j["ID"] = d.ID;
    j["Count"] = d.Count;
    j["Target"] = d.Target;
    return j;
}

// ---------------------------------------------------------------------------------------------
// Reading: each reader gives nullopt for a value of the wrong type.

std::optional<int> AsInt(const json& v) {
    if (!v.is_number_integer()) return std::nullopt;
    if (v.is_number_unsigned()) {
        auto u = v.get<json::number_unsigned_t>();
        if (u > static_cast<json::number_unsigned_t>(std::numeric_limits<int>::max())) return std::nullopt;
        return static_cast<int>(u);
    }
    auto s = v.get<json::number_integer_t>();
    if (s < std::numeric_limits<int>::min() || s > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(s);
}

template <class E>
std::optional<E> AsEnum(const json& v, int first, int last) {
    auto i = AsInt(v);
    if (!i || *i < first || *i > last) return std::nullopt;
    return static_cast<E>(*i);
}

std::optional<GameMode> AsGameMode(const json& v) { return AsEnum<GameMode>(v, 0, 4); }
std::optional<ItemType> AsItemType(const json& v) { return AsEnum<ItemType>(v, 0, 2); }
std::optional<WeaponEffect> AsWeaponEffect(const json& v) { return AsEnum<WeaponEffect>(v, 0, 5); }

std::optional<bool> AsBool(const json& v) {
    if (!v.is_boolean()) return std::nullopt;
    return v.get<bool>();
}

std::optional<std::string> AsString(const json& v) {
    if (!v.is_string()) return std::nullopt;
    return v.get<std::string>();
}

// Sets `field` from member `key` of `obj` when it is present and of the right type.
template <class T, class Reader>
void ReadMember(const json& obj, const char* key, T& field, Reader reader) {
    auto it = obj.find(key);
    if (it == obj.end()) return;
    if (auto v = reader(*it)) field = std::move(*v);
}

// An array whose every element reads; nullopt when it is not an array or one element is wrong.
template <class Reader>
auto AsList(const json& v, Reader reader) -> std::optional<std::vector<typename decltype(reader(v))::value_type>> {
    using T = typename decltype(reader(v))::value_type;
    if (!v.is_array()) return std::nullopt;
    std::vector<T> out;
    out.reserve(v.size());
    for (const json& e : v) {
        auto x = reader(e);
        if (!x) return std::nullopt;
        out.push_back(std::move(*x));
    }
    return out;
}

std::optional<Achievement> AsAchievement(const json& v) {
    if (!v.is_object()) return std::nullopt;
    Achievement a;
    ReadMember(v, "Id", a.Id, AsInt);
    ReadMember(v, "Level", a.Level, AsInt);
    ReadMember(v, "LevelMax", a.LevelMax, AsInt);
    ReadMember(v, "Description", a.Description, AsString);
    ReadMember(v, "Current", a.Current, AsInt);
    ReadMember(v, "Target", a.Target, AsInt);
    ReadMember(v, "CoinEarn", a.CoinEarn, AsInt);
    ReadMember(v, "IsComplete", a.IsComplete, AsBool);
    return a;
}

std::optional<Item> AsItem(const json& v) {
    if (!v.is_object()) return std::nullopt;
    Item i;
    ReadMember(v, "itemType", i.itemType, AsItemType);
    ReadMember(v, "Level", i.Level, AsInt);
    ReadMember(v, "value", i.value, AsInt);
    // icon, ob and mesh are not read: references do not survive the program.
    ReadMember(v, "weaponEffect", i.weaponEffect, AsWeaponEffect);
    ReadMember(v, "weaponEffect2", i.weaponEffect2, AsWeaponEffect);
    ReadMember(v, "IsSpecialWeapon", i.IsSpecialWeapon, AsBool);
    return i;
}

std::optional<DailyItem> AsDailyItem(const json& v) {
    if (!v.is_object()) return std::nullopt;
    DailyItem d;
    ReadMember(v, "itemType", d.itemType, AsItemType);
    ReadMember(v, "ID", d.ID, AsInt);
    ReadMember(v, "Count", d.Count, AsInt);
    ReadMember(v, "Target", d.Target, AsInt);
    return d;
}

}  // namespace

ordered_json PlayerDataJson::Write(const PlayerData& d) {
    ordered_json j = ordered_json::object();
    j["name"] = d.name;
    j["coin"] = d.coin;
    j["LevelMap"] = d.LevelMap;
    j["MapNum"] = d.MapNum;
    j["HatUsed"] = d.HatUsed;
    j["gameMode"] = static_cast<int>(d.gameMode);
    j["IsFirstPlay"] = d.IsFirstPlay;
    j["IsTutorial"] = d.IsTutorial;
    j["IsOpenApp"] = d.IsOpenApp;
    ordered_json achievements = ordered_json::array();
    for (const Achievement& a : d.Achievements) achievements.push_back(WriteAchievement(a));
    j["Achievements"] = std::move(achievements);
    ordered_json items = ordered_json::array();
    for (const Item& i : d.PlayerListItem) items.push_back(WriteItem(i));
    j["PlayerListItem"] = std::move(items);
    ordered_json weapons = ordered_json::array();
    for (int w : d.WeaponUsed) weapons.push_back(w);
    j["WeaponUsed"] = std::move(weapons);
    ordered_json daily = ordered_json::array();
    for (const DailyItem& di : d.dailyItems) daily.push_back(WriteDailyItem(di));
    j["dailyItems"] = std::move(daily);
    ordered_json modes = ordered_json::array();
    for (GameMode m : d.ListGameTypeCanPlay) modes.push_back(static_cast<int>(m));
    j["ListGameTypeCanPlay"] = std::move(modes);
    return j;
}

PlayerData PlayerDataJson::Read(const json& j, std::string* fitted) {
    PlayerData d;
    if (!j.is_object()) return d;
    ReadMember(j, "name", d.name, AsString);
    ReadMember(j, "coin", d.coin, AsInt);
    ReadMember(j, "LevelMap", d.LevelMap, AsInt);
    ReadMember(j, "MapNum", d.MapNum, AsInt);
    ReadMember(j, "HatUsed", d.HatUsed, AsInt);
    ReadMember(j, "gameMode", d.gameMode, AsGameMode);
    ReadMember(j, "IsFirstPlay", d.IsFirstPlay, AsBool);
    ReadMember(j, "IsTutorial", d.IsTutorial, AsBool);
    ReadMember(j, "IsOpenApp", d.IsOpenApp, AsBool);
    ReadMember(j, "Achievements", d.Achievements, [](const json& v) { return AsList(v, AsAchievement); });
    ReadMember(j, "PlayerListItem", d.PlayerListItem, [](const json& v) { return AsList(v, AsItem); });
    if (auto it = j.find("WeaponUsed"); it != j.end()) {
        if (auto w = AsList(*it, AsInt)) {
            // A stored array of another length keeps its first four entries; slots it lacks
            // take a new player's values (slot 0 the starting weapon, the others empty).
            d.WeaponUsed = {0, PlayerData::kNothingWorn, PlayerData::kNothingWorn, PlayerData::kNothingWorn};
            for (size_t i = 0; i < w->size() && i < d.WeaponUsed.size(); ++i) d.WeaponUsed[i] = (*w)[i];
            if (w->size() != d.WeaponUsed.size() && fitted)
                *fitted += (fitted->empty() ? "" : ", ") + std::string("weapon slots (") + std::to_string(w->size()) +
                           " stored)";
        }
    }
    ReadMember(j, "dailyItems", d.dailyItems, [](const json& v) { return AsList(v, AsDailyItem); });
    ReadMember(j, "ListGameTypeCanPlay", d.ListGameTypeCanPlay, [](const json& v) { return AsList(v, AsGameMode); });
    return d;
}

std::string PlayerDataJson::Dump(const PlayerData& data) {
    // Strings read from a file are valid UTF-8 (the parser checks), but a name typed in the
    // game might not be; replacing bad bytes beats failing the save.
    return Write(data).dump(4, ' ', false, ordered_json::error_handler_t::replace) + "\n";
}
