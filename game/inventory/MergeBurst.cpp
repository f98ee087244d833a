/*
 * Restarts a set of tweens on the child pictures each time the object is enabled. Each child is
 * first put back to its starting place, scale and opacity, so a burst can begin while the last one
 * is still running.
 */
#include "game/inventory/MergeBurst.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"

void MergeBurst::OnEnable() {
    const auto& sparks = gameObject()->children();
    const int n = static_cast<int>(sparks.size());
    for (int k = 0; k < n; ++k) {
        Transform* t = sparks[static_cast<size_t>(k)]->transform();
        auto* image = t->gameObject()->GetComponent<Image>();
        Tween::Kill(t);
        if (image) Tween::Kill(image);
        t->SetLocalPosition(Vector3::zero());
        // The first child is the ring that widens; the others are sparks thrown evenly round it,
        // alternately near and far.
        const bool ring = k == 0;
        t->SetLocalScale(ring ? Vector3{0.3f, 0.3f, 0.3f} : Vector3::one());
        if (ring) {
            Tween::Scale(t, 2.2f, duration).SetEase(Ease::OutCubic).SetUnscaled();
        } else {
            // Spreads the n - 1 sparks over a full turn, begun at 0.3 radians. With 9 children
            // there are 8 sparks, 45 degrees apart; at radius 150 the odd ones fly 150 and the
            // even ones 105. A lone child is the ring, so the division by zero is never reached.
            const float angle = 6.2831853f * static_cast<float>(k - 1) / static_cast<float>(n - 1) + 0.3f;
            const float reach = radius * (k % 2 ? 1.f : 0.7f);
            Tween::LocalMove(t, {std::cos(angle) * reach, std::sin(angle) * reach, 0}, duration)
                .SetEase(Ease::OutCubic)
                .SetUnscaled();
            Tween::Scale(t, 0.25f, duration).SetEase(Ease::InQuad).SetUnscaled();
        }
        if (image) {
            Color c = image->color;
            // The last burst left the picture transparent.
            c.a = 1;
            image->color = c;
            Color gone = c;
            gone.a = 0;
            // The tween's callbacks hold this reference and test it before each use.
            Ref<Image> img = image;
            Tween::Color(
                image, [img] { return img ? img->color : Color(); },
                [img](Color v) {
                    if (img) img->color = v;
                },
                gone, duration)
                .SetEase(Ease::InQuad)
                .SetUnscaled();
        }
    }
}
