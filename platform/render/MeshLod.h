#pragma once

#include <memory>
#include <vector>

class Mesh;

// Coarser copies of a mesh, for where its finest detail is smaller than what the picture can
// show: a far or small body on screen, or a caster in the sun's shadow map. Each copy keeps a
// subset of the mesh's own vertices (normals, colours and texture coordinates as they were), and
// knows how far its surface strays from the mesh's, in the mesh's own units.
//
// Two chains: drawn copies keep every seam where the vertices' normals or texture coordinates
// part, so the surface has no cracks, and are made only for meshes of one colour (one of several
// colours has small features that must not melt away); caster copies need only the outline seen
// from the sun, so they weld everything that shares a place and may go much coarser.
class MeshLod {
public:
    explicit MeshLod(const Mesh& mesh);

    // The coarsest copy whose surface lies within `maxError` of the mesh's (mesh units); the mesh
    // itself when no copy does.
    const Mesh& Drawn(const Mesh& mesh, float maxError) const;
    const Mesh& Caster(const Mesh& mesh, float maxError) const;

    // The copies, finest first (for tests).
    struct Level {
        std::shared_ptr<Mesh> mesh;
        float error = 0;  // the largest distance from the mesh's surface, mesh units
    };
    const std::vector<Level>& drawnLevels() const { return drawn_; }
    const std::vector<Level>& casterLevels() const { return casters_; }

private:
    std::vector<Level> drawn_, casters_;
};
