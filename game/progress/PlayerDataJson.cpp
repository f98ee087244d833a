/*
 * Converts the player record to ordered JSON and back. Writing copies the fields into objects and
 * arrays, which Dump turns into text. Reading starts from a new player's values and passes each
 * member through a Reader, which checks it, stores what is usable and notes the rest; the list
 * functions then append their entries to the still empty lists of the record. Lists may come out
 * short, so PlayerData::CompleteFromNewPlayer has to follow before the record is played with.
 */
#include "game/progress/PlayerDataJson.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

#include "game/progress/PlayerData.h"

using nlohmann::json;
using nlohmann::ordered_json;

namespace {

// ---------------------------------------------------------------------------------------------
// Writing

ordered_json AssetReference() { return ordered_json{{"instanceID", 0}}; }

// The keys here are the ones ReadAchievements looks up, and ordered_json keeps them in the order
// of assignment, so moving a line moves the member in the file.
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
// Reading. Every value is taken member by member and entry by entry: what cannot be used as it
// stands is noted under its path and replaced or dropped alone, never the list around it.

constexpr size_t kMaxOwnedItems = 1000;  // far beyond a full bag; more is not a save of this game
constexpr size_t kModesInRotation = 3;   // the ordinary modes of the rotation's bag
constexpr size_t kNotedValueChars = 40;

// Makes a short text of a value for the notes. Escaping to ASCII first means that the cut after 40
// characters cannot split a UTF-8 sequence, and the replace handler keeps invalid bytes from
// throwing.
std::string Shown(const json& v) {
    std::string text = v.dump(-1, ' ', /*ensure_ascii=*/true, json::error_handler_t::replace);
    if (text.size() > kNotedValueChars) text = text.substr(0, kNotedValueChars) + "...";
    return text;
}

// Checks single values and stores them in the caller's field. The readers return true once the
// field has been set; on false it still holds its earlier value, which is why callers fill in the
// default beforehand and the notes can name it. The notes object is not owned and must outlive the
// Reader; with a null pointer the same checks run silently.
class Reader {
public:
    explicit Reader(PlayerDataJson::ReadNotes* notes) : notes_(notes) {}

    // A value the record could not keep as it stood; `lost` when what is kept holds less.
    void Note(const std::string& path, const std::string& what, bool lost = true) {
        if (!notes_) return;
        notes_->unusable.push_back(path + " (" + what + ")");
        // Once set, lossy stays set: a later harmless note must not hide an earlier loss.
        notes_->lossy = notes_->lossy || lost;
    }
    void Added(const std::string& what) {
        if (notes_) notes_->added.push_back(what);
    }

    // An int32 from a number, or from a number written as text: out-of-range values are clamped
    // and fractions truncated. False (noted) when the value is no finite number.
    bool Int(const json& v, const std::string& path, int& field) {
        if (v.is_number_integer()) {
            // Unsigned values need their own branch: 18446744073709551615 fetched as a signed
            // integer would turn into -1 instead of being clamped to 2147483647.
            if (v.is_number_unsigned())
                return Clamped(static_cast<long double>(v.get<json::number_unsigned_t>()), v, path, field);
            return Clamped(static_cast<long double>(v.get<json::number_integer_t>()), v, path, field);
        }
        if (v.is_number_float()) return Fraction(v.get<double>(), v, path, field, false);
        if (v.is_string()) {
            const std::string& text = v.get_ref<const std::string&>();
            double d = 0;
            auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), d);
            // The whole text has to be a number: "12" and "1e3" pass, while "12a", " 12" and an
            // empty text do not. from_chars also accepts "inf" and "nan", hence the test for a
            // finite value.
            if (ec == std::errc() && end == text.data() + text.size() && !text.empty() && std::isfinite(d))
                return Fraction(d, v, path, field, true);
        }
        Note(path, Shown(v) + " is not a number; " + std::to_string(field) + " is used");
        return false;
    }

    // An enumeration value within [first, last], written as a whole number (or as text). When
    // unusable the field is kept, or, with `dropped`, the caller drops the entry.
    template <class E>
    bool Enum(const json& v, const std::string& path, E& field, int first, int last, bool dropped = false) {
        // Tries the value on a separate set of notes, because what Int may repair is not
        // acceptable for an enumeration: 1.5 would be truncated to 1, but the probe's lossy flag
        // rejects it. The text "2" is only noted, not lossy, and passes. The probe's own messages
        // never reach the real notes.
        PlayerDataJson::ReadNotes probeNotes;
        Reader probe(&probeNotes);
        int i = 0;
        if (probe.Int(v, path, i) && !probeNotes.lossy && i >= first && i <= last) {
            field = static_cast<E>(i);
            if (!probeNotes.unusable.empty()) Note(path, Shown(v) + " written as text", false);
            return true;
        }
        Note(path, Shown(v) + " is not one of " + std::to_string(first) + "-" + std::to_string(last) + "; " +
                       (dropped ? std::string("dropped") : std::to_string(static_cast<int>(field)) + " is used"));
        return false;
    }

    // Takes real booleans only; 0, 1 or "true" leave the field as it was.
    bool Bool(const json& v, const std::string& path, bool& field) {
        if (v.is_boolean()) {
            field = v.get<bool>();
            return true;
        }
        Note(path, Shown(v) + " is not true or false; " + (field ? "true" : "false") + " is used");
        return false;
    }

    bool String(const json& v, const std::string& path, std::string& field) {
        if (v.is_string()) {
            field = v.get<std::string>();
            return true;
        }
        Note(path, Shown(v) + " is not text; \"" + field + "\" is used");
        return false;
    }

    // Member `key` of `obj` read by `read` when present; absent members keep `field`.
    template <class T, class Read>
    bool Member(const json& obj, const char* key, const std::string& prefix, T& field, Read read) {
        // An absent member returns false without a note, an unusable one returns false with a note
        // from `read`. The reader gets the full path, such as "PlayerListItem[3].Level".
        auto it = obj.find(key);
        if (it == obj.end()) return false;
        return read(*it, prefix + key, field);
    }

private:
    bool Clamped(long double n, const json& v, const std::string& path, int& field, bool asText = false) {
        // Both limits are exact even where long double is no wider than double, so rounding of a
        // large 64-bit value cannot change the outcome of the comparison. 3000000000 becomes
        // 2147483647 and still counts as usable, but lossy.
        constexpr long double lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
        if (n < lo || n > hi) {
            field = n < lo ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
            Note(path, Shown(v) + " is beyond 32 bits; " + std::to_string(field) + " is used");
            return true;
        }
        field = static_cast<int>(n);
        if (asText) Note(path, Shown(v) + " written as text", false);
        return true;
    }
    bool Fraction(double d, const json& v, const std::string& path, int& field, bool asText) {
        if (!std::isfinite(d)) {
            Note(path, Shown(v) + " is not a finite number; " + std::to_string(field) + " is used");
            return false;
        }
        const double whole = std::trunc(d);
        // The range test comes before the cast, which would be undefined for a double outside int.
        // 2.7 becomes 2 and -2.7 becomes -2, both noted as lossy; 5.0 has nothing to cut, and
        // 3000000000.5 is too large, so both go on to Clamped, which leaves at most one note per
        // value.
        if (whole != d && whole >= std::numeric_limits<int>::min() && whole <= std::numeric_limits<int>::max()) {
            field = static_cast<int>(whole);
            Note(path, Shown(v) + " has a fraction; " + std::to_string(field) + " is used");
            return true;
        }
        return Clamped(static_cast<long double>(whole), v, path, field, asText);
    }

    PlayerDataJson::ReadNotes* notes_;
};

std::string At(const std::string& list, size_t i) { return list + "[" + std::to_string(i) + "]"; }

// The list member `key` as an array of at most `limit` entries; null (noted) when it is no array.
const json* List(Reader& r, const json& obj, const char* key, size_t limit, const std::string& fallback) {
    auto it = obj.find(key);
    if (it == obj.end()) return nullptr;
    if (!it->is_array()) {
        r.Note(key, Shown(*it) + " is not a list; " + fallback);
        return nullptr;
    }
    // Only notes the excess: the returned array still has its full length, so each caller's loop
    // must stop at the limit itself.
    if (it->size() > limit)
        r.Note(key, std::to_string(it->size()) + " entries; the game uses the first " + std::to_string(limit));
    return &*it;
}

// The returned function holds the Reader by reference, so it must not outlive it; the same goes
// for the other factories below.
auto IntReader(Reader& r) {
    return [&r](const json& v, const std::string& path, int& field) { return r.Int(v, path, field); };
}
auto BoolReader(Reader& r) {
    return [&r](const json& v, const std::string& path, bool& field) { return r.Bool(v, path, field); };
}
auto StringReader(Reader& r) {
    return [&r](const json& v, const std::string& path, std::string& field) { return r.String(v, path, field); };
}

void ReadAchievements(Reader& r, const json& j, PlayerData& d) {
    const json* list = List(r, j, "Achievements", PlayerData::kAchievementCount, "a new player's are used");
    if (!list) return;
    const std::vector<Achievement> fresh = PlayerData::NewPlayerAchievements();
    for (size_t i = 0; i < list->size() && i < fresh.size(); ++i) {
        const json& v = (*list)[i];
        const std::string path = At("Achievements", i) + ".";
        Achievement a = fresh[i];
        if (!v.is_object()) {
            r.Note(At("Achievements", i), Shown(v) + " is not an achievement; a new player's is used");
        } else {
            // Read into a local copy, so that a wrong Id is noted but never stored: Id 5 at place
            // 2 stays 2, as GetAchievement needs. An absent or unusable Id ends the condition
            // early and adds no second note.
            int id = a.Id;
            if (r.Member(v, "Id", path, id, IntReader(r)) && id != a.Id)
                r.Note(path + "Id", std::to_string(id) + " stands at place " + std::to_string(i) + "; " +
                                        std::to_string(a.Id) + " is used");
            r.Member(v, "Level", path, a.Level, IntReader(r));
            r.Member(v, "LevelMax", path, a.LevelMax, IntReader(r));
            r.Member(v, "Description", path, a.Description, StringReader(r));
            r.Member(v, "Current", path, a.Current, IntReader(r));
            r.Member(v, "Target", path, a.Target, IntReader(r));
            r.Member(v, "CoinEarn", path, a.CoinEarn, IntReader(r));
            r.Member(v, "IsComplete", path, a.IsComplete, BoolReader(r));
        }
        // Also reached for an entry that is no object; skipping it would move every later
        // achievement to a wrong index.
        d.Achievements.push_back(std::move(a));
    }
}

// The bounds here and in TypeReader have to grow with the enumerations, otherwise values that
// WriteItem stores would be refused on the next load.
auto EffectReader(Reader& r) {
    return [&r](const json& x, const std::string& p, WeaponEffect& f) { return r.Enum(x, p, f, 0, 5); };
}
auto TypeReader(Reader& r) {
    return [&r](const json& x, const std::string& p, ItemType& f) { return r.Enum(x, p, f, 0, 2); };
}

void ReadOwnedItems(Reader& r, const json& j, PlayerData& d) {
    const json* list = List(r, j, "PlayerListItem", kMaxOwnedItems, "the bag starts empty");
    if (!list) return;
    for (size_t i = 0; i < list->size() && i < kMaxOwnedItems; ++i) {
        const json& v = (*list)[i];
        const std::string path = At("PlayerListItem", i) + ".";
        // Kind and level are the item; without them the entry is dropped alone.
        if (!v.is_object() || !v.contains("itemType") || !v.contains("Level")) {
            r.Note(At("PlayerListItem", i), Shown(v) + " is not an item with a kind and a level; dropped");
            continue;
        }
        Item item;
        // Kind and level are first tried silently, so a dropped entry leaves one note rather than
        // several. If both are usable, the reads below repeat them with the real Reader to record
        // any clamping, truncation or number written as text.
        Reader quiet(nullptr);
        if (!quiet.Member(v, "itemType", path, item.itemType, TypeReader(quiet)) ||
            !quiet.Member(v, "Level", path, item.Level, IntReader(quiet))) {
            r.Note(At("PlayerListItem", i), Shown(v) + " has no usable kind or level; dropped");
            continue;
        }
        r.Member(v, "itemType", path, item.itemType, TypeReader(r));  // notes text and the like
        r.Member(v, "Level", path, item.Level, IntReader(r));
        r.Member(v, "value", path, item.value, IntReader(r));
        // icon, ob and mesh are not read: references do not survive the program.
        r.Member(v, "weaponEffect", path, item.weaponEffect, EffectReader(r));
        r.Member(v, "weaponEffect2", path, item.weaponEffect2, EffectReader(r));
        r.Member(v, "IsSpecialWeapon", path, item.IsSpecialWeapon, BoolReader(r));
        // Dropped entries leave no gap and the others keep their order, which decides what
        // RemoveItem finds first and how AutoMerge pairs items.
        d.PlayerListItem.push_back(std::move(item));
    }
}

void ReadWeaponsWorn(Reader& r, const json& j, PlayerData& d) {
    d.WeaponUsed = PlayerDataJson::NewPlayerWeapons();
    const json* list = List(r, j, "WeaponUsed", d.WeaponUsed.size(), "a new player's are used");
    if (!list) return;
    // An unusable entry leaves its slot as a new player has it.
    for (size_t i = 0; i < list->size() && i < d.WeaponUsed.size(); ++i)
        r.Int((*list)[i], At("WeaponUsed", i), d.WeaponUsed[i]);
    // A short list is reported as added, not as a loss: [3, 5] fills slots 0 and 1, notes "weapon
    // slots 2-3" and leaves those two at 99.
    if (list->size() < d.WeaponUsed.size())
        r.Added("weapon slots " + std::to_string(list->size()) + "-" + std::to_string(d.WeaponUsed.size() - 1));
}

void ReadDailyOffers(Reader& r, const json& j, PlayerData& d) {
    const json* list = List(r, j, "dailyItems", PlayerData::kDailyOfferCount, "new offers are drawn");
    if (!list) return;
    for (size_t i = 0; i < list->size() && i < PlayerData::kDailyOfferCount; ++i) {
        const json& v = (*list)[i];
        const std::string path = At("dailyItems", i) + ".";
        DailyItem offer;
        Reader quiet(nullptr);
        bool usable = v.is_object() && v.contains("itemType") && v.contains("ID") &&
                      quiet.Member(v, "itemType", path, offer.itemType, TypeReader(quiet)) &&
                      quiet.Member(v, "ID", path, offer.ID, IntReader(quiet));
        if (!usable) {
            // The new draw goes into the bad entry's place at once, so the offers after it keep
            // their positions.
            d.dailyItems.push_back(d.DrawDailyItem());
            r.Note(At("dailyItems", i), Shown(v) + " is not an offer with a kind and an item; a new one is drawn");
            continue;
        }
        r.Member(v, "itemType", path, offer.itemType, TypeReader(r));
        r.Member(v, "ID", path, offer.ID, IntReader(r));
        // Needs the ID read just above, and has to precede the read of Target: an offer with ID 12
        // whose Target is absent or unusable then gets 10, while a usable Target from the file
        // replaces it.
        offer.Target = d.GetTargetDaily(offer.ID);
        r.Member(v, "Count", path, offer.Count, IntReader(r));
        r.Member(v, "Target", path, offer.Target, IntReader(r));
        d.dailyItems.push_back(offer);
    }
}

void ReadModeBag(Reader& r, const json& j, PlayerData& d) {
    const json* list = List(r, j, "ListGameTypeCanPlay", kModesInRotation, "the next draw refills it");
    if (!list) return;
    for (size_t i = 0; i < list->size() && i < kModesInRotation; ++i) {
        // This starting value is never pushed, since Enum returns true only after storing a mode
        // from the file. Repeated modes are kept as they stand.
        GameMode m = GameMode::KillEnemy;
        // Only the ordinary modes ride in the bag: KillEnemy, Survival, CollectDiamond.
        if (r.Enum((*list)[i], At("ListGameTypeCanPlay", i), m, 0, 2, /*dropped=*/true))
            d.ListGameTypeCanPlay.push_back(m);
    }
}

}  // namespace

// Each key must match the one used for reading. A key renamed on one side only would count as
// absent, and the value would fall back to its default without a note.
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
    // Created as an array up front so that an empty list is written as [] and not as null, which
    // List would note as unusable. The other lists do the same.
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

// Must stay in step with the weapons that PlayerData::Init hands out.
std::array<int, 4> PlayerDataJson::NewPlayerWeapons() {
    return {0, PlayerData::kNothingWorn, PlayerData::kNothingWorn, PlayerData::kNothingWorn};
}

PlayerData PlayerDataJson::Read(const json& j, ReadNotes* notes) {
    Reader r(notes);
    // Members the file lacks take a new player's values; the rest of a new player (the eight
    // achievements and the day's offers) is added by PlayerData::CompleteFromNewPlayer.
    PlayerData d;
    // A constructed record has level 0 and a level-0 weapon in all four slots, which is not what a
    // new player has. Both are set before the object check, so that a document of another type
    // also returns them.
    d.LevelMap = 1;
    d.WeaponUsed = NewPlayerWeapons();
    if (!j.is_object()) return d;
    r.Member(j, "name", "", d.name, StringReader(r));
    r.Member(j, "coin", "", d.coin, IntReader(r));
    r.Member(j, "LevelMap", "", d.LevelMap, IntReader(r));
    r.Member(j, "MapNum", "", d.MapNum, IntReader(r));
    r.Member(j, "HatUsed", "", d.HatUsed, IntReader(r));
    // The next mode may be any of 0-4, a wider range than the 0-2 allowed in the bag.
    r.Member(j, "gameMode", "", d.gameMode,
             [&r](const json& x, const std::string& p, GameMode& f) { return r.Enum(x, p, f, 0, 4); });
    r.Member(j, "IsFirstPlay", "", d.IsFirstPlay, BoolReader(r));
    r.Member(j, "IsTutorial", "", d.IsTutorial, BoolReader(r));
    r.Member(j, "IsOpenApp", "", d.IsOpenApp, BoolReader(r));
    // These four start from empty lists and only append, so each may run once per record.
    // ReadWeaponsWorn differs in overwriting a fixed array.
    ReadAchievements(r, j, d);
    ReadOwnedItems(r, j, d);
    ReadWeaponsWorn(r, j, d);
    ReadDailyOffers(r, j, d);
    ReadModeBag(r, j, d);
    return d;
}

// Passing false for ASCII escaping keeps text such as the achievement descriptions as plain UTF-8
// in the file.
std::string PlayerDataJson::Dump(const PlayerData& data) {
    // Strings read from a file are valid UTF-8 (the parser checks), but a name typed in the
    // game might not be; replacing bad bytes beats failing the save.
    return Write(data).dump(4, ' ', false, ordered_json::error_handler_t::replace) + "\n";
}
