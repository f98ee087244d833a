#pragma once

// The game's UI pictures: the icons (coin, gem, heart, star, the buttons' symbols, the bag's and
// the panels' marks), the notice badge, the bar frame and the tutorial's pointing hand, painted in
// the game's palette. Registered with UISprites and drawn when a screen first shows them.
//   bar_frame, badge, hand, coin, diamond, heart, star, play, pause, close, check, plus, gear,
//   bin, bag, trophy, gift, ad, lock, key, sound_on, sound_off, music_on, music_off, home, bolt,
//   sword, clock, crown, skull, shirt, hat
namespace GameIcons {
// Safe to call again: names already registered keep their picture.
void Register();
}  // namespace GameIcons
