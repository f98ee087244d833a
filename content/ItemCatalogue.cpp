#include "content/ItemCatalogue.h"

#include "game/progress/ItemBase.h"
#include "game/progress/ItemSO.h"

namespace ItemCatalogue {
namespace {

using E = WeaponEffect;

// How the numbers were chosen.
//
// What the player meets at level L (the 1-based level number): an ordinary enemy has
// 3 x (L + 1) health and hits for L/5 + 1, a boss has 50 x (L + 1) and hits for 2 x (L/5) + 2;
// every character ignores hits for a while after one lands (enemies 0.3 s, the player 2 s), so
// what counts is the damage of one hit, not the number of weapons touching. The player's
// health is the worn hat's value + 5. Items come from drops and purchases of levels 0-1 up to
// L = 10, 0-4 up to L = 20 and 0 to L/4 - 1 beyond, plus what merging makes of them (two equal
// items give one of the next level); a typical worn level is about 1 at L = 5, 2-3 at L = 10,
// 5 at L = 20, L/4 + 2 later.
//
// Weapons: damage grows by about a fifth per level (4 to 176), so a merged weapon hits clearly
// harder than either of the two it was made of, and an enemy of level L takes a handful of
// hits from a weapon of the typical level: the starting weapon (4) kills a level-1 enemy (6) in
// two hits and a level-4 one (15) in four; at L = 20 a level-5 weapon needs six hits, at L = 40
// a level-12 one three. Bosses take long fights, which the bleed and burn effects shorten (each
// such hit takes 10 % of the boss's health over 5 s). A weapon's damage stays well below the
// protection of the hat of the same level, so the rivals of the last-one-standing arena, who
// carry these same items, need several blows to fell one another or the player.
// Effects: every weapon carries at least one (the starting weapon knockback), from level 7 on
// most carry two, each of the five about equally often.
//
// Hats: protection grows from 10 to 276, so a player with the typical hat survives 10-15 hits
// of ordinary enemies at every stage (L = 5: 20 health against 2 per hit; L = 40: 141 against
// 9; L = 100: 281 against 21) and a few boss blows.
//
// Staffs (levels 20-23, never merged): about the damage of a level-16/17 weapon plus the shots
// they fire; they come from daily offers and, very late, from drops.
struct Row {
    int value;
    E effect1;
    E effect2;
};

constexpr Row kHats[20] = {
    {10, E::None, E::None},  {15, E::None, E::None},  {21, E::None, E::None},  {28, E::None, E::None},
    {36, E::None, E::None},  {45, E::None, E::None},  {55, E::None, E::None},  {66, E::None, E::None},
    {78, E::None, E::None},  {91, E::None, E::None},  {105, E::None, E::None}, {120, E::None, E::None},
    {136, E::None, E::None}, {153, E::None, E::None}, {171, E::None, E::None}, {190, E::None, E::None},
    {210, E::None, E::None}, {231, E::None, E::None}, {253, E::None, E::None}, {276, E::None, E::None},
};

constexpr Row kWeapons[24] = {
    {4, E::Knockback, E::None},     // 0: the starting weapon
    {5, E::Knockback, E::None},     // 1
    {6, E::Slow, E::None},          // 2
    {7, E::Bleed, E::None},         // 3
    {9, E::Knockback, E::None},     // 4
    {11, E::Stun, E::None},         // 5
    {13, E::Burn, E::None},         // 6
    {16, E::Slow, E::Knockback},    // 7
    {20, E::Bleed, E::Knockback},   // 8
    {24, E::Stun, E::None},         // 9
    {29, E::Burn, E::Slow},         // 10
    {36, E::Knockback, E::Bleed},   // 11
    {44, E::Stun, E::Slow},         // 12
    {53, E::Burn, E::Knockback},    // 13
    {65, E::Bleed, E::Slow},        // 14
    {79, E::Stun, E::Knockback},    // 15
    {97, E::Burn, E::Bleed},        // 16
    {118, E::Stun, E::Burn},        // 17
    {144, E::Knockback, E::Bleed},  // 18
    {176, E::Stun, E::Burn},        // 19
    {120, E::Burn, E::None},        // 20: fire staff
    {100, E::Slow, E::Stun},        // 21: ice staff
    {110, E::Stun, E::None},        // 22: thunder staff
    {100, E::Knockback, E::None},   // 23: wind staff
};
constexpr int kFirstSpecialWeapon = 20;

template <size_t N>
std::vector<ItemSO> Build(const Row (&rows)[N], ItemType type, int firstSpecial) {
    std::vector<ItemSO> out;
    out.reserve(N);
    for (size_t i = 0; i < N; ++i) {
        ItemSO so;
        so.itemType = type;
        so.Lv = static_cast<int>(i);
        so.value = rows[i].value;
        so.effect1 = rows[i].effect1;
        so.effect2 = rows[i].effect2;
        so.IsSpecialWeapon = static_cast<int>(i) >= firstSpecial;
        out.push_back(std::move(so));
    }
    return out;
}

}  // namespace

std::vector<ItemSO> Hats() { return Build(kHats, ItemType::Hat, 1000); }

std::vector<ItemSO> Weapons() { return Build(kWeapons, ItemType::Weapon, kFirstSpecialWeapon); }

void Register() { ItemBase::Register(Weapons, Hats); }

}  // namespace ItemCatalogue
