#pragma once

#include <memory>

#include "platform/core/Behaviour.h"

class Material;
class SkinnedMeshRenderer;

// Flashes a character's body with the hit material for one drawn frame. A killing hit leaves
// the body in the hit material. Several flashes may overlap; each restores the body's own
// material after its own frame.
class TakeDamageChangeMaterial : public Behaviour {
    RINGFALL_COMPONENT(TakeDamageChangeMaterial)
public:
    Ref<SkinnedMeshRenderer> skinnedMesh;
    std::shared_ptr<Material> mDefault;
    std::shared_ptr<Material> mChange;

    // Takes over `renderer`: remembers its own material instance and the flash material.
    void SetSkinmeshRenderer(SkinnedMeshRenderer* renderer, std::shared_ptr<Material> change);
    void ChangeMaterial(bool CanChange);

private:
    Routine IEChangeMaterial(bool CanChange);
};
