/*
 * Keeps a mesh's derived data in step with its arrays. MarkChanged and RecalculateNormals raise
 * the version, which makes lod() rebuild its cached copies on the next call.
 */
#include "platform/render/Mesh.h"

#include <algorithm>
#include <atomic>

#include "platform/render/MeshLod.h"

uint64_t Mesh::NextId() {
    static std::atomic<uint64_t> next{1};
    return next++;
}

// Version, id, coarser copies and GPU handle are left to their defaults, so the copy gets a fresh
// id and shares no handle that its destructor would release.
Mesh::Mesh(const Mesh& o)
    : name(o.name),
      vertices(o.vertices),
      normals(o.normals),
      colors(o.colors),
      uv(o.uv),
      triangles(o.triangles),
      bounds_(o.bounds_) {}

Mesh::~Mesh() { GpuContext::ReleaseMesh(gpu); }

const MeshLod& Mesh::lod() const {
    if (!lodReady()) {
        lod_ = std::make_shared<const MeshLod>(*this);
        lodVersion_ = version_;
    }
    return *lod_;
}

void Mesh::MarkChanged() {
    ++version_;
    RecalculateBounds();
}

void Mesh::RecalculateNormals() {
    normals.assign(vertices.size(), Vector3::zero());
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        uint32_t a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
        if (a >= vertices.size() || b >= vertices.size() || c >= vertices.size()) continue;
        // Left unnormalised, the cross product is twice the triangle's area long, so larger
        // triangles weigh more in a shared normal.
        Vector3 n = Vector3::Cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    for (auto& n : normals) n = n.normalized();
    ++version_;
}

void Mesh::RecalculateBounds() {
    if (vertices.empty()) {
        bounds_ = {};
        return;
    }
    Vector3 lo = vertices[0], hi = vertices[0];
    for (auto& v : vertices) {
        lo = Vector3::Min(lo, v);
        hi = Vector3::Max(hi, v);
    }
    bounds_ = Bounds((lo + hi) * 0.5f, hi - lo);
}
