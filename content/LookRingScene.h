#pragma once

// Look scenes for the ring, the item models and their icons (`ringfall --scene lookring`,
// `--scene lookicons`): not part of the game's flow.
namespace LookRingScene {
// The island with a spinning ring of six weapons on a stand, the 24 weapons laid out on the
// sand and hats on posts.
void Build();
// All 44 item icons in a grid, as the bag will show them.
void BuildIcons();
}  // namespace LookRingScene
