/*
 * Computes how far a point lies from each shape's edge, with the sign telling inside from outside.
 * Circle and Polygon are the base for the composite shapes: Heart joins two circles and a polygon,
 * and Star builds its outline and passes it to Polygon. The functions keep no state, so they can
 * be called from several threads at once.
 */
#include "platform/ui/SpriteShapes.h"

#include <algorithm>
#include <cmath>

namespace SpriteShapes {

namespace {
constexpr float kPi = 3.14159265f;
}

float Circle(Vector2 p, Vector2 c, float r) { return (p - c).magnitude() - r; }

float RoundBox(Vector2 p, Vector2 c, Vector2 half, float r) {
    // Measured from the inner box, shrunk by the corner radius: outside it the length of mq rounds
    // the corners, inside it the larger (negative) component counts.
    Vector2 q{std::fabs(p.x - c.x) - half.x + r, std::fabs(p.y - c.y) - half.y + r};
    Vector2 mq{std::max(q.x, 0.f), std::max(q.y, 0.f)};
    return mq.magnitude() + std::min(std::max(q.x, q.y), 0.f) - r;
}

float Segment(Vector2 p, Vector2 a, Vector2 b, float r) {
    Vector2 pa = p - a, ba = b - a;
    // The nearest point on the segment is found by projection; the floor on the divisor lets a
    // equal b, which gives a circle.
    float h = std::clamp(Vector2::Dot(pa, ba) / std::max(Vector2::Dot(ba, ba), 1e-6f), 0.f, 1.f);
    return (pa - ba * h).magnitude() - r;
}

float Polygon(Vector2 p, const std::vector<Vector2>& v) {
    // Needs at least one vertex, and no two neighbours alike, since each edge's squared length is
    // a divisor below.
    float d = Vector2::Dot(p - v[0], p - v[0]);
    float s = 1;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        Vector2 e = v[j] - v[i], w = p - v[i];
        Vector2 b = w - e * std::clamp(Vector2::Dot(w, e) / Vector2::Dot(e, e), 0.f, 1.f);
        d = std::min(d, Vector2::Dot(b, b));
        // Each edge crossed on one side of the point flips the sign, so an odd count means inside.
        // One comparison includes equality and the other does not, so a vertex shared by two edges
        // is not counted twice.
        bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}

float Ring(Vector2 p, Vector2 c, float r, float w) { return std::fabs((p - c).magnitude() - r) - w; }

float Arc(Vector2 p, Vector2 c, float r, float w, float a0, float a1) {
    Vector2 d = p - c;
    float a = std::atan2(d.y, d.x);
    auto inside = [&](float ang) {
        // Angles are measured from a0 and wrapped to one turn, so an arc may cross the +x axis:
        // from 350° to 10° the sweep is 20°, and a point at 0° is 10° into it.
        float t = std::fmod(ang - a0 + 4 * kPi, 2 * kPi);
        return t <= std::fmod(a1 - a0 + 4 * kPi, 2 * kPi);
    };
    if (inside(a)) return std::fabs(d.magnitude() - r) - w;
    Vector2 e0 = c + Vector2{std::cos(a0), std::sin(a0)} * r, e1 = c + Vector2{std::cos(a1), std::sin(a1)} * r;
    return std::min((p - e0).magnitude(), (p - e1).magnitude()) - w;
}

float Heart(Vector2 p, Vector2 c, float s) {
    Vector2 q = (p - c) / s;
    float d1 = Circle(q, {-0.5f, 0.25f}, 0.55f), d2 = Circle(q, {0.5f, 0.25f}, 0.55f);
    float d3 = Polygon(q, {{-1.03f, 0.05f}, {0.f, -1.05f}, {1.03f, 0.05f}, {0.f, 0.5f}});
    // The smallest distance joins the three parts; multiplying by s turns it back into pixels.
    return std::min({d1, d2, d3}) * s;
}

float Star(Vector2 p, Vector2 c, float r, float inner) {
    std::vector<Vector2> v;
    for (int i = 0; i < 10; ++i) {
        // Starts straight up and steps 36°, alternating tips and notches.
        float a = kPi / 2 + i * kPi / 5;
        float rr = i % 2 ? r * inner : r;
        v.push_back(c + Vector2{std::cos(a), std::sin(a)} * rr);
    }
    return Polygon(p, v);
}

}  // namespace SpriteShapes
