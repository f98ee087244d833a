#pragma once

// "lookworld": every world object of the levels on the island, seen from where the follow
// camera sits: the breakables in the back row (struck again and again, so their numbers and
// jolts show), the pickups and the five diamonds, the goal, dropped weapons in their glow, and
// a box broken in front every couple of seconds. For judging the props by eye and by
// screenshot: `ringfall --headless --scene lookworld --screenshot f.png --quit-after 1.2`.
namespace LookWorldScene {
void Build();
}  // namespace LookWorldScene
