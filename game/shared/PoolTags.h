#pragma once

// The names under which effects and number labels are taken from the object pool. Content
// registers a pool entry under each; game code asks for them only through these constants.
namespace PoolTag {
// Floating numbers: white damage, green healing, gold coins.
inline constexpr const char* DamageTxt = "DamageTxt";
inline constexpr const char* HealingTxt = "HealingTxt";
inline constexpr const char* CashText = "CashText";
// Effects.
inline constexpr const char* FxMauToe = "FxMauToe";    // blood splash of a hit
inline constexpr const char* FxMauPhun = "FxMauPhun";  // blood spurt of a bleeding body
inline constexpr const char* FxBurn = "FxBurn";        // flames of a burning body
inline constexpr const char* FxDie = "FxDie";          // puff of a death
inline constexpr const char* FxThunder = "FxThunder";  // lightning strike
inline constexpr const char* FxGate = "FxGate";        // spawn gate ring
}  // namespace PoolTag
