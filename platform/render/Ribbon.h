#pragma once

#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

class SpriteBatch;

// The flat strip that lines and trails draw: through a list of world points, turned at each
// point to face the eye. Point i sits `along[i]` of the way from the start (0) to the end (1),
// which sets its width and colour between the start and end values.
namespace Ribbon {

struct Style {
    float startWidth = 0.1f, endWidth = 0.1f;  // world units
    Color startColor = Color::White(), endColor = Color::White();
    bool additive = false;
};

// Nothing is drawn for fewer than two points; `along` has one entry a point.
void Append(SpriteBatch& batch, const Vector3& eye, const std::vector<Vector3>& points, const std::vector<float>& along,
            const Style& style);

}  // namespace Ribbon
