#pragma once

// Look scenes for the elemental staffs and the fading scenery (`ringfall --scene lookstaffs`,
// `--scene lookfade`): not part of the game's flow.
namespace LookStaffScene {
// The four staffs on stands in a row, each having just fired at a target down its lane (fire,
// ice, thunder, wind from left to right), and behind them the same four boosted, whose balls are
// twice the size. In play from the start, so the staffs keep firing.
void Build();
// The player on the palm island just north of a tree, seen from the follow camera: the tree
// between them fades.
void BuildFade();
}  // namespace LookStaffScene
