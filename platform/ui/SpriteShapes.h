#pragma once

#include <vector>

#include "platform/math/Vector3.h"

// Signed distances to the shapes UI pictures are painted from, in a picture's pixels (negative
// inside, zero on the edge), so edges can be anti-aliased and outlines grown by subtracting.
namespace SpriteShapes {
float Circle(Vector2 p, Vector2 centre, float radius);
float RoundBox(Vector2 p, Vector2 centre, Vector2 half, float cornerRadius);
// A capsule round the segment a-b.
float Segment(Vector2 p, Vector2 a, Vector2 b, float radius);
// Any simple polygon (either winding).
float Polygon(Vector2 p, const std::vector<Vector2>& vertices);
// A band of half-width `w` round the circle of radius `r`.
float Ring(Vector2 p, Vector2 centre, float r, float w);
// The part of a ring between two angles (radians, counter-clockwise from +x), with round ends.
float Arc(Vector2 p, Vector2 centre, float r, float w, float a0, float a1);
// Two lobes over a point, `size` about half its width.
float Heart(Vector2 p, Vector2 centre, float size);
// Five points; `inner` is the notches' radius as a fraction of `r`.
float Star(Vector2 p, Vector2 centre, float r, float inner);
}  // namespace SpriteShapes
