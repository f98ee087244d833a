/*
 * Switches a material's blend factors, depth writing, shader keywords and render queue together,
 * since blending with only some of them changed would draw wrongly. A null material is ignored.
 */
#include "game/world/MaterialObjectFade.h"

#include "platform/render/Material.h"

namespace {

// Blend factors as the renderer numbers them.
constexpr int kZero = 0;
constexpr int kOne = 1;
constexpr int kSrcAlpha = 5;
constexpr int kOneMinusSrcAlpha = 10;
constexpr int kTransparentQueue = 3000;

}  // namespace

void MaterialObjectFade::MakeFade(Material* material) {
    if (!material) return;
    material->SetOverrideTag("RenderType", "Transparent");
    // The result is source * alpha + background * (1 - alpha): at alpha 0.3 the background keeps
    // 70 % of its weight.
    material->SetInt("_SrcBlend", kSrcAlpha);
    material->SetInt("_DstBlend", kOneMinusSrcAlpha);
    material->SetInt("_ZWrite", 0);
    material->DisableKeyword("_ALPHATEST_ON");
    material->EnableKeyword("_ALPHABLEND_ON");
    material->DisableKeyword("_ALPHAPREMULTIPLY_ON");
    material->SetRenderQueue(kTransparentQueue);
}

void MaterialObjectFade::MakeOpaque(Material* material) {
    if (!material) return;
    material->SetOverrideTag("RenderType", "");
    // Factors one and zero replace the background outright, whatever the alpha.
    material->SetInt("_SrcBlend", kOne);
    material->SetInt("_DstBlend", kZero);
    material->SetInt("_ZWrite", 1);
    material->DisableKeyword("_ALPHATEST_ON");
    material->DisableKeyword("_ALPHABLEND_ON");
    material->DisableKeyword("_ALPHAPREMULTIPLY_ON");
    material->SetRenderQueue(-1);
}
