/*
 * Turns a shoreline into an island's drawn surface and supplies the pieces that dress a map. An
 * Outline is a polygon round the origin, and its RadiusAt answers how far the land reaches in a
 * direction; Inside and Outside rest on it, and the scattering functions place their pieces
 * through Inside. Objects are created through Make, which keeps children of a template templates
 * too, and Prop is the base that Flat, Solid and Post extend. Scattered dressing is merged into
 * one mesh per kind and takes its random numbers from the caller's Scatter, so the order of calls
 * affects the result.
 */
#include "content/MapKit.h"

#include <algorithm>
#include <cmath>

#include "game/shared/PhysicsLayers.h"
#include "game/shared/SceneTags.h"
#include "game/world/DeadZone.h"
#include "game/world/ObjectFade.h"
#include "platform/core/GameObject.h"
#include "platform/math/Mathf.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"

namespace MapKit {

// Vertex i sits at angle 2 pi i / samples, and RadiusAt depends on that even spacing to find an
// edge by index. The y of each point holds the world z. `samples` must not be negative, since it
// is cast to an unsigned size; zero gives an empty outline.
Outline Outline::FromRadius(const std::function<float(float)>& radius, int samples) {
    Outline o;
    o.points_.reserve(static_cast<size_t>(samples));
    for (int i = 0; i < samples; ++i) {
        const float a = 2 * Mathf::PI * static_cast<float>(i) / static_cast<float>(samples);
        const float r = radius(a);
        o.points_.push_back({std::cos(a) * r, std::sin(a) * r});
    }
    return o;
}

// Still a polygon, so between vertices the shore dips inward: with 64 samples a radius of 17.5 is
// about 17.48 at the middle of an edge.
Outline Outline::Circle(float radius, int samples) {
    return FromRadius([radius](float) { return radius; }, samples);
}

// Picks the edge whose angular slice holds the ray, then intersects the two. With a = (10, 0), b =
// (0, 10) and 45 degrees, the cross products give 100 / 14.14 = 7.07, less than either vertex's
// 10. An empty outline gives 0.
float Outline::RadiusAt(float angle) const {
    const int n = static_cast<int>(points_.size());
    if (n == 0) return 0;
    float t = angle / (2 * Mathf::PI);
    // Wraps any angle into one turn, negative ones included: -90 degrees becomes 0.75. Rounding
    // can still give exactly 1 for a tiny negative angle, which the modulo below turns back into
    // edge 0.
    t -= std::floor(t);
    const float f = t * static_cast<float>(n);
    const int i = static_cast<int>(f) % n;
    const int j = (i + 1) % n;
    // The shore between two vertices is the straight edge joining them: intersect the ray.
    const Vector2 a = points_[static_cast<size_t>(i)];
    const Vector2 b = points_[static_cast<size_t>(j)];
    const Vector2 d{std::cos(angle), std::sin(angle)};
    const Vector2 e = b - a;
    const float den = d.x * e.y - d.y * e.x;
    // The edge runs along the ray or has no length, so there is no single crossing; the first
    // vertex's distance is used.
    if (std::fabs(den) < 1e-9f) return std::sqrt(a.sqrMagnitude());
    return (a.x * e.y - a.y * e.x) / den;
}

// Negative on land, positive past the shore. The distance is measured along the ray from the
// origin, not to the nearest bit of shore, so the two differ where the shore slants.
float Outline::Outside(const Vector2& p) const {
    const float r = std::sqrt(p.sqrMagnitude());
    if (r < 1e-6f) return -RadiusAt(0);
    return r - RadiusAt(std::atan2(p.y, p.x));
}

// Gives the stretches of x that are land on the line at `z`, each as {start, end}. A shape with
// lobes or points can return several, and a line that misses the outline returns none.
std::vector<Vector2> Outline::Crossings(float z) const {
    std::vector<float> xs;
    const size_t n = points_.size();
    for (size_t i = 0; i < n; ++i) {
        const Vector2 a = points_[i];
        const Vector2 b = points_[(i + 1) % n];
        // Half-open on z so a vertex exactly on the line counts once.
        if ((a.y <= z) == (b.y <= z)) continue;
        // The ends lie on different sides of the line, so the divisor cannot be zero.
        const float t = (z - a.y) / (b.y - a.y);
        xs.push_back(a.x + t * (b.x - a.x));
    }
    std::sort(xs.begin(), xs.end());
    std::vector<Vector2> spans;
    // A closed outline is crossed an even number of times, so sorted crossings pair up as entry
    // and exit.
    for (size_t i = 0; i + 1 < xs.size(); i += 2) spans.push_back({xs[i], xs[i + 1]});
    return spans;
}

// Looks at vertices only; the middle of an edge can be slightly nearer the origin. An empty
// outline gives 1e9.
float Outline::MinRadius() const {
    float m = 1e9f;
    for (const Vector2& p : points_) m = std::min(m, std::sqrt(p.sqrMagnitude()));
    return m;
}

// Exact for the whole polygon, because the farthest point of a straight edge is one of its ends.
// An empty outline gives 0.
float Outline::MaxRadius() const {
    float m = 0;
    for (const Vector2& p : points_) m = std::max(m, std::sqrt(p.sqrMagnitude()));
    return m;
}

// The angle runs from +x towards +z, unlike a yaw. The inset is taken along the ray to the origin,
// so a negative one lands beyond the shore and one larger than the radius comes out on the
// opposite side.
Vector3 Outline::Inside(float angleDeg, float inset, float y) const {
    const float a = angleDeg * Mathf::Deg2Rad;
    const float r = RadiusAt(a) - inset;
    return {std::cos(a) * r, y, std::sin(a) * r};
}

namespace {

// Adds one flat-shaded triangle with its own face normal.
void Tri(Mesh& m, Vector3 a, Vector3 b, Vector3 c, const Color& col) {
    Vector3 n = Vector3::Cross(b - a, c - a);
    // A triangle with almost no area has no usable normal, so it is dropped before normalizing.
    if (n.sqrMagnitude() < 1e-12f) return;
    n = n.normalized();
    // Vertices are not shared between triangles, which keeps the faces flat and gives each
    // triangle three consecutive indices.
    const uint32_t base = static_cast<uint32_t>(m.vertices.size());
    for (const Vector3& v : {a, b, c}) {
        m.vertices.push_back(v);
        m.normals.push_back(n);
        m.colors.push_back(col);
    }
    m.triangles.insert(m.triangles.end(), {base, base + 1, base + 2});
}

}  // namespace

// Makes a new mesh on each call, with up to nine triangles per outline edge: one in the centre fan
// and two in each of four bands. It is only for drawing and adds no collider.
std::shared_ptr<Mesh> SurfaceMesh(const Outline& outline, const SurfaceColors& colors) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "IslandSurface";
    const auto& pts = outline.points();
    const size_t n = pts.size();
    // Rings: fractions of the shore radius on top, then the bank and the shelf.
    struct Ring {
        float scale;  // fraction of the shore radius (top rings)
        float push;   // extra distance outward
        float y;
    };
    // The top is flat at y = 0 out to the shore. The bank then drops to -0.7 and the shelf to
    // -1.5, ending 2.6 beyond the outline, so the drawn island is wider than the outline.
    const Ring rings[] = {{0.f, 0, 0}, {0.45f, 0, 0},      {0.8f, 0, 0},
                          {1.f, 0, 0}, {1.f, 0.9f, -0.7f}, {1.f, 2.6f, -1.5f}};
    const Color bandColor[] = {colors.centre, colors.top, colors.edge, colors.slope, colors.wet};
    // Taking i modulo n joins the last vertex to the first. The push follows the direction from
    // the origin, with +x standing in for a vertex at the origin itself.
    auto at = [&](const Ring& r, size_t i) {
        const Vector2 p = pts[i % n];
        const float len = std::sqrt(p.sqrMagnitude());
        const Vector2 dir = len > 0 ? p / len : Vector2{1, 0};
        const Vector2 q = p * r.scale + dir * r.push;
        return Vector3{q.x, r.y, q.y};
    };
    for (size_t i = 0; i < n; ++i) {
        // Centre fan.
        Tri(*mesh, at(rings[0], i), at(rings[1], i + 1), at(rings[1], i), colors.centre);
        // Band k joins ring k to ring k + 1 and takes bandColor[k]. The 6 is the number of rings
        // and has to change with the table.
        for (int k = 1; k + 1 < 6; ++k) {
            const Vector3 a0 = at(rings[k], i), a1 = at(rings[k], i + 1);
            const Vector3 b0 = at(rings[k + 1], i), b1 = at(rings[k + 1], i + 1);
            // Counter-clockwise seen from above, so the normal points up (and out on the bank).
            Tri(*mesh, a0, a1, b0, bandColor[k]);
            Tri(*mesh, a1, b1, b0, bandColor[k]);
        }
    }
    // Faces must look up: flip any triangle whose normal points down.
    for (size_t t = 0; t + 2 < mesh->triangles.size(); t += 3) {
        // Swapping the last two indices reverses the face and leaves i0 first, so i0 to i0 + 2 are
        // still this triangle's own vertices. Their normals must turn with it or the lighting
        // would disagree with the winding.
        const uint32_t i0 = mesh->triangles[t];
        if (mesh->normals[i0].y >= 0) continue;
        std::swap(mesh->triangles[t + 1], mesh->triangles[t + 2]);
        for (int k = 0; k < 3; ++k)
            mesh->normals[i0 + static_cast<uint32_t>(k)] = -mesh->normals[i0 + static_cast<uint32_t>(k)];
    }
    mesh->RecalculateBounds();
    mesh->MarkChanged();
    return mesh;
}

// One material for every prop that names none, so editing it recolours or changes them all.
std::shared_ptr<Material> Lit() {
    static auto m = std::make_shared<Material>(ShaderKind::Lit);
    return m;
}

// The parent decides the kind of object: under a template the child is a template, otherwise it is
// a live object. A null parent gives a live object with no parent.
GameObject* Make(const std::string& name, GameObject* parent) {
    Transform* p = parent ? parent->transform() : nullptr;
    return parent && parent->IsTemplate() ? GameObject::CreateTemplate(name, p) : GameObject::Create(name, p);
}

// Position and yaw are relative to the parent, and the scale is uniform. It adds no collider, so a
// plain Prop can be walked through.
GameObject* Prop(GameObject* parent, const std::string& name, std::shared_ptr<Mesh> mesh, Vector3 pos, float yaw,
                 float scale, std::shared_ptr<Material> mat) {
    GameObject* go = Make(name, parent);
    go->transform()->SetLocalPosition(pos);
    go->transform()->SetLocalEulerAngles({0, yaw, 0});
    go->transform()->SetLocalScale(Vector3::one() * scale);
    auto* r = go->AddComponent<MeshRenderer>();
    r->mesh = std::move(mesh);
    r->SetSharedMaterial(mat ? std::move(mat) : Lit());
    return go;
}

// Placed at the map's origin unturned, so the mesh must already be in map coordinates. Shadow
// casting is off because these pieces lie on or near the ground.
GameObject* Flat(GameObject* map, const std::string& name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> mat) {
    GameObject* go = Prop(map, name, std::move(mesh), {}, 0, 1, std::move(mat));
    go->GetComponent<MeshRenderer>()->castShadows = false;
    return go;
}

GameObject* Solid(GameObject* parent, const std::string& name, std::shared_ptr<Mesh> mesh, Vector3 pos, float yaw,
                  float scale, Vector3 boxSize, Vector3 boxCenter) {
    GameObject* go = Prop(parent, name, std::move(mesh), pos, yaw, scale);
    auto* box = go->AddComponent<BoxCollider>();
    box->SetSize(boxSize);
    box->SetCenter(boxCenter);
    return go;
}

// The capsule is centred at half its height so that it starts at the prop's foot: a height of 4
// covers y from 0 to 4.
GameObject* Post(GameObject* parent, const std::string& name, std::shared_ptr<Mesh> mesh, Vector3 pos, float yaw,
                 float scale, float radius, float height) {
    GameObject* go = Prop(parent, name, std::move(mesh), pos, yaw, scale);
    auto* trunk = go->AddComponent<CapsuleCollider>();
    trunk->SetRadius(radius);
    trunk->SetHeight(height);
    trunk->SetCenter({0, height / 2, 0});
    return go;
}

// Returns its argument, null included, so it can wrap a Post or Solid call. A crown radius of zero
// or less adds only the fade on the prop itself.
GameObject* Fadeable(GameObject* prop, float crownRadius, Vector3 crownAt) {
    if (!prop) return prop;
    prop->AddComponent<ObjectFade>();
    if (crownRadius > 0) {
        // The crown is a child, so it follows the prop's place, yaw and scale. It has no renderer
        // of its own: it is a trigger whose fade lists the prop, and its layer keeps ground and
        // aim rays from stopping at it.
        GameObject* crown = Make("Crown", prop);
        crown->SetLayer(Layers::kIgnoreRaycast);
        crown->transform()->SetLocalPosition(crownAt);
        auto* sphere = crown->AddComponent<SphereCollider>();
        sphere->SetRadius(crownRadius);
        sphere->SetIsTrigger(true);
        auto* fade = crown->AddComponent<ObjectFade>();
        fade->fadeType = ObjectFade::FadeType::Multiple;
        fade->otherObjects = {prop};
    }
    return prop;
}

void AddWater(GameObject* map, const Color& water, const std::vector<Vector3>& shoreCircles) {
    // Made afresh for each map, since the shore circles stored in it differ. Each circle is x, z
    // and radius, packed into a colour's first three channels.
    auto mat = std::make_shared<Material>(ShaderKind::Water, water);
    std::vector<Color> shore;
    for (const Vector3& c : shoreCircles) shore.push_back(Color(c.x, c.y, c.z, 0));
    mat->SetVectorArray("_Shore", shore);
    Flat(map, "Water", MeshBuilder().Plane({220, 220}, 90, 90, 0.06f, 5).Build(), mat)
        ->transform()
        ->SetLocalPosition({0, kWaterLevel, 0});
}

// Only the direction is set, by pitch and yaw in degrees. As a child of the map, the light belongs
// to it.
void AddSun(GameObject* map, float pitch, float yaw) {
    GameObject* sun = Make("Sun", map);
    sun->transform()->SetLocalEulerAngles({pitch, yaw, 0});
    auto* light = sun->AddComponent<Light>();
    light->shadowStrength = 0.5f;
    light->shadowDistance = 40.f;
}

void AddKillVolume(GameObject* map) {
    GameObject* zone = Make("DeadZone", map);
    zone->tag = SceneTag::DeadZone;
    // Rays pass through it: the ground checks must find the water, not this.
    zone->SetLayer(Layers::kIgnoreRaycast);
    // Well under the islands' ground (which ends 2 below the top) and wide enough for any throw.
    zone->transform()->SetLocalPosition({0, -5.f, 0});
    auto* box = zone->AddComponent<BoxCollider>();
    // Three tall and centred at -5, it spans -6.5 to -3.5, which leaves 1.5 clear under the
    // ground's lower edge at -2. It is also wider than the 220 water plane.
    box->SetSize({260.f, 3.f, 260.f});
    box->SetIsTrigger(true);
    zone->AddComponent<DeadZone>();
}

void ShoreRocks(GameObject* map, const Outline& outline, Scatter& rnd, int count, const Color& light, const Color& dark,
                const std::string& name) {
    MeshBuilder b;
    for (int i = 0; i < count; ++i) {
        const float deg = rnd.Range(0, 360);
        const float s = rnd.Range(0.35f, 1.0f);
        // The double negative makes the inset run from 0.1 on land to 1.6 past the shore, and the
        // rocks are sunk by 0.25.
        const Vector3 p = outline.Inside(deg, -rnd.Range(-0.1f, 1.6f), -0.25f);
        b.SetColor(i % 2 ? light : dark)
            .SetTransform(p, Quaternion::Euler(rnd.Range(0, 40), rnd.Range(0, 180), rnd.Range(0, 40)),
                          {s * rnd.Range(1.f, 1.5f), s * rnd.Range(0.6f, 1.f), s})
            .Sphere(0.8f, 6, 4);
        // Every third rock gets a half-size companion at distance s, turned about 92 degrees from
        // the outward direction so that it lies along the shore. A count of 22 gives 8 of them.
        if (i % 3 == 0) {
            const float a = deg * Mathf::Deg2Rad + 1.6f;
            b.SetColor(light)
                .SetTransform(p + Vector3{std::cos(a) * s, 0, std::sin(a) * s}, Quaternion::identity(),
                              Vector3::one() * s * 0.5f)
                .Sphere(0.8f, 5, 4);
        }
    }
    Flat(map, name, b.Build(true));
}

// `inner` and `outer` are insets from the shore, not radii, so `inner` is the end nearer the
// water. The discs are 0.01 thick and rest on y = 0, thin enough for the farm's 0.02 high strips
// to cover them.
void Patches(GameObject* map, const Outline& outline, Scatter& rnd, int count, const Color& a, const Color& b,
             float inner, float outer) {
    MeshBuilder m;
    for (int i = 0; i < count; ++i) {
        const Vector3 p = outline.Inside(rnd.Range(0, 360), rnd.Range(inner, outer), 0.005f);
        m.SetColor(i % 2 ? a : b)
            .SetTransform(p, Quaternion::Euler(0, rnd.Range(0, 90), 0),
                          {rnd.Range(0.8f, 1.6f), 1, rnd.Range(0.8f, 1.6f)})
            .Cylinder(rnd.Range(0.6f, 1.3f), 0.01f, 9);
    }
    Flat(map, "Patches", m.Build(true));
}

void Tufts(GameObject* map, const Outline& outline, Scatter& rnd, int count, const Color& a, const Color& b,
           float inner, float outer) {
    MeshBuilder m;
    for (int i = 0; i < count; ++i) {
        const Vector3 p = outline.Inside(rnd.Range(0, 360), rnd.Range(inner, outer));
        // Three blades side by side at -0.12, 0 and 0.12, the outer two leaning 18 degrees
        // opposite ways and the middle one in colour `b`. All tufts share one mesh, so 70 of them
        // are 210 cones but a single object.
        for (int k = 0; k < 3; ++k)
            m.SetColor(k == 1 ? b : a)
                .SetTransform(p + Vector3{(k - 1) * 0.12f, 0, rnd.Range(-0.08f, 0.08f)},
                              Quaternion::Euler(rnd.Range(-15, 15), 0, (k - 1) * 18.f))
                .Cone(0.07f, rnd.Range(0.3f, 0.5f), 4);
    }
    Flat(map, "Tufts", m.Build(true));
}

}  // namespace MapKit
