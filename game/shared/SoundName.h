#pragma once

#include <optional>
#include <string_view>

// The game's sounds. A clip belongs to a name when its asset name is the name's text exactly
// (case-sensitive), so the spelling below is also the name of every clip, exported file and log
// line about it. The numbers are fixed: scene data may refer to them.
enum class SoundName : int {
    UI_Button = 0,
    BG_Music = 1,
    bomno = 2,
    chembuico = 3,
    cucgachxoay = 4,
    failed = 5,
    hetkhiroi = 6,
    kiemchem = 7,
    thunggovo = 8,
    tienggachkhibuffto = 9,
    step1 = 10,
    keukhichet = 11,
    keukhichet1 = 12,
    dapvaothunggo = 13,
    dapvaochest = 14,
    BanCauLua = 15,
    BanGio = 16,
    CampleteAchievement = 17,
    DapVaoquaBi = 18,
    DeleteItem = 19,
    GayDoNo = 20,
    GayXanh = 21,
    GayXanhBan = 22,
    GayXanhNo = 23,
    GhepDo = 24,
    InGame = 25,
    PickupItem = 26,
    TakeDamage = 27,
    TakeDamage2 = 28,
    win = 29,
    LocXoay = 30,
    RoiXuongNuoc = 31,
    Gold = 32,
    Hit2 = 33,
    Hit1 = 34,
    ChainLightning1 = 35,
    ChainLightning2 = 36,
    ChainLightning3 = 37,
};

inline constexpr int kSoundNameCount = 38;

// The name's text ("UI_Button"); "?" for a value outside the enumeration.
const char* SoundNameText(SoundName name);
// The value whose text is `text` exactly; none for any other text.
std::optional<SoundName> SoundNameFromText(std::string_view text);
// The two tunes (BG_Music and InGame): they loop, and the music switch governs them; every
// other sound is an effect.
bool IsMusic(SoundName name);
