#include "platform/render/MeshLod.h"

#include <meshoptimizer.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/render/Mesh.h"
#include "platform/render/SpriteBatch.h"

namespace {

static_assert(sizeof(Vector3) == 3 * sizeof(float), "positions go to the simplifier as packed floats");

// Below this a mesh is drawn as it is: a coarser copy would save less than it costs to keep.
constexpr size_t kMinTriangles = 48;
// Each level aims at half the triangles of the one before, up to this many levels.
constexpr int kMaxLevels = 4;
// A level that keeps more than this share of the previous one's triangles ends the chain.
constexpr float kMinSaving = 0.8f;
// Coarser than this share of the mesh's size is of no use to either chain.
constexpr float kMaxRelativeError = 0.2f;

int32_t Quantize(float v, float step) { return int32_t(std::lround(v / step)); }

// The mesh's triangles over one vertex per place (and, for drawn copies, per set of attributes),
// with only the vertices they use. The builders give a ring's first and last vertex, or two faces
// meeting at an edge, vertices of their own at one place; the simplifier would take each such
// edge as a border it must keep, and a vertex no triangle uses as one it must not move.
struct WeldedMesh {
    std::vector<uint32_t> triangles;  // into `positions`
    std::vector<Vector3> positions;
    std::vector<uint32_t> original;  // the mesh's vertex each welded one stands for
};

WeldedMesh Welded(const Mesh& m, const std::vector<Vector3>& normals, bool attributes) {
    const size_t n = m.vertices.size();
    const Vector3 size = m.bounds().size();
    const float step = std::max({size.x, size.y, size.z, 1e-6f}) * 1e-4f;
    struct Key {
        int32_t v[10];
    };
    std::vector<Key> keys(n);
    for (size_t i = 0; i < n; ++i) {
        Key& k = keys[i];
        std::memset(&k, 0, sizeof k);
        const Vector3& p = m.vertices[i];
        k.v[0] = Quantize(p.x, step);
        k.v[1] = Quantize(p.y, step);
        k.v[2] = Quantize(p.z, step);
        if (!attributes) continue;
        k.v[3] = Quantize(normals[i].x, 1e-3f);
        k.v[4] = Quantize(normals[i].y, 1e-3f);
        k.v[5] = Quantize(normals[i].z, 1e-3f);
        if (i < m.colors.size()) k.v[6] = int32_t(PackColor(m.colors[i]));
        if (i < m.uv.size()) {
            k.v[7] = Quantize(m.uv[i].x, 1e-4f);
            k.v[8] = Quantize(m.uv[i].y, 1e-4f);
        }
        k.v[9] = 1;
    }
    std::vector<uint32_t> remap(n);
    const size_t unique =
        meshopt_generateVertexRemap(remap.data(), m.triangles.data(), m.triangles.size(), keys.data(), n, sizeof(Key));
    // Each welded vertex stands for the first of the mesh's vertices it took in.
    WeldedMesh out;
    out.original.assign(unique, UINT32_MAX);
    for (size_t i = 0; i < n; ++i)
        if (remap[i] != UINT32_MAX && out.original[remap[i]] == UINT32_MAX) out.original[remap[i]] = uint32_t(i);
    out.positions.resize(unique);
    for (size_t i = 0; i < unique; ++i) out.positions[i] = m.vertices[out.original[i]];
    out.triangles.resize(m.triangles.size());
    for (size_t i = 0; i < out.triangles.size(); ++i) out.triangles[i] = remap[m.triangles[i]];
    return out;
}

// Edges not shared by exactly two triangles (a point or a line of a triangle covers nothing and
// is left out): a copy with more of them than its mesh has opened a crack or folded over.
size_t OpenEdges(const std::vector<uint32_t>& tris) {
    std::vector<std::pair<uint32_t, uint32_t>> edges;
    edges.reserve(tris.size());
    for (size_t i = 0; i + 2 < tris.size(); i += 3) {
        const uint32_t t[3] = {tris[i], tris[i + 1], tris[i + 2]};
        if (t[0] == t[1] || t[1] == t[2] || t[0] == t[2]) continue;
        for (int e = 0; e < 3; ++e) edges.push_back(std::minmax(t[e], t[(e + 1) % 3]));
    }
    std::sort(edges.begin(), edges.end());
    size_t open = 0;
    for (size_t i = 0; i < edges.size();) {
        size_t j = i;
        while (j < edges.size() && edges[j] == edges[i]) ++j;
        open += j - i != 2;
        i = j;
    }
    return open;
}

// A mesh of the given triangles over the mesh's vertices, holding just the vertices they use.
std::shared_ptr<Mesh> Compact(const Mesh& m, const std::vector<Vector3>& normals, const std::vector<uint32_t>& tris) {
    auto out = std::make_shared<Mesh>();
    out->name = m.name;
    std::vector<uint32_t> index(m.vertices.size(), UINT32_MAX);
    out->triangles.reserve(tris.size());
    for (uint32_t v : tris) {
        if (index[v] == UINT32_MAX) {
            index[v] = uint32_t(out->vertices.size());
            out->vertices.push_back(m.vertices[v]);
            out->normals.push_back(normals[v]);
            if (v < m.colors.size()) out->colors.push_back(m.colors[v]);
            if (v < m.uv.size()) out->uv.push_back(m.uv[v]);
        }
        out->triangles.push_back(index[v]);
    }
    // A colour or texture coordinate list that did not cover every vertex falls back whole.
    if (out->colors.size() != out->vertices.size()) out->colors.clear();
    if (out->uv.size() != out->vertices.size()) out->uv.clear();
    out->MarkChanged();
    return out;
}

std::vector<MeshLod::Level> Chain(const Mesh& m, const std::vector<Vector3>& normals, bool keepSeams) {
    std::vector<MeshLod::Level> levels;
    const WeldedMesh w = Welded(m, normals, keepSeams);
    const std::vector<uint32_t>& welded = w.triangles;
    const float* positions = &w.positions[0].x;
    const size_t n = w.positions.size();
    const size_t open = OpenEdges(welded);
    const float scale = meshopt_simplifyScale(positions, n, sizeof(Vector3));
    const unsigned options = keepSeams ? meshopt_SimplifyLockBorder : 0;
    size_t previous = welded.size();
    std::vector<uint32_t> out(welded.size());
    for (int level = 1; level <= kMaxLevels; ++level) {
        const size_t target = welded.size() / 3 >> level;
        if (target < 4) break;
        float error = 0;
        // From the mesh each time, so each level's error is measured against the mesh itself.
        size_t count = meshopt_simplify(out.data(), welded.data(), welded.size(), positions, n, sizeof(Vector3),
                                        target * 3, kMaxRelativeError, options, &error);
        if (count == 0 || float(count) > float(previous) * kMinSaving) break;
        std::vector<uint32_t> tris(out.begin(), out.begin() + long(count));
        if (OpenEdges(tris) > open) break;
        previous = count;
        for (uint32_t& v : tris) v = w.original[v];
        levels.push_back({Compact(m, normals, tris), error * scale});
    }
    return levels;
}

const Mesh& Select(const std::vector<MeshLod::Level>& levels, const Mesh& mesh, float maxError) {
    for (auto it = levels.rbegin(); it != levels.rend(); ++it)
        if (it->error <= maxError) return *it->mesh;
    return mesh;
}

}  // namespace

MeshLod::MeshLod(const Mesh& mesh) {
    const size_t n = mesh.vertices.size();
    if (mesh.triangles.size() / 3 < kMinTriangles || mesh.triangles.size() % 3 || n == 0) return;
    for (uint32_t v : mesh.triangles)
        if (v >= n) return;  // a broken mesh is drawn as it is
    // The copies keep the normals the mesh is drawn with, computed as the upload would when it
    // has none of its own.
    std::vector<Vector3> normals = mesh.normals;
    if (normals.size() != n) {
        Mesh smooth;
        smooth.vertices = mesh.vertices;
        smooth.triangles = mesh.triangles;
        smooth.RecalculateNormals();
        normals = std::move(smooth.normals);
    }
    // A mesh of several colours carries small features of its own (a mouth, a stripe) that the
    // simplifier would melt into their surroundings; such a mesh is drawn as it is, and only its
    // shadow is made coarser.
    const bool oneColour = std::all_of(mesh.colors.begin(), mesh.colors.end(),
                                       [&](const Color& c) { return PackColor(c) == PackColor(mesh.colors[0]); });
    if (oneColour) drawn_ = Chain(mesh, normals, true);
    casters_ = Chain(mesh, normals, false);
}

const Mesh& MeshLod::Drawn(const Mesh& mesh, float maxError) const { return Select(drawn_, mesh, maxError); }

const Mesh& MeshLod::Caster(const Mesh& mesh, float maxError) const { return Select(casters_, mesh, maxError); }
