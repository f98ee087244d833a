#pragma once

#include <memory>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/render/Mesh.h"

class Material;

// One mesh drawn on one transform, as the renderer takes it.
struct RenderPart {
    const Mesh* mesh;
    const Transform* transform;
};

// Draws a mesh with one or more materials (each material draws the whole mesh, in order).
//
// Materials are shared by default: `sharedMaterial` is the asset every copy of a template
// holds, and changing it changes them all. `material()` gives this renderer its own copy the
// first time it is called (later calls return the same copy), so per-object changes such as a
// fade or a colour stay on this object. Copies made by Instantiate share the materials of the
// original until they ask for their own.
class MeshRenderer : public Behaviour {
    RINGFALL_COMPONENT(MeshRenderer)
public:
    MeshRenderer();
    MeshRenderer(const MeshRenderer& o);

    std::shared_ptr<Mesh> mesh;
    bool castShadows = true;  // and the material must cast too (Material::castShadows)
    bool receiveShadows = true;

    const std::shared_ptr<Mesh>& sharedMesh() const { return mesh; }
    void SetSharedMesh(std::shared_ptr<Mesh> m) { mesh = std::move(m); }

    std::shared_ptr<Material> sharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> m);
    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> m);

    // This renderer's own instance of slot 0 (or of every slot), made on first use.
    Material* material();
    std::vector<Material*> materials();
    // The same own instance as material(), as a handle to keep and put back later (a hit flash
    // swaps in a shared flash material and restores this one).
    std::shared_ptr<Material> materialShared();
    // Puts a material in slot 0 as this renderer's own (no copy is made later).
    void SetMaterial(std::shared_ptr<Material> m);

    // World-space box around what it draws.
    virtual Bounds worldBounds() const;
    // Appends what it draws: its mesh on its own transform (nothing without a mesh).
    virtual void AppendParts(std::vector<RenderPart>& out) const;

    // The world box of `localBounds` carried by transform `t`.
    static Bounds TransformBounds(const Bounds& localBounds, const Transform* t);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<std::shared_ptr<Material>> materials_;
    std::vector<bool> owned_;  // slot holds this renderer's own instance
};

// A mesh renderer for characters' bodies and hats, skinned rigidly: every bone part draws its
// mesh (authored in the bone's local space) on its bone's transform, all with this renderer's
// materials. So a body follows its bones whether they are animated or a limp ragdoll, while one
// material swap on this renderer (the hit flash, a tint) changes the whole body. Without bone
// parts it draws `mesh` on its own transform like a MeshRenderer. Copies made by Instantiate
// point their parts at the copied bones.
class SkinnedMeshRenderer : public MeshRenderer {
    RINGFALL_COMPONENT(SkinnedMeshRenderer)
public:
    struct BonePart {
        Ref<Transform> bone;
        std::shared_ptr<Mesh> mesh;
    };

    SkinnedMeshRenderer() = default;
    SkinnedMeshRenderer(const SkinnedMeshRenderer&) = default;

    std::vector<BonePart> boneParts;

    Bounds worldBounds() const override;
    void AppendParts(std::vector<RenderPart>& out) const override;
};
