/*
 * Holds compile-time colour constants that the content builders read by name, mostly as vertex
 * colours and as tints of images and text. Being inline, they can be included from many sources
 * without clashing definitions. Several builders open this namespace together with UIFactory, so a
 * name added to both becomes ambiguous where it is used. Groups show where a colour began, not who
 * may use it: the maps borrow sand, rock and wood from the first group. kRivalColors has eight
 * entries and no range check, so Id - 1 must stay within 0 to 7.
 */
#pragma once

#include "platform/math/Color.h"

// The game's colours, one value per name, for everything content paints: the island, props,
// hats, weapons, effects and the UI icons. Meshes carry these as vertex colours under the sun's
// soft light; icons are flat. (The UI kit's own button and text colours are UIFactory's.)
namespace Palette {

// The island and its props.
inline constexpr Color kSand = Color::Bytes(248, 224, 162);
// The ruins use this both as a ground colour and blended with kSand for patches: at 0.55 the mix
// is about (239, 211, 147). Changing either sand shifts that blend too.
inline constexpr Color kSandDark = Color::Bytes(232, 200, 134);
inline constexpr Color kWetSand = Color::Bytes(214, 184, 128);
inline constexpr Color kGrass = Color::Bytes(122, 204, 88);
inline constexpr Color kGrassDark = Color::Bytes(84, 170, 72);
// Also the shore rocks of other maps. The snow island blends it 0.35 towards kSnow, giving about
// (189, 194, 205), so a change here shows there in a weaker form.
inline constexpr Color kRock = Color::Bytes(158, 164, 178);
inline constexpr Color kRockDark = Color::Bytes(124, 130, 146);
inline constexpr Color kWood = Color::Bytes(206, 146, 82);
// Used beyond the island's props: the snowman's arms take it as well.
inline constexpr Color kWoodDark = Color::Bytes(150, 98, 54);
inline constexpr Color kTrunk = Color::Bytes(170, 120, 74);
inline constexpr Color kLeaf = Color::Bytes(86, 186, 84);
inline constexpr Color kLeafLight = Color::Bytes(136, 214, 96);
inline constexpr Color kPumpkin = Color::Bytes(250, 140, 40);
inline constexpr Color kIronBand = Color::Bytes(110, 110, 124);
// The ruins' water. The snow island passes a colour of its own, so changing this leaves that sea
// as it is.
inline constexpr Color kWater = Color::Bytes(36, 192, 210);

// Metals, gems and trims of hats and weapons.
inline constexpr Color kGold = Color::Bytes(255, 204, 64);
inline constexpr Color kGoldDeep = Color::Bytes(228, 160, 40);
inline constexpr Color kBronze = Color::Bytes(226, 146, 70);
inline constexpr Color kIron = Color::Bytes(184, 192, 208);
// Has the same value as kPropIron, but the two are separate constants: changing one does not
// change the other.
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
// Not a pure black. Lit colours are multiplied by the light, so a zero would lose its shading and
// look flat.
inline constexpr Color kBlack = Color::Bytes(44, 42, 56);

// Characters and effects (blood: bright red droplets, darker ones among them).
inline constexpr Color kEyes = Color::Bytes(34, 30, 52);
inline constexpr Color kShine = Color::Bytes(255, 255, 255);
inline constexpr Color kBloodDark = Color::Bytes(150, 8, 22);
inline constexpr Color kBloodBright = Color::Bytes(240, 40, 45);

// UI icons: flat colours inside a dark outline.
inline constexpr Color kOutline = Color::Bytes(44, 40, 72);
// Equal to kShine in value, yet kept apart so that icons and characters can change separately.
inline constexpr Color kIconWhite = Color::Bytes(255, 255, 255);
inline constexpr Color kIconGold = Color::Bytes(255, 201, 54);
inline constexpr Color kIconGoldDark = Color::Bytes(226, 140, 22);
// Not limited to icons: the frame-rate caption is drawn in it.
inline constexpr Color kIconGoldLight = Color::Bytes(255, 233, 140);
// Also the rim of the boss level's disc in the menu strip, where it sets that level apart from the
// white-rimmed ones.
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

// The farm.
inline constexpr Color kMeadow = Color::Bytes(132, 210, 92);
inline constexpr Color kMeadowLight = Color::Bytes(156, 222, 104);
inline constexpr Color kMeadowEdge = Color::Bytes(104, 184, 76);
inline constexpr Color kDirt = Color::Bytes(176, 128, 84);
inline constexpr Color kDirtDark = Color::Bytes(146, 104, 70);
inline constexpr Color kHay = Color::Bytes(240, 204, 92);
inline constexpr Color kHayDark = Color::Bytes(212, 170, 66);
inline constexpr Color kFarmStone = Color::Bytes(222, 214, 200);
inline constexpr Color kRoof = Color::Bytes(214, 84, 64);
inline constexpr Color kCloth = Color::Bytes(236, 232, 220);

// The clover meadow.
inline constexpr Color kGrassTop = Color::Bytes(120, 214, 96);
inline constexpr Color kGrassMid = Color::Bytes(104, 200, 84);
inline constexpr Color kGrassEdge = Color::Bytes(86, 180, 74);
inline constexpr Color kBank = Color::Bytes(196, 170, 116);
inline constexpr Color kCap = Color::Bytes(226, 62, 58);
inline constexpr Color kStem = Color::Bytes(246, 238, 220);
inline constexpr Color kPond = Color::Bytes(70, 176, 220);

// The sandstone mesa.
inline constexpr Color kSandstone = Color::Bytes(244, 196, 132);
inline constexpr Color kSandstoneLight = Color::Bytes(250, 214, 156);
inline constexpr Color kSandstoneEdge = Color::Bytes(226, 164, 104);
inline constexpr Color kRedRock = Color::Bytes(204, 110, 72);
inline constexpr Color kRedRockDark = Color::Bytes(170, 86, 60);
inline constexpr Color kCactus = Color::Bytes(92, 170, 86);
inline constexpr Color kCactusDark = Color::Bytes(64, 138, 72);
inline constexpr Color kClay = Color::Bytes(214, 118, 70);
inline constexpr Color kShrub = Color::Bytes(168, 160, 84);

// The star of ruins.
inline constexpr Color kPaving = Color::Bytes(228, 218, 196);
// Darker than kPaving by 22 to 24 in each channel. The paving picks one of the two at random per
// slab, so this gap is what separates neighbouring slabs.
inline constexpr Color kPavingDark = Color::Bytes(206, 194, 172);
inline constexpr Color kMoss = Color::Bytes(120, 176, 92);
inline constexpr Color kMarble = Color::Bytes(236, 232, 222);
// Darker than kMarble by about 30 in each channel. Column drums alternate between the two, so
// bringing them closer would hide the joints.
inline constexpr Color kMarbleShade = Color::Bytes(206, 200, 190);
inline constexpr Color kRuinsBronze = Color::Bytes(150, 104, 70);
// The outer flame's vertex colour. The ruins' flame material adds an orange emission on top, so
// the flame on screen is not this value alone.
inline constexpr Color kFlame = Color::Bytes(255, 170, 50);

// The snow island.
inline constexpr Color kSnow = Color::Bytes(246, 250, 255);
// The snow island's ground takes kSnow, this, kSnowEdge, kIce and kIceDeep in that order. Every
// channel falls at each step, red from 246 through 226, 206 and 160 to 110; keep that order when
// tuning one of them.
inline constexpr Color kSnowShade = Color::Bytes(226, 238, 250);
inline constexpr Color kSnowEdge = Color::Bytes(206, 226, 246);
inline constexpr Color kIce = Color::Bytes(160, 206, 236);
inline constexpr Color kIceDeep = Color::Bytes(110, 160, 200);
inline constexpr Color kPine = Color::Bytes(48, 132, 92);
// The middle tier of a pine; the tiers above and below it use kPine.
inline constexpr Color kPineDark = Color::Bytes(34, 104, 78);
inline constexpr Color kCarrot = Color::Bytes(250, 130, 40);
inline constexpr Color kCoal = Color::Bytes(50, 50, 60);
inline constexpr Color kScarf = Color::Bytes(220, 60, 70);

// Breakables, pickups and their bursts.
inline constexpr Color kWoodLight = Color::Bytes(232, 176, 104);
inline constexpr Color kPropWood = Color::Bytes(206, 142, 76);
inline constexpr Color kPropWoodDark = Color::Bytes(134, 84, 46);
inline constexpr Color kWoodRed = Color::Bytes(178, 92, 56);
inline constexpr Color kPropIron = Color::Bytes(92, 98, 118);
inline constexpr Color kIronLight = Color::Bytes(150, 158, 178);
// One of several near-equal golds, beside kGold at (255, 204, 64) and kIconGold at (255, 201, 54).
// Each serves its own group, so pick by group and not by look.
inline constexpr Color kPropGold = Color::Bytes(255, 198, 46);
inline constexpr Color kGoldDark = Color::Bytes(222, 144, 26);
inline constexpr Color kGoldLight = Color::Bytes(255, 234, 128);
inline constexpr Color kLeafDark = Color::Bytes(58, 150, 70);
inline constexpr Color kPropLeaf = Color::Bytes(92, 186, 80);
inline constexpr Color kPropLeafLight = Color::Bytes(138, 214, 96);
inline constexpr Color kPropPumpkin = Color::Bytes(252, 140, 36);
inline constexpr Color kPumpkinDeep = Color::Bytes(232, 106, 24);
inline constexpr Color kPropStem = Color::Bytes(112, 118, 52);
inline constexpr Color kHeart = Color::Bytes(240, 54, 86);
inline constexpr Color kHeartDeep = Color::Bytes(206, 30, 66);
inline constexpr Color kSplinterLight = Color::Bytes(236, 184, 112);
inline constexpr Color kSplinterDark = Color::Bytes(150, 96, 50);
// The one colour in this palette with a fourth value: an alpha of 200 out of 255, about 0.78, so
// it is partly see-through. The others leave alpha to the default.
inline constexpr Color kDust = Color::Bytes(240, 226, 196, 200);

// Enemies.
inline constexpr Color kEnemyEyes = Color::Bytes(34, 22, 40);
inline constexpr Color kTooth = Color::Bytes(255, 250, 236);
inline constexpr Color kBrow = Color::Bytes(60, 20, 30);

// The arena's rivals, one colour each (entry Id - 1 for rival Id): far apart in hue and
// brightness so each reads at a glance on the sand, and none near the player's blue.
inline constexpr Color kRivalColors[8] = {
    Color::Bytes(232, 52, 60),    // red
    Color::Bytes(40, 178, 76),    // green
    Color::Bytes(148, 76, 226),   // violet
    Color::Bytes(255, 136, 20),   // orange
    Color::Bytes(246, 86, 178),   // pink
    Color::Bytes(16, 178, 170),   // teal
    Color::Bytes(58, 56, 70),     // charcoal
    Color::Bytes(250, 250, 250),  // white
};

// The arena.
inline constexpr Color kArenaSand = Color::Bytes(246, 216, 150);
inline constexpr Color kArenaSandLight = Color::Bytes(252, 228, 172);
inline constexpr Color kArenaRing = Color::Bytes(226, 188, 120);
inline constexpr Color kArenaWall = Color::Bytes(214, 200, 176);
inline constexpr Color kArenaWallDark = Color::Bytes(172, 156, 134);

// The level's screens.
inline constexpr Color kHudGold = Color::Bytes(255, 214, 70);
// Also the colour of the daily offers' full-bag warning, so it serves as a general warning red.
inline constexpr Color kLoseRed = Color::Bytes(235, 90, 90);

}  // namespace Palette
