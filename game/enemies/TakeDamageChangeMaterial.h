#pragma once

#include <memory>
#include <vector>

#include "platform/core/Behaviour.h"

class Material;
class MeshRenderer;
class SkinnedMeshRenderer;

// Flashes a character's body with the hit material for one drawn frame. Several flashes may
// overlap; each restores the body's own material after its own frame, and a flash asked for
// without CanChange leaves the body in the hit material. A body made of several parts flashes
// them together: `skinnedMesh` and every renderer added with AddRenderer.
class TakeDamageChangeMaterial : public Behaviour {
    RINGFALL_COMPONENT(TakeDamageChangeMaterial)
public:
    Ref<SkinnedMeshRenderer> skinnedMesh;
    std::shared_ptr<Material> mDefault;  // skinnedMesh's own material instance
    std::shared_ptr<Material> mChange;   // the flash material, shared by every character
    // Further body parts that flash with skinnedMesh, each with its own material instance.
    std::vector<Ref<MeshRenderer>> extraRenderers;
    std::vector<std::shared_ptr<Material>> extraDefaults;

    // Takes over `renderer` as the body: remembers its own material instance (made now if it
    // still shares the template's) and the flash material.
    void SetSkinmeshRenderer(SkinnedMeshRenderer* renderer, std::shared_ptr<Material> change);
    // Adds a body part that flashes together with the body, remembering its own material.
    void AddRenderer(MeshRenderer* renderer);
    // Starts one flash: the hit material now, the own materials back after this frame is drawn
    // when CanChange.
    void ChangeMaterial(bool CanChange);

    void Awake() override;
    void OnDisable() override;

private:
    Routine IEChangeMaterial(bool CanChange);
    void ShowHitMaterial();
    void RestoreMaterials();

    int pendingRestores_ = 0;  // flashes whose restore has not run yet
};
