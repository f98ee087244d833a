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

// The mesh's triangles over one vertex per place (and, for drawn copies, per set of attributes).
// The builders give a ring's first and last vertex, or two faces meeting at an edge, vertices of
// their own at one place; the simplifier would take each such edge as a border it must keep.
std::vector<uint32_t> Welded(const Mesh& m, const std::vector<Vector3>& normals, bool attributes) {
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
    std::vector<uint32_t> first(unique, UINT32_MAX);
    for (size_t i = 0; i < n; ++i)
        if (remap[i] != UINT32_MAX && first[remap[i]] == UINT32_MAX) first[remap[i]] = uint32_t(i);
    std::vector<uint32_t> out(m.triangles.size());
    for (size_t i = 0; i < out.size(); ++i) out[i] = first[remap[m.triangles[i]]];
    return out;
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
    const std::vector<uint32_t> welded = Welded(m, normals, keepSeams);
    const float* positions = &m.vertices[0].x;
    const size_t n = m.vertices.size();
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
        previous = count;
        levels.push_back(
            {Compact(m, normals, std::vector<uint32_t>(out.begin(), out.begin() + long(count))), error * scale});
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
