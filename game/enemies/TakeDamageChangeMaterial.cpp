#include "game/enemies/TakeDamageChangeMaterial.h"

#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

void TakeDamageChangeMaterial::SetSkinmeshRenderer(SkinnedMeshRenderer* renderer, std::shared_ptr<Material> change) {
    skinnedMesh = renderer;
    mChange = std::move(change);
    if (!renderer) return;
    // The body's own instance, so restoring it never touches the template's shared material.
    renderer->material();
    mDefault = renderer->sharedMaterial();
}

void TakeDamageChangeMaterial::ChangeMaterial(bool CanChange) { StartCoroutine(IEChangeMaterial(CanChange)); }

Routine TakeDamageChangeMaterial::IEChangeMaterial(bool CanChange) {
    if (skinnedMesh && mChange) skinnedMesh->SetSharedMaterial(mChange);
    co_await WaitForEndOfFrame();
    if (CanChange && skinnedMesh && mDefault) skinnedMesh->SetMaterial(mDefault);
}
