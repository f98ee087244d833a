#pragma once

// The sun's shadow map keeps its outermost texels at the far depth once the casters are drawn: a
// surface read past the map's side is clamped to them, so it must find nothing there, or a
// caster that reaches the side would stretch its shadow over everything beyond.
namespace ShadowMapRim {

// Sets the one-texel frame of the bound `size` x `size` depth target back to the far depth (the
// clear depth, 1). Leaves the scissor test off.
void Clear(int size);

}  // namespace ShadowMapRim
