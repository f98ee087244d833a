#include "game/enemies/TakeDamageChangeMaterial.h"

#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

void TakeDamageChangeMaterial::Awake() {
    // A copy of a template that was set up already holds the template's material instances;
    // restoring those would make its body share them with every other copy. Take this copy's own.
    if (skinnedMesh) mDefault = skinnedMesh->materialShared();
    extraDefaults.resize(extraRenderers.size());
    for (size_t i = 0; i < extraRenderers.size(); ++i)
        if (extraRenderers[i]) extraDefaults[i] = extraRenderers[i]->materialShared();
}

void TakeDamageChangeMaterial::SetSkinmeshRenderer(SkinnedMeshRenderer* renderer, std::shared_ptr<Material> change) {
    skinnedMesh = renderer;
    mChange = std::move(change);
    mDefault = renderer ? renderer->materialShared() : nullptr;
}

void TakeDamageChangeMaterial::AddRenderer(MeshRenderer* renderer) {
    if (!renderer) return;
    extraRenderers.emplace_back(renderer);
    extraDefaults.push_back(renderer->materialShared());
}

void TakeDamageChangeMaterial::ChangeMaterial(bool CanChange) { StartCoroutine(IEChangeMaterial(CanChange)); }

Routine TakeDamageChangeMaterial::IEChangeMaterial(bool CanChange) {
    ShowHitMaterial();
    if (CanChange) ++pendingRestores_;
    co_await WaitForEndOfFrame();
    // Zero when the object was switched off meanwhile: the restore has been done then.
    if (CanChange && pendingRestores_ > 0) {
        --pendingRestores_;
        RestoreMaterials();
    }
}

void TakeDamageChangeMaterial::OnDisable() {
    // Switching the object off stops the flash routines before their restore; a body must not
    // come back still showing the hit.
    if (pendingRestores_ > 0) {
        pendingRestores_ = 0;
        RestoreMaterials();
    }
}

void TakeDamageChangeMaterial::ShowHitMaterial() {
    if (!mChange) return;
    if (skinnedMesh) skinnedMesh->SetSharedMaterial(mChange);
    for (const auto& r : extraRenderers)
        if (r) r->SetSharedMaterial(mChange);
}

void TakeDamageChangeMaterial::RestoreMaterials() {
    if (skinnedMesh && mDefault) skinnedMesh->SetMaterial(mDefault);
    for (size_t i = 0; i < extraRenderers.size() && i < extraDefaults.size(); ++i)
        if (extraRenderers[i] && extraDefaults[i]) extraRenderers[i]->SetMaterial(extraDefaults[i]);
}
