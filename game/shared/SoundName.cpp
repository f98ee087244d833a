/*
 * Converts sounds to and from their text through one table indexed by enum value, and separates
 * music from effects. The table, the enumeration and kSoundNameCount must change together, since
 * position alone ties a text to its value.
 */
#include "game/shared/SoundName.h"

namespace {
// In value order: the text of value i is kTexts[i].
constexpr const char* kTexts[kSoundNameCount] = {
    "UI_Button",
    "BG_Music",
    "bomno",
    "chembuico",
    "cucgachxoay",
    "failed",
    "hetkhiroi",
    "kiemchem",
    "thunggovo",
    "tienggachkhibuffto",
    "step1",
    "keukhichet",
    "keukhichet1",
    "dapvaothunggo",
    "dapvaochest",
    "BanCauLua",
    "BanGio",
    "CampleteAchievement",
    "DapVaoquaBi",
    "DeleteItem",
    "GayDoNo",
    "GayXanh",
    "GayXanhBan",
    "GayXanhNo",
    "GhepDo",
    "InGame",
    "PickupItem",
    "TakeDamage",
    "TakeDamage2",
    "win",
    "LocXoay",
    "RoiXuongNuoc",
    "Gold",
    "Hit2",
    "Hit1",
    "ChainLightning1",
    "ChainLightning2",
    "ChainLightning3",
};
}  // namespace

const char* SoundNameText(SoundName name) {
    const int i = static_cast<int>(name);
    // The range check comes before the lookup, so a cast value such as -1 or 38 never indexes the
    // table.
    return i >= 0 && i < kSoundNameCount ? kTexts[i] : "?";
}

std::optional<SoundName> SoundNameFromText(std::string_view text) {
    // A linear search: "Gold" is found at i = 32, while "gold" matches nothing.
    for (int i = 0; i < kSoundNameCount; ++i)
        if (text == kTexts[i]) return static_cast<SoundName>(i);
    return std::nullopt;
}

bool IsMusic(SoundName name) { return name == SoundName::BG_Music || name == SoundName::InGame; }
