#pragma once

#include <cstdint>

// GPU objects of a mesh or texture, valid for the GL context generation they were made in.
// A new context (or none) makes them stale, and they are simply made again on next use.
struct GpuHandle {
    uint32_t a = 0, b = 0, c = 0;  // vao/vbo/ibo for meshes; texture/framebuffer/depth for textures
    uint64_t generation = 0;
    uint64_t version = 0;  // content version that was uploaded
};

// The live context generation (0 when there is none) and deferred deletion of stale-safe handles.
namespace GpuContext {
uint64_t LiveGeneration();
void ReleaseMesh(GpuHandle& h);
void ReleaseTexture(GpuHandle& h);
}  // namespace GpuContext
