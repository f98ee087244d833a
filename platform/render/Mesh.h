#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/Bounds.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/render/GpuHandle.h"

// Triangle mesh with per-vertex normals, colours and texture coordinates. Shared between
// renderers through shared_ptr; any change bumps the version so the GPU copy is refreshed.
class MeshLod;

class Mesh {
public:
    Mesh() = default;
    Mesh(const Mesh& o);
    Mesh& operator=(const Mesh&) = delete;
    ~Mesh();

    std::string name;
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;  // empty: computed on upload (smooth)
    std::vector<Color> colors;     // empty: white
    std::vector<Vector2> uv;       // empty: zero
    std::vector<uint32_t> triangles;

    // Call after editing the arrays above.
    void MarkChanged();
    void RecalculateNormals();
    void RecalculateBounds();
    const Bounds& bounds() const { return bounds_; }
    int vertexCount() const { return static_cast<int>(vertices.size()); }
    uint64_t version() const { return version_; }
    // Unique, and in the order meshes (and copies) were made: draws are ordered by it rather
    // than by address, so the same run gives the same picture wherever the meshes were allocated.
    uint64_t id() const { return id_; }

    // Coarser copies of this mesh for the renderer, made when first asked for after a change.
    const MeshLod& lod() const;
    // Whether lod() is made and current (asking for it costs nothing then).
    bool lodReady() const { return lod_ && lodVersion_ == version_; }

    mutable GpuHandle gpu;

private:
    static uint64_t NextId();

    Bounds bounds_;
    uint64_t version_ = 1;
    uint64_t id_ = NextId();
    mutable std::shared_ptr<const MeshLod> lod_;
    mutable uint64_t lodVersion_ = 0;
};
