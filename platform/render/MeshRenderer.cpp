/*
 * Ties a game object's mesh and materials to the renderer list that RenderWorld holds while the
 * component is enabled. Material state sits in two parallel lists, the handles in materials_ and a
 * flag per slot in owned_, so each setter has to keep them equally long. Getters that hand out a
 * material for changing clone a shared slot first and then set its flag. For drawing, worldBounds
 * and AppendParts turn the mesh, or each bone's mesh, into a world box and a list of parts.
 */
#include "platform/render/MeshRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/RenderWorld.h"

MeshRenderer::MeshRenderer() { frameCallbacks_ = false; }

// Handles are shared with the original, and each flag starts false even where the original's was
// true, so the copy's first material() clones instead of changing the original's instance.
MeshRenderer::MeshRenderer(const MeshRenderer& o)
    : Behaviour(o),
      mesh(o.mesh),
      castShadows(o.castShadows),
      receiveShadows(o.receiveShadows),
      materials_(o.materials_),
      owned_(o.materials_.size(), false) {}

void MeshRenderer::OnEnable() { RenderWorld::Add(RenderWorld::Get().renderers, this); }
void MeshRenderer::OnDisable() { RenderWorld::Remove(RenderWorld::Get().renderers, this); }

std::shared_ptr<Material> MeshRenderer::sharedMaterial() const { return materials_.empty() ? nullptr : materials_[0]; }

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> m) {
    if (materials_.empty()) {
        materials_.push_back(std::move(m));
        owned_.push_back(false);
    } else {
        materials_[0] = std::move(m);
        owned_[0] = false;
    }
}

void MeshRenderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> m) {
    materials_ = std::move(m);
    owned_.assign(materials_.size(), false);
}

void MeshRenderer::SetMaterial(std::shared_ptr<Material> m) {
    SetSharedMaterial(std::move(m));
    // Has to come after SetSharedMaterial, which creates slot 0 if the list was empty and clears
    // its flag.
    owned_[0] = true;
}

// The pointer belongs to slot 0 and can dangle once another material is put there. A null handle
// in slot 0 is returned as null.
Material* MeshRenderer::material() {
    if (materials_.empty()) SetSharedMaterial(std::make_shared<Material>());
    if (!owned_[0] && materials_[0]) {
        materials_[0] = std::make_shared<Material>(*materials_[0]);
        owned_[0] = true;
    }
    return materials_[0].get();
}

std::shared_ptr<Material> MeshRenderer::materialShared() {
    material();
    return materials_[0];
}

// Entry i matches slot i, null slots included. An empty list stays empty here, while material()
// would fill it.
std::vector<Material*> MeshRenderer::materials() {
    std::vector<Material*> out;
    for (size_t i = 0; i < materials_.size(); ++i) {
        if (!owned_[i] && materials_[i]) {
            materials_[i] = std::make_shared<Material>(*materials_[i]);
            owned_[i] = true;
        }
        out.push_back(materials_[i].get());
    }
    return out;
}

Bounds MeshRenderer::TransformBounds(const Bounds& b, const Transform* t) {
    Vector3 c = t->TransformPoint(b.center);
    // Extents of the rotated, scaled box: sum of the absolute axis contributions.
    Vector3 s = t->lossyScale();
    Vector3 ax = t->TransformDirection({b.extents.x * std::fabs(s.x), 0, 0});
    Vector3 ay = t->TransformDirection({0, b.extents.y * std::fabs(s.y), 0});
    Vector3 az = t->TransformDirection({0, 0, b.extents.z * std::fabs(s.z)});
    // A cube with extents of 1 turned 45 degrees about z gets x and y extents of 0.71 + 0.71 =
    // 1.41, and z stays 1.
    Vector3 e{std::fabs(ax.x) + std::fabs(ay.x) + std::fabs(az.x), std::fabs(ax.y) + std::fabs(ay.y) + std::fabs(az.y),
              std::fabs(ax.z) + std::fabs(ay.z) + std::fabs(az.z)};
    return Bounds(c, e * 2.f);
}

Bounds MeshRenderer::worldBounds() const {
    if (!mesh) return Bounds(transform()->position(), Vector3::zero());
    return TransformBounds(mesh->bounds(), transform());
}

void MeshRenderer::AppendParts(std::vector<RenderPart>& out) const {
    if (mesh && !mesh->triangles.empty()) out.push_back({mesh.get(), transform()});
}

Bounds SkinnedMeshRenderer::worldBounds() const {
    if (boneParts.empty()) return MeshRenderer::worldBounds();
    bool any = false;
    Bounds all(transform()->position(), Vector3::zero());
    for (const BonePart& p : boneParts) {
        const Transform* bone = p.bone.get();
        if (!bone || !p.mesh) continue;
        const Bounds b = TransformBounds(p.mesh->bounds(), bone);
        // The first usable part replaces the starting box; encapsulating it instead would stretch
        // the result to the renderer's own position.
        if (any)
            all.Encapsulate(b);
        else
            all = b;
        any = true;
    }
    return all;
}

void SkinnedMeshRenderer::AppendParts(std::vector<RenderPart>& out) const {
    if (boneParts.empty()) {
        MeshRenderer::AppendParts(out);
        return;
    }
    for (const BonePart& p : boneParts)
        if (const Transform* bone = p.bone.get(); bone && p.mesh && !p.mesh->triangles.empty())
            out.push_back({p.mesh.get(), bone});
}
