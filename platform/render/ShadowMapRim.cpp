/*
 * Clears a depth target's border as four scissored strips, since glClear is limited by the scissor
 * box.
 */
#include "platform/render/ShadowMapRim.h"

#include <epoxy/gl.h>

namespace ShadowMapRim {

void Clear(int size) {
    if (size <= 0) return;
    // glClear leaves depth untouched while the depth mask is off.
    glDepthMask(GL_TRUE);
    glEnable(GL_SCISSOR_TEST);
    const GLint strips[4][4] = {{0, 0, size, 1}, {0, size - 1, size, 1}, {0, 0, 1, size}, {size - 1, 0, 1, size}};
    for (const auto& s : strips) {
        glScissor(s[0], s[1], s[2], s[3]);
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    glDisable(GL_SCISSOR_TEST);
}

}  // namespace ShadowMapRim
