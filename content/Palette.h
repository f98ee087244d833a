#pragma once

#include "platform/math/Color.h"

// The game's colours, one value per name, for everything content paints: the island, props,
// hats, weapons, effects and the UI icons. Meshes carry these as vertex colours under the sun's
// soft light; icons are flat. (The UI kit's own button and text colours are UIFactory's.)
namespace Palette {

// The island and its props.
inline constexpr Color kSand = Color::Bytes(248, 224, 162);
inline constexpr Color kSandDark = Color::Bytes(232, 200, 134);
inline constexpr Color kWetSand = Color::Bytes(214, 184, 128);
inline constexpr Color kGrass = Color::Bytes(122, 204, 88);
inline constexpr Color kGrassDark = Color::Bytes(84, 170, 72);
inline constexpr Color kRock = Color::Bytes(158, 164, 178);
inline constexpr Color kRockDark = Color::Bytes(124, 130, 146);
inline constexpr Color kWood = Color::Bytes(206, 146, 82);
inline constexpr Color kWoodDark = Color::Bytes(150, 98, 54);
inline constexpr Color kTrunk = Color::Bytes(170, 120, 74);
inline constexpr Color kLeaf = Color::Bytes(86, 186, 84);
inline constexpr Color kLeafLight = Color::Bytes(136, 214, 96);
inline constexpr Color kPumpkin = Color::Bytes(250, 140, 40);
inline constexpr Color kIronBand = Color::Bytes(110, 110, 124);
inline constexpr Color kWater = Color::Bytes(36, 192, 210);

// Metals, gems and trims of hats and weapons.
inline constexpr Color kGold = Color::Bytes(255, 204, 64);
inline constexpr Color kGoldDeep = Color::Bytes(228, 160, 40);
inline constexpr Color kBronze = Color::Bytes(226, 146, 70);
inline constexpr Color kIron = Color::Bytes(184, 192, 208);
inline constexpr Color kDarkIron = Color::Bytes(92, 98, 118);
inline constexpr Color kSteel = Color::Bytes(230, 238, 246);
inline constexpr Color kSilver = Color::Bytes(226, 232, 242);
inline constexpr Color kChain = Color::Bytes(150, 156, 172);
inline constexpr Color kStone = Color::Bytes(150, 152, 164);
inline constexpr Color kStoneEdge = Color::Bytes(196, 198, 206);
inline constexpr Color kBone = Color::Bytes(246, 238, 214);
inline constexpr Color kRuby = Color::Bytes(242, 46, 84);
inline constexpr Color kSapphire = Color::Bytes(56, 132, 255);
inline constexpr Color kEmerald = Color::Bytes(44, 216, 120);
inline constexpr Color kAmethyst = Color::Bytes(178, 88, 248);
inline constexpr Color kLeather = Color::Bytes(112, 64, 44);
inline constexpr Color kWoodKnot = Color::Bytes(138, 86, 48);  // knots and studs on wooden weapons
inline constexpr Color kRedWrap = Color::Bytes(216, 60, 52);
inline constexpr Color kOffWhite = Color::Bytes(250, 250, 252);
inline constexpr Color kBlack = Color::Bytes(44, 42, 56);

// Characters and effects (blood: bright red droplets, darker ones among them).
inline constexpr Color kEyes = Color::Bytes(34, 30, 52);
inline constexpr Color kShine = Color::Bytes(255, 255, 255);
inline constexpr Color kBloodDark = Color::Bytes(150, 8, 22);
inline constexpr Color kBloodBright = Color::Bytes(240, 40, 45);

// UI icons: flat colours inside a dark outline.
inline constexpr Color kOutline = Color::Bytes(44, 40, 72);
inline constexpr Color kIconWhite = Color::Bytes(255, 255, 255);
inline constexpr Color kIconGold = Color::Bytes(255, 201, 54);
inline constexpr Color kIconGoldDark = Color::Bytes(226, 140, 22);
inline constexpr Color kIconGoldLight = Color::Bytes(255, 233, 140);
inline constexpr Color kIconRed = Color::Bytes(240, 72, 72);
inline constexpr Color kIconRedDark = Color::Bytes(190, 40, 52);
inline constexpr Color kIconBlue = Color::Bytes(70, 160, 255);
inline constexpr Color kIconBlueDark = Color::Bytes(40, 100, 210);
inline constexpr Color kIconCyan = Color::Bytes(90, 225, 255);
inline constexpr Color kIconCyanDark = Color::Bytes(40, 150, 230);
inline constexpr Color kIconGreen = Color::Bytes(100, 210, 90);
inline constexpr Color kIconGrey = Color::Bytes(150, 160, 180);
inline constexpr Color kIconBrown = Color::Bytes(170, 110, 60);
inline constexpr Color kIconPurple = Color::Bytes(160, 100, 230);

}  // namespace Palette
