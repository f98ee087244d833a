/*
 * Blinks a material with an endless colour tween, which OnDestroy kills by using the material as
 * its key.
 */
#include "game/world/BoomExploreAnim.h"

#include "platform/render/Material.h"
#include "platform/tween/Tween.h"

namespace {
constexpr float kBlinkSeconds = 0.3f;
}  // namespace

void BoomExploreAnim::OnEnable() {
    if (!material) return;
    Material* m = material.get();
    // Red is the end the blink starts from.
    m->SetColor(Color(1, 0, 0, 1));
    Tween::Color(
        m, [m] { return m->color(); }, [m](Color c) { m->SetColor(c); }, Color(1, 1, 1, 1), kBlinkSeconds)
        .SetLoops(-1, LoopType::Yoyo);
}

void BoomExploreAnim::OnDestroy() {
    if (material) Tween::Kill(material.get());
}
