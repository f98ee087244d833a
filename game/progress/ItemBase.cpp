/*
 * Keeps two registered functions and calls one on each request, so lists are not cached here.
 */
#include "game/progress/ItemBase.h"

namespace ItemBase {
namespace {
// Built on first use, so registration works even during static initialisation.
Table& Weapons() {
    static Table t;
    return t;
}
Table& Hats() {
    static Table t;
    return t;
}
}  // namespace

void Register(Table weapons, Table hats) {
    Weapons() = std::move(weapons);
    Hats() = std::move(hats);
}

std::vector<ItemSO> listWeaponBase() { return Weapons() ? Weapons()() : std::vector<ItemSO>{}; }
std::vector<ItemSO> listHatBase() { return Hats() ? Hats()() : std::vector<ItemSO>{}; }
}  // namespace ItemBase
